/*
 * Paints chart lines, circles and text on a 32-bit image, turning twips into pixels on the way. A
 * painter is opened by the first drawing call and kept until a refresh, an erase, a resize or a
 * read of the image closes it. Erasing only notes a colour, which is filled in when the next
 * painter opens or the image is read. Simple lines and small circles bypass the painter and write
 * through m_bits, which is set in painter(), so that call has to come first.
 */
#include "reports/libgraph/ImageSurface.h"

#include "platform/Colours.h"

#include <QtMath>
#include <climits>

namespace kv::graph {

namespace {

// 96 / 0.0254 is 3779.5, rounded up. The font metrics are built for this image, so text measures
// at the same density as it is drawn.
constexpr int DotsPerMeter = 3780; // 96 dots an inch

// Floor, not truncation, keeps the pixel grid even across zero: -1 twip falls in pixel -1, not in
// pixel 0.
int px(double twips) {
    return int(std::floor(twips / TwipsPerPixel));
}

} // namespace

ImageSurface::ImageSurface(int widthPixels, int heightPixels) {
    resize(widthPixels, heightPixels);
}

ImageSurface::~ImageSurface() = default;

void ImageSurface::resize(int widthPixels, int heightPixels) {
    // The painter has to end before the image it paints on is replaced.
    m_painter.reset();
    m_image = QImage(qMax(1, widthPixels), qMax(1, heightPixels), QImage::Format_RGB32);
    m_image.setDotsPerMeterX(DotsPerMeter);
    m_image.setDotsPerMeterY(DotsPerMeter);
    // The cached metrics were made for the old image. The pending erase then fills the new pixels,
    // which QImage leaves uninitialised.
    m_metrics.reset();
    m_pendingErase = backColor();
}

QColor ImageSurface::toQColor(WinColour colour) {
    // The full value is compared before the mask below drops its top byte.
    if (colour == ButtonFace)
        return QColor(240, 240, 240);
    return fromWindowsColour(colour & 0x00FFFFFFu);
}

void ImageSurface::refresh() {
    m_painter.reset();
}

const QImage& ImageSurface::image() {
    m_painter.reset();
    applyErase();
    return m_image;
}

QPainter& ImageSurface::painter() {
    if (!m_painter) {
        applyErase();
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        // The painter has detached the image; direct writes go to the buffer it paints.
        m_bits = m_image.bits();
        // Pointer and stride belong to this painter's buffer. They are fetched again with each new
        // painter, since the image may have been copied to other memory in between.
        m_bytesPerLine = m_image.bytesPerLine();
    }
    return *m_painter;
}

QPen ImageSurface::pen(WinColour colour) const {
    QPen p(toQColor(colour));
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
    p.setWidth(drawWidth() > 1 ? drawWidth() : 0);
    p.setStyle(drawStyle() == StyleDot    ? Qt::DotLine
               : drawStyle() == StyleDash ? Qt::DashLine
                                          : Qt::SolidLine);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void ImageSurface::eraseTo(WinColour colour) {
    // Erases in a row (reset, clear, background) paint the picture once.
    m_painter.reset();
    // Closing the painter above matters: painter() applies an erase only when it opens a new one,
    // so with the old one still open the colour would wait while drawing went on.
    m_pendingErase = colour;
}

void ImageSurface::applyErase() {
    if (!m_pendingErase)
        return;
    m_image.fill(toQColor(*m_pendingErase));
    m_pendingErase.reset();
}

void ImageSurface::drawLine(double x1, double y1, double x2, double y2, WinColour colour, LineShape shape) {
    QPainter& p = painter();
    const int l = px(qMin(x1, x2)), r = px(qMax(x1, x2));
    const int t = px(qMin(y1, y2)), b = px(qMax(y1, y2));
    switch (shape) {
    case LineShape::Segment:
        // Straight across or down with a plain pen: a rectangle of the pen's width, much cheaper.
        if ((l == r || t == b) && drawStyle() == StyleSolid) {
            // The extra width is split around the line: width 3 covers l - 1 to l + 1, while width
            // 2 covers l and l + 1.
            const int w = qMax(1, drawWidth());
            const int off = (w - 1) / 2;
            if (l == r && w == 1)
                column(l, t, b, toQColor(colour).rgb());
            else if (l == r)
                p.fillRect(QRect(l - off, t, w, b - t + 1), toQColor(colour));
            else
                p.fillRect(QRect(l, t - off, r - l + 1, w), toQColor(colour));
            break;
        }
        // Below 1e7 twips a coordinate stays under 666,667 pixels, so a line takes at most about
        // 1.33 million steps, within the 2^21 guard of thinLine.
        if (drawStyle() == StyleSolid && drawWidth() <= 1 && qMax(qAbs(x1), qAbs(x2)) < 1e7 &&
            qMax(qAbs(y1), qAbs(y2)) < 1e7) {
            thinLine(px(x1), px(y1), px(x2), px(y2), toQColor(colour).rgb());
            break;
        }
        p.setPen(pen(colour));
        p.drawLine(QPointF(x1 / TwipsPerPixel, y1 / TwipsPerPixel),
                   QPointF(x2 / TwipsPerPixel, y2 / TwipsPerPixel));
        break;
    case LineShape::FilledBox:
        p.fillRect(QRect(QPoint(l, t), QPoint(r, b)), toQColor(colour));
        break;
    case LineShape::Box:
        if (fillStyle() == FillSolid)
            p.fillRect(QRect(QPoint(l, t), QPoint(r, b)), toQColor(fillColor()));
        p.setPen(pen(colour));
        p.setBrush(Qt::NoBrush);
        // An outline in Qt reaches one pixel beyond the rectangle's width. From l = 2 to r = 5 the
        // width 4 is cut to 3, which puts the edges on 2 and 5. The fill comes first so that the
        // outline stays on top.
        p.drawRect(QRect(QPoint(l, t), QPoint(r, b)).adjusted(0, 0, -1, -1));
        break;
    }
}

void ImageSurface::column(int x, int top, int bottom, QRgb colour) {
    // A one-pixel column written in place: the dense charts draw thousands of them.
    if (x < 0 || x >= m_image.width())
        return;
    // Clamping keeps the writes inside the image; a span wholly above or below it leaves top
    // greater than bottom and the loop does not run.
    top = qMax(0, top);
    bottom = qMin(m_image.height() - 1, bottom);
    uchar* at = m_bits + qsizetype(top) * m_bytesPerLine + qsizetype(x) * 4;
    for (int y = top; y <= bottom; ++y, at += m_bytesPerLine)
        *reinterpret_cast<QRgb*>(at) = colour;
}

void ImageSurface::thinLine(int x1, int y1, int x2, int y2, QRgb colour) {
    // One-pixel lines, end points included, written in place (Bresenham).
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const int w = m_image.width(), h = m_image.height();
    // From (0,0) to (4,2) err starts at 4 - 2 = 2, and the pixels set are (0,0), (1,1), (2,1),
    // (3,2) and (4,2).
    int err = dx + dy;
    for (int guard = 0; guard < 1 << 21; ++guard) {
        // Steps outside the image are walked but not written, so a partly visible line keeps its
        // slope.
        if (x1 >= 0 && y1 >= 0 && x1 < w && y1 < h)
            reinterpret_cast<QRgb*>(m_bits + qsizetype(y1) * m_bytesPerLine)[x1] = colour;
        if (x1 == x2 && y1 == y2)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void ImageSurface::drawCircle(const CircleArgs& a) {
    QPainter& p = painter();
    // The radius is the longer half-axis: 300 with aspect 0.5 gives 300 by 150, with aspect 2 it
    // gives 150 by 300.
    double rx = a.radius, ry = a.radius * a.aspect;
    if (a.aspect > 1) {
        ry = a.radius;
        rx = a.radius / a.aspect;
    }
    const QRectF box((a.cx - rx) / TwipsPerPixel, (a.cy - ry) / TwipsPerPixel, 2 * rx / TwipsPerPixel,
                     2 * ry / TwipsPerPixel);
    if (a.whole && rx == ry && rx <= 8 * TwipsPerPixel && drawStyle() == StyleSolid && drawWidth() <= 3) {
        smallCircle(a.cx / TwipsPerPixel, a.cy / TwipsPerPixel, rx / TwipsPerPixel, a.colour);
        return;
    }
    p.setPen(pen(a.colour));
    p.setBrush(fillStyle() == FillSolid ? QBrush(toQColor(fillColor())) : QBrush(Qt::NoBrush));
    if (a.whole) {
        p.drawEllipse(box);
        return;
    }
    // An arc that runs past angle zero has its end below its start: from 5 to 1 radians the span
    // is -4, and one full turn makes it 2.28.
    double span = a.end - a.start;
    while (span < 0)
        span += 2 * M_PI;
    // Qt takes angles in sixteenths of a degree, so 90 degrees is 1440.
    const int start16 = qRound(qRadiansToDegrees(a.start) * 16);
    const int span16 = qMax(1, qRound(qRadiansToDegrees(span) * 16));
    // Only a sector with both radii is a closed shape that takes the fill; the other cases draw
    // the bare arc and whichever radius was asked for.
    if (a.pieStart && a.pieEnd) {
        p.drawPie(box, start16, span16);
        return;
    }
    p.drawArc(box, start16, span16);
    const QPointF c(a.cx / TwipsPerPixel, a.cy / TwipsPerPixel);
    auto rim = [&](double angle) {
        return QPointF(c.x() + std::cos(angle) * rx / TwipsPerPixel,
                       c.y() - std::sin(angle) * ry / TwipsPerPixel);
    };
    if (a.pieStart)
        p.drawLine(c, rim(a.start));
    if (a.pieEnd)
        p.drawLine(c, rim(a.end));
}

void ImageSurface::smallCircle(double cx, double cy, double r, WinColour colour) {
    // Dots and markers are a few pixels across. Centred on a pixel, as the toolkit draws them, their
    // pixels come from a stamp (disc and pen ring) set directly: the painter has the image to itself
    // (its begin detached it), so the buffer is written in place, as a copy pen would.
    painter();
    const int w = qMax(1, drawWidth());
    const bool filled = fillStyle() == FillSolid;
    // The stamp is rebuilt only when radius, pen width or fill changes. Colours are not part of
    // the key, as they are chosen when the pixels are written.
    if (!(m_stamp.radius == r && m_stamp.width == w && m_stamp.filled == filled)) {
        m_stamp = Stamp{r, w, filled, {}};
        // Squared distances avoid a root for each pixel. With r = 3 and w = 1 the ring takes
        // distances above 2 up to 3, and the fill takes the rest. When the pen reaches the centre,
        // inner2 is -1 so that the centre pixel counts as ring.
        const double outer = r + (w - 1) / 2.0, inner = r - (w + 1) / 2.0;
        const double outer2 = outer * outer, inner2 = inner > 0 ? inner * inner : -1;
        const int reach = int(std::ceil(outer)) + 1;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const double d = double(dx) * dx + double(dy) * dy;
                if (d <= outer2 && d > inner2)
                    m_stamp.pixels.append({dx, dy, true});
                else if (d <= inner2 && filled)
                    m_stamp.pixels.append({dx, dy, false});
            }
        if (m_stamp.pixels.isEmpty())
            m_stamp.pixels.append({0, 0, true});
    }
    const QRgb fill = toQColor(fillColor()).rgb(), line = toQColor(colour).rgb();
    const int px = int(std::floor(cx)), py = int(std::floor(cy));
    const int width = m_image.width(), height = m_image.height();
    for (const StampPixel& sp : m_stamp.pixels) {
        const int x = px + sp.dx, y = py + sp.dy;
        if (x >= 0 && y >= 0 && x < width && y < height)
            reinterpret_cast<QRgb*>(m_bits + qsizetype(y) * m_bytesPerLine)[x] = sp.ring ? line : fill;
    }
}

QFont ImageSurface::currentFont() const {
    QFont f(fontName().isEmpty() ? QFont().family() : fontName());
    // Qt rejects point sizes of zero or less, hence the floor of 1.
    f.setPointSizeF(qMax(1.0, fontSize()));
    f.setBold(fontBold());
    f.setItalic(fontItalic());
    f.setUnderline(fontUnderline());
    return f;
}

const QFontMetricsF& ImageSurface::metrics() const {
    const QFont f = currentFont();
    // The font is rebuilt from the surface's settings on each call, so a changed name, size or
    // style is noticed here without any notification.
    if (!m_metrics || f != m_font) {
        m_font = f;
        m_metrics.emplace(f, &m_image);
    }
    return *m_metrics;
}

void ImageSurface::drawText(double x, double y, const QString& text) {
    // This call comes first because it also brings m_font up to date, which the painter is given
    // below.
    const QFontMetricsF& m = metrics();
    QPainter& p = painter();
    p.setFont(m_font);
    p.setPen(toQColor(foreColor()));
    // Qt places text by its baseline, while y is the top of the line, so the ascent is added.
    p.drawText(QPointF(x / TwipsPerPixel, y / TwipsPerPixel + m.ascent()), text);
}

double ImageSurface::measureWidth(const QString& text) const {
    return metrics().horizontalAdvance(text) * TwipsPerPixel;
}

double ImageSurface::measureHeight(const QString&) const {
    // The height is that of one line of the font, whatever the text, even when it is empty.
    return metrics().height() * TwipsPerPixel;
}

} // namespace kv::graph
