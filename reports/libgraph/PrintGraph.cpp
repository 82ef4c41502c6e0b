/*
 * Prints a finished chart image in one print job: the arguments are clamped in place, a printer
 * and a painter are set up, then each copy draws the optional title, the image and the optional
 * frame on its own page. The layout is worked out in centimetres while the painter takes device
 * pixels, so perCm converts between the two. The title comes first because its lower edge decides
 * how high the chart may start. Each failure shows one box and returns false.
 */
#include "reports/libgraph/PrintGraph.h"

#include "platform/Ui.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace kv::graph {

namespace {

// Also shown when the painter does not start, a new page fails or the job does not end, not just
// for a missing printer.
constexpr int NoDefaultPrinter = 482;
constexpr int Resolutions[] = {150, 300, 600, 1200}; // draft, low, medium, high

void failureBox(int number) {
    const QString text = QStringLiteral("System Error ") + QString::number(number) + QStringLiteral("\r\n") +
                         QStringLiteral("in  PrintGraph.\r\n") + QString(80, QLatin1Char('-')) +
                         QStringLiteral("\r\nRoot cause :\r\n\r\n");
    ui::MsgBox(nullptr, text, QMessageBox::Ok, QMessageBox::Critical, QStringLiteral("Graph library"));
}

} // namespace

PrintLayout printLayout(int orient, const std::array<float, 4>& margins, double titleBottom) {
    PrintLayout l;
    if (orient == 2) {
        l.pageWidth = 29.7;
        l.pageHeight = 21;
    }
    l.x1 = margins[2];
    l.x2 = l.pageWidth - margins[3];
    // titleBottom is 0 without a title, so the top margin then decides alone.
    l.y1 = qMax<double>(margins[0], titleBottom);
    l.y2 = l.pageHeight - margins[1];
    // A chart keeps at least 2.5 cm a side, and the right and bottom margins give way for it. On a
    // 21 cm wide page with left 12 and right 8, x2 would be 13; it becomes 14.5.
    if (l.x1 + 2.5 > l.x2)
        l.x2 = l.x1 + 2.5;
    if (l.y1 + 2.5 > l.y2)
        l.y2 = l.y1 + 2.5;
    return l;
}

bool PrintGraph(ImageSurface& surface, const QString& title, int& orient, int& quality, int& frame,
                std::array<float, 4>& margins, int& copies) {
    // Clamped before use: quality indexes Resolutions and copies bounds the page loop.
    orient = qBound(1, orient, 2);
    quality = qBound(0, quality, 3);
    frame = qBound(0, frame, 1);
    copies = qBound(1, copies, 10);
    for (float& m : margins)
        m = qBound(1.0f, m, 25.0f);

    QPrinter printer(QPrinter::HighResolution);
    if (!ui::DefaultPrinter(&printer)) {
        failureBox(NoDefaultPrinter);
        return false;
    }
    // Puts the origin at the corner of the paper, so the margins count from the paper's edge.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orient == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setResolution(Resolutions[quality]);

    QPainter p;
    if (!p.begin(&printer)) {
        failureBox(NoDefaultPrinter);
        return false;
    }
    // Read back from the printer, which may settle on another resolution than the one requested.
    // At 300 dots per inch a centimetre is about 118 pixels.
    const double perCm = printer.resolution() / 2.54;
    const QImage& image = surface.image();
    for (int copy = 1; copy <= copies; ++copy) {
        // begin() has already opened the first page, so only later copies ask for one.
        if (copy > 1 && !printer.newPage()) {
            p.end();
            failureBox(NoDefaultPrinter);
            return false;
        }
        // The text starts at the top of the printable area.
        const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
        double titleBottom = 0;
        if (!title.isEmpty()) {
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(12);
            font.setBold(true);
            p.setFont(font);
            const QFontMetricsF m(font, &printer);
            const double line = m.lineSpacing();
            const double column = m.averageCharWidth();
            const double top = printable.top();
            p.setPen(Qt::black);
            // Two empty lines, the title at column 9, a rule at column 2, two empty lines.
            p.drawText(QPointF(printable.left() + 8 * column, top + 2 * line + m.ascent()), title.toUpper());
            p.drawText(QPointF(printable.left() + column, top + 3 * line + m.ascent()),
                       QString(150, QLatin1Char('_')));
            titleBottom = (top + 6 * line) / perCm;
        }
        const PrintLayout l = printLayout(orient, margins, titleBottom);
        const QRectF rect(l.x1 * perCm, l.y1 * perCm, (l.x2 - l.x1) * perCm, (l.y2 - l.y1) * perCm);
        p.drawImage(rect, image);
        if (frame == 1) {
            QPen pen(Qt::black);
            // Three pixels of a 96 dpi screen, scaled to the printer: 9.375 at 300 dpi, so the
            // frame is equally thick on paper at each quality.
            pen.setWidthF(3 * printer.resolution() / 96.0);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect);
        }
    }
    if (!p.end()) {
        failureBox(NoDefaultPrinter);
        return false;
    }
    return true;
}

} // namespace kv::graph
