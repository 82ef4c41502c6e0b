/*
 * Checks the drawing helpers one at a time on a recording surface: colour shading, gradients,
 * bars, fonts, markers and the line of a series. The tests call a helper, read back the recorded
 * items in drawing order and compare counts, edges and colours. Several helpers take arguments by
 * reference and write back the value they used, which is checked too. Sizes are in twips, 15 to a
 * pixel, and scale(0, 9000, 12000, 0) puts zero at the bottom with y growing upwards.
 */
#include "reports/libgraph/ChartElements.h"
#include "reports/libgraph/Primitives.h"
#include "reports/libgraph/RecordingSurface.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QTest>

using namespace kv::graph;
using Kind = RecordingSurface::Kind;

class tst_Primitives final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shadeColor_data();
    void shadeColor();
    void backgroundModes_data();
    void backgroundModes();
    void gradientArguments_data();
    void gradientArguments();
    void lastBandIsTheSecondColour();
    void bars_data();
    void bars();
    void fonts();
    void palette();
    void markers_data();
    void markers();
    void seriesLines();
};

// The delta is added to each channel and the sum is held within 0 to 255: with -100, 50 gives 0,
// while 120 and 200 give 20 and 100.
void tst_Primitives::shadeColor_data() {
    QTest::addColumn<int>("delta");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<uint>("expected");
    QTest::newRow("0 keeps") << 0 << uint(rgb(1, 2, 3)) << uint(rgb(1, 2, 3));
    QTest::newRow("+150 of white is white") << 150 << uint(rgb(255, 255, 255)) << uint(rgb(255, 255, 255));
    QTest::newRow("-100 of (50, 120, 200)") << -100 << uint(rgb(50, 120, 200)) << uint(rgb(0, 20, 100));
    QTest::newRow("-40 of red") << -40 << uint(rgb(255, 0, 0)) << uint(rgb(215, 0, 0));
    // 0x8000000F is taken as 0x800000, whose high byte 0x80 is blue. Blue becomes 128 + 100 = 228
    // and the others 0 + 100; the trailing F has no effect.
    QTest::newRow("system colour read from its first six digits")
        << 100 << 0x8000000Fu << uint(rgb(100, 100, 228));
}

void tst_Primitives::shadeColor() {
    QFETCH(int, delta);
    QFETCH(uint, colour);
    QFETCH(uint, expected);
    QCOMPARE(uint(ShadeColor(delta, colour)), expected);
}

void tst_Primitives::backgroundModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<int>("writtenBack");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<uint>("firstBand");
    QTest::addColumn<uint>("lastBand");
    const WinColour c = rgb(50, 120, 200);
    const WinColour dark = ShadeColor(-100, c), light = ShadeColor(150, c);
    // The 100 boxes are twice the 50 of a one-way gradient, and the last one recorded has the
    // plain colour of the middle.
    QTest::newRow("9 paints as 8: dark at the edges, colour in the middle")
        << 9 << uint(c) << 8 << 100 << uint(dark) << uint(c);
    QTest::newRow("1: colour at the top to light") << 1 << uint(c) << 1 << 50 << uint(c) << uint(light);
    QTest::newRow("4: dark to colour") << 4 << uint(c) << 4 << 50 << uint(dark) << uint(c);
    QTest::newRow("-1 only sets the back colour") << -1 << uint(c) << 0 << 0 << 0u << 0u;
    // White cannot get lighter, so both ends of the gradient are equal and one box does for all
    // bands. Black with its dark shade below is the same case.
    QTest::newRow("white with light is one plain fill")
        << 1 << uint(rgb(255, 255, 255)) << 1 << 1 << uint(rgb(255, 255, 255)) << uint(rgb(255, 255, 255));
    QTest::newRow("black with dark is one plain fill") << 3 << 0u << 3 << 1 << 0u << 0u;
}

void tst_Primitives::backgroundModes() {
    QFETCH(int, mode);
    QFETCH(uint, colour);
    RecordingSurface s(12000, 9000);
    // mode is passed by reference and comes back as the mode in fact used, so 9 returns as 8 and
    // -1 as 0.
    FillBackground(s, colour, mode);
    QTEST(mode, "writtenBack");
    const auto boxes = s.drawn(Kind::FilledBox);
    QTEST(int(boxes.size()), "boxes");
    if (boxes.isEmpty()) {
        QCOMPARE(s.drawn().size(), 1);
        QCOMPARE(s.drawn().first().kind, Kind::Cls);
        QCOMPARE(uint(s.drawn().first().colour), colour);
        QCOMPARE(uint(s.backColor()), colour);
        return;
    }
    QTEST(uint(boxes.first().colour), "firstBand");
    QTEST(uint(boxes.last().colour), "lastBand");
    // Full width rows covering the whole height.
    QCOMPARE(boxes.first().x2, 12000.0);
    // Bands may be recorded in any order and with either edge first, so the lowest and highest
    // edge are gathered over all of them.
    double lo = 1e9, hi = -1e9;
    for (const auto& b : boxes) {
        lo = qMin(lo, qMin(b.y1, b.y2));
        hi = qMax(hi, qMax(b.y1, b.y2));
    }
    QCOMPARE(lo, 0.0);
    QCOMPARE(hi, 9000.0);
}

void tst_Primitives::gradientArguments_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("heightBack");
    QTest::addColumn<int>("topBack");
    QTest::addColumn<int>("boxes");
    // Height and top are results as well as arguments. A height of 0 replaces both, so the top of
    // 700 comes back as 0.
    QTest::newRow("height 0 is the whole surface from the top") << 0 << 700 << 10 << 9000 << 0 << 10;
    QTest::newRow("height -500 is 500") << -500 << 300 << 5 << 500 << 300 << 5;
    QTest::newRow("height 40 is raised to 100") << 40 << 0 << 5 << 100 << 0 << 5;
    QTest::newRow("3 steps are raised to 5") << 3000 << 0 << 3 << 3000 << 0 << 5;
    // 50 bands of 2 twips: thinner than a pixel, painted a pixel at a time.
    QTest::newRow("bands thinner than a pixel merge") << 100 << 0 << 50 << 100 << 0 << 7;
}

void tst_Primitives::gradientArguments() {
    QFETCH(int, height);
    QFETCH(int, top);
    QFETCH(int, steps);
    RecordingSurface s(12000, 9000);
    PaintGradient(s, rgb(0, 0, 0), rgb(200, 200, 200), height, top, 1, steps);
    QTEST(height, "heightBack");
    QTEST(top, "topBack");
    const auto boxes = s.drawn(Kind::FilledBox);
    QTEST(int(boxes.size()), "boxes");
    // height and top now hold the values written back, so the boxes must start and end where the
    // helper says it painted. The last box has the second colour even when bands were merged.
    QCOMPARE(qMin(boxes.first().y1, boxes.first().y2), double(top));
    QCOMPARE(qMax(boxes.last().y1, boxes.last().y2), double(top + height));
    QCOMPARE(uint(boxes.last().colour), uint(rgb(200, 200, 200)));
}

void tst_Primitives::lastBandIsTheSecondColour() {
    // 255 / 6 steps drifts; the last band is set exactly.
    RecordingSurface s(12000, 9000);
    int height = 0, top = 0;
    PaintGradient(s, rgb(0, 10, 3), rgb(255, 101, 7), height, top, 3, 7);
    const auto boxes = s.drawn(Kind::FilledBox);
    QCOMPARE(boxes.size(), 7);
    QCOMPARE(boxes.first().x1, 0.0); // columns from the left
    QCOMPARE(uint(boxes.last().colour), uint(rgb(255, 101, 7)));

    RecordingSurface b(12000, 9000);
    DrawBar(b, 100, 100, 300, 1000, rgb(37, 11, 201), 0, 1);
    const auto bands = b.drawn(Kind::FilledBox);
    QCOMPARE(bands.size(), 20);
    QCOMPARE(uint(bands.first().colour), uint(rgb(37, 11, 201)));
    // The far end is the colour shaded by 100. Blue, 201 + 100, is held at 255, which gives (137,
    // 111, 255).
    QCOMPARE(uint(bands.last().colour), uint(ShadeColor(100, rgb(37, 11, 201))));
}

// Three limits meet here: over 50 twips high for a gradient, over 20 wide for an outline, and at
// least a pixel wide to be a box at all.
void tst_Primitives::bars_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("filled");
    QTest::addColumn<int>("outlines");
    QTest::addColumn<int>("segments");
    QTest::newRow("height 50 is plain even with a gradient") << 100.0 << 50.0 << 1 << 1 << 1 << 0;
    QTest::newRow("height 600 has 20 bands") << 100.0 << 600.0 << 2 << 20 << 1 << 0;
    // 51 twips are 3.4 pixel rows, which makes 4 boxes instead of 20. In the last row 200 / 15 =
    // 13.3 makes 14 in the same way.
    QTest::newRow("height 51 is a gradient, one band a pixel row") << 100.0 << 51.0 << 2 << 4 << 1 << 0;
    QTest::newRow("20 wide has no outline") << 20.0 << 300.0 << 0 << 1 << 0 << 0;
    QTest::newRow("21 wide has an outline") << 21.0 << 300.0 << 0 << 1 << 1 << 0;
    QTest::newRow("narrower than a pixel is one line") << 10.0 << 300.0 << 1 << 0 << 0 << 1;
    // 20 bands of 10 twips: two bands a pixel at most.
    QTest::newRow("bands thinner than a pixel merge") << 100.0 << 200.0 << 1 << 14 << 1 << 0;
}

void tst_Primitives::bars() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, mode);
    RecordingSurface s(12000, 9000);
    s.scale(0, 9000, 12000, 0);
    DrawBar(s, 600, 3000, width, height, rgb(255, 0, 0), rgb(0, 0, 255), mode);
    QTEST(int(s.drawn(Kind::FilledBox).size()), "filled");
    QTEST(int(s.drawn(Kind::Box).size()), "outlines");
    QTEST(int(s.drawn(Kind::Segment).size()), "segments");

    // A negative height runs its bands from the base point the other way.
    RecordingSurface n(12000, 9000);
    n.scale(0, 9000, 12000, 0);
    // 1000 twips in 20 bands are 50 each, so the first runs from 3000 down to 2950 and the last
    // ends at 2000.
    DrawBar(n, 600, 3000, 100, -1000, rgb(255, 0, 0), 0, 1);
    const auto bands = n.drawn(Kind::FilledBox);
    QCOMPARE(bands.first().y1, 3000.0);
    QCOMPARE(bands.first().y2, 2950.0);
    QCOMPARE(uint(bands.first().colour), uint(rgb(255, 0, 0)));
    QCOMPARE(bands.last().y2, 2000.0);
}

void tst_Primitives::fonts() {
    RecordingSurface s(12000, 9000);
    int style = 8;
    // Style 8 is cut to 7, where bold, italic and underline are all on, and the new value is
    // written back.
    SetFontStyle(s, 10, style);
    QCOMPARE(style, 7);
    QVERIFY(s.fontBold() && s.fontItalic() && s.fontUnderline());
    // Three characters of 120 twips at size 10 make 360. Odd styles, those with the lowest bit
    // set, add 70.
    for (int st = 0; st < 8; ++st)
        QCOMPARE(TextWidthEx(s, st, QStringLiteral("abc")), 360 + (st % 2 ? 70 : 0));

    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.isEmpty());
    // The lookup ignores case and takes over the spelling of the font database.
    SetFontName(s, families.first().toUpper());
    QCOMPARE(s.fontName(), families.first());
    SetFontName(s, QStringLiteral("No Such Font At All"));
    // The fallback depends on the fonts of the machine. Tahoma is checked when present, and the
    // application font when none of the four named families is; with only some of the other three
    // present nothing is compared.
    const bool tahoma = families.contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive);
    if (tahoma)
        QCOMPARE(s.fontName().toLower(), QStringLiteral("tahoma"));
    else if (!families.contains(QStringLiteral("Verdana"), Qt::CaseInsensitive) &&
             !families.contains(QStringLiteral("Arial"), Qt::CaseInsensitive) &&
             !families.contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive))
        QCOMPARE(s.fontName(), QGuiApplication::font().family());
}

// Blue is in the high byte: 16711680 is 255 x 65536, pure blue, and 255 is pure red.
void tst_Primitives::palette() {
    const auto p = LoadPalette();
    QCOMPARE(p[0], WinColour(16711680));
    QCOMPARE(p[5], WinColour(255));
    QCOMPARE(p[12], WinColour(8438015));
    QCOMPARE(p[23], WinColour(4210752));
}

// Shapes repeat after eight, 9 as 1 and 10 as 2, but 40 gives 1, where a plain repeat would give
// 8. Zero and below give no shape.
void tst_Primitives::markers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("small");
    QTest::addColumn<int>("drawnAs");
    QTest::addColumn<int>("primitives");
    QTest::newRow("1: disc and outline") << 1 << 0 << 1 << 2;
    QTest::newRow("9 repeats 1") << 9 << 0 << 1 << 2;
    QTest::newRow("40 draws 1") << 40 << 0 << 1 << 2;
    QTest::newRow("0 draws nothing") << 0 << 0 << 0 << 0;
    QTest::newRow("-3 draws nothing") << -3 << 0 << 0 << 0;
    QTest::newRow("small disc has no outline") << 1 << 1 << 1 << 1;
    QTest::newRow("10 repeats 2: box and outline") << 10 << 0 << 2 << 2;
    QTest::newRow("6: box and outline") << 6 << 0 << 6 << 2;
}

void tst_Primitives::markers() {
    QFETCH(int, kind);
    QFETCH(int, small);
    QTEST(markerShape(kind), "drawnAs");
    RecordingSurface s(12000, 9000);
    s.scale(0, 9000, 12000, 0);
    DrawMarker(s, small, 1000, 2000, kind, rgb(255, 0, 0), 0);
    QTEST(int(s.drawn().size()), "primitives");
    if (markerShape(kind) == 1) {
        const auto disc = s.drawn(Kind::Circle).first();
        QVERIFY(disc.filled);
        QCOMPARE(disc.radius, small ? 30.0 : 60.0);
        QCOMPARE(uint(disc.fillColour), uint(rgb(255, 0, 0)));
        QCOMPARE(s.fillStyle(), int(PictureSurface::FillTransparent));
    }
    if (markerShape(kind) == 6) {
        const auto box = s.drawn(Kind::FilledBox).first();
        QCOMPARE(qAbs(box.x2 - box.x1), 150.0);
        QCOMPARE(qAbs(box.y2 - box.y1), 80.0);
        // The box is 150 wide and centred on x = 1000, which puts its left edge at 925.
        QCOMPARE(box.x1, 925.0);
    }
}

namespace {

// One series of values, as the charts hand it over.
struct OneSeries {
    ChartValues values;
    explicit OneSeries(const QList<Currency>& list)
        : values(int(list.size()), 1) {
        for (int k = 0; k < list.size(); ++k)
            values.set(k + 1, 1, list[k]);
    }
    // The view points at the member values, so it must not outlive this object. A temporary passed
    // to DrawSeriesLine lives until that call is over.
    operator SeriesValues() const { return {&values, 1, values.points()}; }
};

} // namespace

void tst_Primitives::seriesLines() {
    const auto missing = [](Currency v) { return v == Currency::fromInt(9999); };
    SeriesGeometry g;
    // Point k lies at x = 1000 + (k - 1) x 300 and a value v at y = 500 + 10 v. Point 2 with value
    // 2 is thus at (1300, 520), and the run that begins at point 4 starts at x = 1900.
    g.plotLeft = g.firstX = 1000;
    g.zeroY = 500;
    g.spacing = 300;
    g.scale = 10;
    SeriesLineOptions o;
    o.kind = 7;

    // Every point missing: nothing drawn.
    QList<Currency> all(5, Currency::fromInt(9999));
    o.points = 5;
    RecordingSurface a(12000, 9000);
    a.scale(0, 9000, 12000, 0);
    DrawSeriesLine(a, o, g, OneSeries(all), missing, 0);
    QVERIFY(a.drawn().isEmpty());

    // A missing point breaks the line: 1-2, then 4-5.
    QList<Currency> gap{Currency::fromInt(1), Currency::fromInt(2), Currency::fromInt(9999),
                        Currency::fromInt(4), Currency::fromInt(5)};
    RecordingSurface b(12000, 9000);
    b.scale(0, 9000, 12000, 0);
    DrawSeriesLine(b, o, g, OneSeries(gap), missing, 0);
    const auto segs = b.drawn(Kind::Segment);
    QCOMPARE(segs.size(), 2);
    QCOMPARE(segs[0].x1, 1000.0);
    QCOMPARE(segs[0].y2, 520.0);
    QCOMPARE(segs[1].x1, 1900.0);

    // One point: a dot on the plot's left edge and no segment.
    o.points = 1;
    RecordingSurface c(12000, 9000);
    c.scale(0, 9000, 12000, 0);
    DrawSeriesLine(c, o, g, OneSeries({Currency::fromInt(3)}), missing, 0);
    QCOMPARE(c.drawn(Kind::Segment).size(), 0);
    QCOMPARE(c.drawn(Kind::Circle).size(), 1);
    QCOMPARE(c.drawn(Kind::Circle).first().x1, 1000.0);

    // Wide lines draw a shadow pass first, in the dark shade.
    o.points = 5;
    o.width = 13;
    o.kind = 6;
    RecordingSurface d(12000, 9000);
    d.scale(0, 9000, 12000, 0);
    DrawSeriesLine(d, o, g, OneSeries(gap), missing, rgb(200, 100, 0));
    const auto curve = d.drawn(Kind::Segment);
    QVERIFY(curve.size() > 2);
    QCOMPARE(uint(curve.first().colour), uint(ShadeColor(-90, rgb(200, 100, 0))));
    QCOMPARE(uint(curve.last().colour), uint(rgb(200, 100, 0)));
    QCOMPARE(curve.last().width, 3);

    // Many points: no more segments than pixel columns.
    const int many = 20000;
    QList<Currency> dense;
    for (int k = 0; k < many; ++k)
        dense << Currency::fromInt(k % 37);
    // 20000 points over 9000 twips are 0.45 twips apart, about 33 to each of the 600 pixel
    // columns. The line must come out as one item per column, give or take one.
    g.spacing = 9000.0 / many;
    o.points = many;
    o.width = 1;
    o.kind = 7;
    RecordingSurface e(12000, 9000);
    e.scale(0, 9000, 12000, 0);
    DrawSeriesLine(e, o, g, OneSeries(dense), missing, 0);
    QVERIFY(e.drawn().size() <= 9000 / 15 + 1);
    QVERIFY(e.drawn().size() >= 9000 / 15 - 1);
}

// Creates a GUI application, which the font test needs for the font database and the application
// font.
QTEST_MAIN(tst_Primitives)
#include "tst_Primitives.moc"
