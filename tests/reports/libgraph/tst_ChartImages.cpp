#include "ChartRequest.h"
#include "reports/libgraph/ImageSurface.h"
#include "reports/libgraph/Primitives.h"
#include "reports/libgraph/SaveGraph.h"
#include "tests/support/ui/UiSupport.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace kv::graph;
using namespace kv::graph::test;

namespace {

constexpr int WidthPx = 900, HeightPx = 500;
constexpr double W = WidthPx * 15.0, H = HeightPx * 15.0;

QRgb pixelAt(const QImage& image, double x, double y) {
    return image.pixel(int(std::floor(x / 15)), int(std::floor((H - y) / 15))) & 0xFFFFFF;
}

QRgb qrgb(WinColour c) {
    return ImageSurface::toQColor(c).rgb() & 0xFFFFFF;
}

// The layout the chart should have, from the same fonts.
struct Expected {
    double left, bottom, plotW, plotH, legendLeft, legendRowMid, textH;
};

Expected layout(ImageSurface& s, int kind) {
    Expected e{};
    SetFontName(s, QStringLiteral("Tahoma"));
    int style = 0;
    SetFontStyle(s, 8, style);
    e.textH = s.textHeight(QStringLiteral("XX"));
    e.left = 150 + qMax(TextWidthEx(s, 0, "0"), TextWidthEx(s, 0, "110")) + 60 + 50;
    const double legendW = 80 + 200 + 80 + qMax(TextWidthEx(s, 0, "S1"), TextWidthEx(s, 0, "S2")) + 80;
    e.legendLeft = W - 50 - legendW;
    const double top = 200 + (kind == 2 || kind == 4 ? 140 : 0);
    e.legendRowMid = H - top - 80 - (e.textH + 40) / 2;
    e.plotW = W - (legendW + 150 + e.left);
    e.bottom = e.textH + 150;
    e.plotH = H - e.bottom - top;
    return e;
}

} // namespace

class tst_ChartImages final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyPixels_data();
    void keyPixels();
    void sectorEdges();
    void wideSurface();
    void saveAndReadBack();
    void saveBlanks();
    void saveToMissingFolder();
};

void tst_ChartImages::keyPixels_data() {
    QTest::addColumn<int>("kind");
    for (int k = 1; k <= 8; ++k)
        QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(k))) << k;
}

void tst_ChartImages::keyPixels() {
    QFETCH(int, kind);
    GraphParam p = windowRequest(kind, 2, 4);
    p.setSlot(5, "");
    p.setSlot(9, "0");
    p.setSlot(31, "0");
    p.setSlot(32, "0");
    Chart chart(4, 2);
    for (int k = 1; k <= 4; ++k)
        chart.set(k, 1, 50).set(k, 2, 25);
    ImageSurface s(WidthPx, HeightPx);
    QCOMPARE(chart.draw(s, p), 0);
    const Expected e = layout(s, kind);
    const QImage& image = s.image();
    QCOMPARE(image.size(), QSize(WidthPx, HeightPx));
    const QRgb red = qrgb(chart.colours[0]), green = qrgb(chart.colours[1]), black = 0, white = 0xFFFFFF;

    QCOMPARE(pixelAt(image, 30, H - 30), white);                            // background
    QCOMPARE(pixelAt(image, e.left, e.bottom + e.plotH / 2), black);        // value axis
    QCOMPARE(pixelAt(image, e.left + e.plotW / 2, e.bottom), black);        // category axis
    QCOMPARE(pixelAt(image, e.left + 5, e.bottom + e.plotH + 5), black);    // axis 10 twips over the plot
    QCOMPARE(pixelAt(image, e.legendLeft + 80 + 100, e.legendRowMid), red); // legend swatch, series 1
    QCOMPARE(pixelAt(image, e.legendLeft + 80 + 100, e.legendRowMid - e.textH - 40), green);

    const double scale = e.plotH / 110;
    const double y50 = e.bottom + 50 * scale;
    if (kind <= 4) {
        const bool depth = kind == 2 || kind == 4;
        const double spacing = (e.plotW - (depth ? 140 : 0)) / 4;
        if (kind <= 2) {
            const double barW = std::nearbyint((spacing - 200) / 2);
            QCOMPARE(pixelAt(image, e.left + 100 + barW / 2, e.bottom + 25 * scale), red);
            QCOMPARE(pixelAt(image, e.left + 100 + barW * 1.5, e.bottom + 12 * scale), green);
            QCOMPARE(pixelAt(image, e.left + 100 + barW * 1.5, e.bottom + 40 * scale),
                     white); // above the bar
        } else {
            const double gap = spacing > 1000 ? 200 : 100;
            QCOMPARE(pixelAt(image, e.left + gap + 300, e.bottom + 25 * scale), red);
            QCOMPARE(pixelAt(image, e.left + gap + 300, e.bottom + 62 * scale), green); // piled on 50
            QCOMPARE(pixelAt(image, e.left + gap + 300, e.bottom + 90 * scale), white);
        }
    } else {
        const double spacing = e.plotW / 3;
        QCOMPARE(pixelAt(image, e.left + spacing, y50), red);
        if (kind != 5)
            QCOMPARE(pixelAt(image, e.left + spacing * 1.5, y50), red); // joined
        else
            QCOMPARE(pixelAt(image, e.left + spacing * 1.5, y50), white); // dots only
    }
}

void tst_ChartImages::sectorEdges() {
    GraphParam p = windowRequest(9, 1, 3);
    Chart chart(3, 1);
    chart.set(1, 1, 50).set(2, 1, 25).set(3, 1, 25);
    ImageSurface s(WidthPx, HeightPx);
    chart.draw(s, p);
    const QImage& image = s.image();
    const auto palette = LoadPalette();
    const int cx = WidthPx / 2;
    // The disc's middle row: find the centre as the middle of the first sector's colour run upward.
    int cy = -1;
    for (int y = HeightPx / 2 + 40; y > 0; --y)
        if ((image.pixel(cx + 3, y) & 0xFFFFFF) == qrgb(palette[0])) {
            cy = y + 1;
            break;
        }
    QVERIFY(cy > 0);
    QCOMPARE(image.pixel(cx + 40, cy - 40) & 0xFFFFFF, qrgb(palette[0])); // first half above
    QCOMPARE(image.pixel(cx - 40, cy + 40) & 0xFFFFFF, qrgb(palette[1])); // then the lower left quarter
    QCOMPARE(image.pixel(cx + 40, cy + 40) & 0xFFFFFF, qrgb(palette[2])); // and the lower right one
    QCOMPARE(image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}

void tst_ChartImages::wideSurface() {
    // Wider than 2,184 pixels (32,767 twips): drawn all the way.
    ImageSurface s(3000, 400);
    GraphParam p = windowRequest(7, 1, 3);
    Chart chart(3, 1);
    chart.set(1, 1, 50).set(2, 1, 50).set(3, 1, 50);
    chart.draw(s, p);
    const QImage& image = s.image();
    int reddest = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if ((image.pixel(x, y) & 0xFFFFFF) == qrgb(chart.colours[0]))
                reddest = qMax(reddest, x);
    QVERIFY2(reddest > 2184, qPrintable(QString::number(reddest)));
}

void tst_ChartImages::saveAndReadBack() {
    kv::test::UiRecorder ui;
    QTemporaryDir dir;
    ImageSurface s(321, 123);
    GraphParam p = windowRequest(1, 1, 2);
    Chart(2, 1).set(1, 1, 10).set(2, 1, 20).draw(s, p);
    QString name = QStringLiteral("  ") + dir.filePath(QStringLiteral("chart.log.bmp")) + QStringLiteral(" ");
    int ok = 7;
    SaveGraph(s, name, ok);
    QCOMPARE(ok, 1);
    QCOMPARE(name, dir.filePath(QStringLiteral("chart.log.bmp")));
    QImageReader reader(name);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage back = reader.read();
    QCOMPARE(back.size(), QSize(321, 123));
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), s.image());
    QVERIFY(ui.shown().isEmpty());
}

void tst_ChartImages::saveBlanks() {
    kv::test::UiRecorder ui;
    ImageSurface s(10, 10);
    QString name = QStringLiteral("    ");
    int ok = 1;
    SaveGraph(s, name, ok);
    QCOMPARE(ok, 0);
    QCOMPARE(name, QString());
    QVERIFY(ui.shown().isEmpty());
}

void tst_ChartImages::saveToMissingFolder() {
    kv::test::UiRecorder ui;
    QTemporaryDir dir;
    ImageSurface s(10, 10);
    QString name = dir.filePath(QStringLiteral("Captures/none/chart.bmp"));
    int ok = 1;
    SaveGraph(s, name, ok);
    QCOMPARE(ok, 0);
    QCOMPARE(ui.shown().size(), 1);
    QCOMPARE(ui.shown().first().title, QStringLiteral("Graph Library"));
    QCOMPARE(ui.shown().first().icon, QMessageBox::Critical);
    QCOMPARE(ui.lastMessage(), QStringLiteral("System Error N\u00B0 76\r\nin SaveGraph.\r\n") +
                                   QString(80, QLatin1Char('-')) +
                                   QStringLiteral("\r\nRoot cause :\r\n\r\n"));
    QVERIFY(!QFileInfo::exists(name));
}

QTEST_MAIN(tst_ChartImages)
#include "tst_ChartImages.moc"
