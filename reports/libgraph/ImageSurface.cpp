#include "reports/libgraph/ImageSurface.h"

#include "platform/Colours.h"

#include <QtMath>

namespace kv::graph {

namespace {

constexpr int DotsPerMeter = 3780; // 96 dots an inch

int px(double twips) { return int(std::floor(twips / TwipsPerPixel)); }

} // namespace

ImageSurface::ImageSurface(int widthPixels, int heightPixels) { resize(widthPixels, heightPixels); }

ImageSurface::~ImageSurface() = default;

void ImageSurface::resize(int widthPixels, int heightPixels) {
    m_painter.reset();
    m_image = QImage(qMax(1, widthPixels), qMax(1, heightPixels), QImage::Format_RGB32);
    m_image.setDotsPerMeterX(DotsPerMeter);
    m_image.setDotsPerMeterY(DotsPerMeter);
    m_metrics.reset();
    m_image.fill(toQColor(backColor()));
}

QColor ImageSurface::toQColor(WinColour colour) {
    if (colour == ButtonFace)
        return QColor(240, 240, 240);
    return fromWindowsColour(colour & 0x00FFFFFFu);
}

void ImageSurface::refresh() { m_painter.reset(); }

const QImage& ImageSurface::image() {
    m_painter.reset();
    return m_image;
}

QPainter& ImageSurface::painter() {
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    }
    return *m_painter;
}

QPen ImageSurface::pen(WinColour colour) const {
    QPen p(toQColor(colour));
    p.setWidth(drawWidth() > 1 ? drawWidth() : 0);
    p.setStyle(drawStyle() == StyleDot ? Qt::DotLine : drawStyle() == StyleDash ? Qt::DashLine : Qt::SolidLine);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void ImageSurface::eraseTo(WinColour colour) {
    m_painter.reset();
    m_image.fill(toQColor(colour));
}

void ImageSurface::drawLine(double x1, double y1, double x2, double y2, WinColour colour, LineShape shape) {
    QPainter& p = painter();
    const int l = px(qMin(x1, x2)), r = px(qMax(x1, x2));
    const int t = px(qMin(y1, y2)), b = px(qMax(y1, y2));
    switch (shape) {
    case LineShape::Segment:
        p.setPen(pen(colour));
        p.drawLine(QPointF(x1 / TwipsPerPixel, y1 / TwipsPerPixel), QPointF(x2 / TwipsPerPixel, y2 / TwipsPerPixel));
        break;
    case LineShape::FilledBox:
        p.fillRect(QRect(QPoint(l, t), QPoint(r, b)), toQColor(colour));
        break;
    case LineShape::Box:
        if (fillStyle() == FillSolid)
            p.fillRect(QRect(QPoint(l, t), QPoint(r, b)), toQColor(fillColor()));
        p.setPen(pen(colour));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(l, t), QPoint(r, b)).adjusted(0, 0, -1, -1));
        break;
    }
}

void ImageSurface::drawCircle(const CircleArgs& a) {
    QPainter& p = painter();
    double rx = a.radius, ry = a.radius * a.aspect;
    if (a.aspect > 1) {
        ry = a.radius;
        rx = a.radius / a.aspect;
    }
    const QRectF box((a.cx - rx) / TwipsPerPixel, (a.cy - ry) / TwipsPerPixel, 2 * rx / TwipsPerPixel,
                     2 * ry / TwipsPerPixel);
    p.setPen(pen(a.colour));
    p.setBrush(fillStyle() == FillSolid ? QBrush(toQColor(fillColor())) : QBrush(Qt::NoBrush));
    if (a.whole) {
        p.drawEllipse(box);
        return;
    }
    double span = a.end - a.start;
    while (span < 0)
        span += 2 * M_PI;
    const int start16 = qRound(qRadiansToDegrees(a.start) * 16);
    const int span16 = qMax(1, qRound(qRadiansToDegrees(span) * 16));
    if (a.pieStart && a.pieEnd) {
        p.drawPie(box, start16, span16);
        return;
    }
    p.drawArc(box, start16, span16);
    const QPointF c(a.cx / TwipsPerPixel, a.cy / TwipsPerPixel);
    auto rim = [&](double angle) {
        return QPointF(c.x() + std::cos(angle) * rx / TwipsPerPixel, c.y() - std::sin(angle) * ry / TwipsPerPixel);
    };
    if (a.pieStart)
        p.drawLine(c, rim(a.start));
    if (a.pieEnd)
        p.drawLine(c, rim(a.end));
}

QFont ImageSurface::currentFont() const {
    QFont f(fontName().isEmpty() ? QFont().family() : fontName());
    f.setPointSizeF(qMax(1.0, fontSize()));
    f.setBold(fontBold());
    f.setItalic(fontItalic());
    f.setUnderline(fontUnderline());
    return f;
}

const QFontMetricsF& ImageSurface::metrics() const {
    const QFont f = currentFont();
    if (!m_metrics || f != m_font) {
        m_font = f;
        m_metrics.emplace(f, &m_image);
    }
    return *m_metrics;
}

void ImageSurface::drawText(double x, double y, const QString& text) {
    const QFontMetricsF& m = metrics();
    QPainter& p = painter();
    p.setFont(m_font);
    p.setPen(toQColor(foreColor()));
    p.drawText(QPointF(x / TwipsPerPixel, y / TwipsPerPixel + m.ascent()), text);
}

double ImageSurface::measureWidth(const QString& text) const { return metrics().horizontalAdvance(text) * TwipsPerPixel; }

double ImageSurface::measureHeight(const QString&) const { return metrics().height() * TwipsPerPixel; }

} // namespace kv::graph
