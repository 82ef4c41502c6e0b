/*
 * Draws charts onto a surface that records what is painted, then checks positions, colours, counts
 * and the return value of draw, which is the number of missing points. Most tests follow one path:
 * windowRequest gives a request, setSlot changes single entries, a Chart is filled with points and
 * series counted from 1, and draw paints it. Sizes are in twips, 15 to a pixel, and charts are
 * measured with y growing upwards. Recorded items are read in drawing order, so the indices used
 * here depend on legend swatches coming before the bars and title lines before other texts.
 */
#include "ChartRequest.h"
#include "reports/libgraph/ChartContext.h"
#include "reports/libgraph/Primitives.h"

#include <QSet>
#include <QTest>
#include <cmath>
#include <stdexcept>

using namespace kv::graph;
using namespace kv::graph::test;

// Qt Test runs the private slots in order. A slot with a _data twin runs once for each row of that
// twin's table and reads the columns with QFETCH by name and type, so a column renamed or retyped
// in one place must be changed in the other.
class tst_DrawGraph final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valueAxis_data();
    void valueAxis();
    void shortAxisLabelsNeverTouch();
    void negativeChartHangsFromTheTop();
    void barWidths_data();
    void barWidths();
    void missingValues_data();
    void missingValues();
    void greysCycle();
    void trailingLines();
    void twoAxes();
    void sectors();
    void legendAtTheRight_data();
    void legendAtTheRight();
    void titleLines();
    void categoryLabelRows_data();
    void categoryLabelRows();
    void narrowSurfaceKeepsAPlot();
    void manyPoints_data();
    void manyPoints();
    void everyKindLeavesTheSurfaceClean();
    void aFaultingPhaseDoesNotStopTheRest();
};

namespace {

// A surface whose text fails, as a broken font engine would; everything else is counted.
class FailingTextSurface final : public PictureSurface {
public:
    double width() const override { return 12000; }
    double height() const override { return 7000; }
    // Counts filled boxes, so bars and swatches raise it while outlines and plain lines do not.
    int boxes = 0;
    int texts = 0;

protected:
    void eraseTo(WinColour) override {}
    void drawLine(double, double, double, double, WinColour, LineShape shape) override {
        if (shape == LineShape::FilledBox)
            ++boxes;
    }
    void drawCircle(const CircleArgs&) override {}
    void drawText(double, double, const QString&) override {
        // Counted before the throw, so the total is the number of attempts, not of texts that
        // succeeded.
        ++texts;
        throw std::runtime_error("no font");
    }
    // Measuring still works, at 100 twips a character, so a layout can be computed and only the
    // painting of text fails.
    double measureWidth(const QString& text) const override { return text.size() * 100.0; }
    double measureHeight(const QString&) const override { return 200; }
};

} // namespace

void tst_DrawGraph::valueAxis_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("fitted");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<double>("topValue"); // the value at the plot top
    // The last label need not be the top of the axis: steps of 20 end at 100 while the plot top
    // stands for 110. The topValue column carries that difference into the position check.
    QTest::newRow("the graph windows' case: 0 to 110 by 20")
        << QList<double>{0, 100} << ""
        << "100"
        << "1"
        << "1" << QStringList{"0.0", "20.0", "40.0", "60.0", "80.0", "100.0"} << 110.0;
    // With no spread in the data the axis still gets a range, 0 to 5 in steps of 0.5. Zero
    // decimals are asked for, yet the labels show one, without which these steps could not be told
    // apart.
    QTest::newRow("all 0: 0 to 5") << QList<double>{0, 0, 0} << ""
                                   << ""
                                   << "0"
                                   << "1" << QStringList{"0.0", "0.5", "1.0", "1.5", "2.0", "2.5",
                                                         "3.0", "3.5", "4.0", "4.5", "5.0"}
                                   << 5.0;
    QTest::newRow("-5 and 5 given is automatic")
        << QList<double>{3, 27} << "-5"
        << "5"
        << "0"
        << "0" << QStringList{"0", "5", "10", "15", "20", "25", "30"} << 30.0;
    // The upper bound 100 lies below the value 270, so the axis is stretched to 280. The next step
    // after 250 would be 300, beyond the top, so 250 is the last label.
    QTest::newRow("given bounds widened to the data")
        << QList<double>{3, 270} << "0"
        << "100"
        << "0"
        << "0" << QStringList{"0", "50", "100", "150", "200", "250"} << 280.0;
    // The lowest label is -25 although -20 is itself a multiple of 5, so the minimum gets a step
    // of room below it here. At the other end 37 goes up to 40.
    QTest::newRow("across zero") << QList<double>{-20, 37} << ""
                                 << ""
                                 << "0"
                                 << "0" << QStringList{"-25", "-20", "-15", "-10", "-5", "0",  "5",
                                                       "10",  "15",  "20",  "25",  "30", "35", "40"}
                                 << 40.0;
    // Slot 32 lets the axis start at 1000 instead of 0. The first two rows have it set too, but
    // their data contains 0, so they still start there.
    QTest::newRow("fitted: from near the data")
        << QList<double>{1003, 1027} << ""
        << ""
        << "0"
        << "1" << QStringList{"1000", "1005", "1010", "1015", "1020", "1025", "1030"} << 1030.0;
}

// Works in two stages: the label texts are compared first, then the axis line is found among the
// recorded segments and its ends serve as the ruler for the label positions.
void tst_DrawGraph::valueAxis() {
    QFETCH(QList<double>, values);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, decimals);
    QFETCH(QString, fitted);
    QFETCH(QStringList, labels);
    QFETCH(double, topValue);
    GraphParam p = windowRequest(1, 1, int(values.size()));
    p.setSlot(32, fitted);
    p.setSlot(34, lower);
    p.setSlot(35, upper);
    p.setSlot(31, decimals);
    p.setSlot(5, "");
    Chart chart(int(values.size()), 1);
    for (int k = 0; k < values.size(); ++k)
        chart.set(k + 1, 1, values[k]);
    RecordingSurface s(12000, 6000);
    QCOMPARE(chart.draw(s, p), 0);
    const QStringList shown = numberTexts(s);
    // The joined strings compare order as well as content, lowest label first. The position checks
    // below take the first and last entry as the lowest and highest value.
    QCOMPARE(shown.join(" "), labels.join(" "));

    // The value axis runs from the plot bottom to 10 twips above the plot top; the labels sit on
    // value x scale.
    const auto texts = s.texts();
    const auto first =
        std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == labels.first(); });
    const auto last =
        std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == labels.last(); });
    // Size 8 text is 192 twips high and 96 wide for each character on the recording surface. The
    // first label ends 60 twips left of the axis, so its right edge plus 60 gives the x of the
    // axis.
    const double textH = 8 * 24;
    const double left = first->x1 + first->text.size() * 8 * 12 + 60;
    const auto segments = s.drawn(Kind::Segment);
    // The exact x picks out the line beside the labels, and the minimum length of 1000 twips
    // leaves out short vertical strokes at the same place.
    const auto axis = std::find_if(segments.begin(), segments.end(), [&](const auto& d) {
        return d.x1 == left && d.x2 == left && d.y2 > d.y1 + 1000;
    });
    QVERIFY(axis != segments.end());
    const double bottom = axis->y1, plotTop = axis->y2 - 10;
    const double lowValue = labels.first().toDouble(), highValue = labels.last().toDouble();
    // A text's y1 is its top edge, so taking off half the height gives the middle of the label.
    // The lowest label is centred on the plot bottom.
    QCOMPARE(first->y1 - textH / 2, bottom);
    // Linear interpolation between the ends of the plot. In the first row the label 100 must sit
    // at 100 / 110, about 0.909, of the plot height above the bottom.
    const double expected = bottom + (highValue - lowValue) / (topValue - lowValue) * (plotTop - bottom);
    QVERIFY2(qAbs(last->y1 - textH / 2 - expected) < 0.01, qPrintable(QString::number(last->y1)));
}

// The counter report's 10 to 34 in a chart 100 pixels high: labels that would touch are left out,
// the ends stay.
void tst_DrawGraph::shortAxisLabelsNeverTouch() {
    GraphParam p = windowRequest(1, 1, 2);
    p.setSlot(31, "1");
    p.setSlot(32, "1");
    p.setSlot(5, "");
    Chart chart(2, 1);
    chart.set(1, 1, 10);
    chart.set(2, 1, 34);
    RecordingSurface tall(12000, 6000);
    QCOMPARE(chart.draw(tall, p), 0);
    // The tall surface supplies the full set of labels; the low one must show fewer but keep the
    // first and the last of these.
    const QStringList all = numberTexts(tall);
    RecordingSurface low(12000, 1500);
    QCOMPARE(chart.draw(low, p), 0);
    const QStringList shown = numberTexts(low);
    QVERIFY2(shown.size() < all.size(), qPrintable(shown.join(" ")));
    QCOMPARE(shown.first(), all.first());
    QCOMPARE(shown.last(), all.last());
    const double textH = 8 * 24;
    QList<double> ys;
    for (const auto& t : low.texts())
        if (shown.contains(t.text))
            ys << t.y1;
    // Tops are compared with tops, so a distance over one text height, 192 twips, leaves a gap
    // between neighbours. A distance equal to it would mean touching.
    for (qsizetype i = 1; i < ys.size(); ++i)
        QVERIFY2(qAbs(ys.at(i) - ys.at(i - 1)) > textH, qPrintable(shown.join(" ")));
}

void tst_DrawGraph::negativeChartHangsFromTheTop() {
    GraphParam p = windowRequest(1, 1, 2);
    // With the upper bound empty and slot 32 off, values of -20 and -5 give an axis that ends at
    // 0. The zero line is then the plot top, and the bars grow downwards from it.
    p.setSlot(35, "");
    p.setSlot(32, "0");
    Chart chart(2, 1);
    chart.set(1, 1, -20).set(2, 1, -5);
    RecordingSurface s(12000, 6000);
    chart.draw(s, p);
    const auto bars = inColour(s.drawn(Kind::FilledBox), rgb(255, 0, 0));
    QCOMPARE(bars.size(), 3); // two bars and the legend swatch
    const auto axisLines = s.drawn(Kind::Segment);
    // The value axis' top is 10 twips over the plot top; both bars hang from there.
    double axisTop = 0;
    // Takes the highest end of the long vertical lines, so the result does not depend on which of
    // them is recorded first.
    for (const auto& d : axisLines)
        if (d.x1 == d.x2 && d.y2 - d.y1 > 1000)
            axisTop = qMax(axisTop, d.y2);
    QCOMPARE(bars[1].y1, axisTop - 10);
    QCOMPARE(bars[2].y1, axisTop - 10);
    QVERIFY(bars[1].y2 < bars[2].y2); // -20 reaches lower than -5
    QCOMPARE(numberTexts(s).first(), QStringLiteral("-25.0"));
}

// firstX is the left edge, 1000, plus the gap, and the gap stands on both sides of a category.
// Side by side, a spacing of 500 with gap 50 leaves 400, or 200 for each of two series. Piled bars
// share one column, so 1200 with gap 200 leaves a single bar of 800.
void tst_DrawGraph::barWidths_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("series");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("firstX");
    QTest::addColumn<double>("width");
    QTest::newRow("180 with two series: no gap, 90") << 1 << 2 << 180.0 << 1000.0 << 90.0;
    QTest::newRow("500 with two series: gap 50") << 2 << 2 << 500.0 << 1050.0 << 200.0;
    QTest::newRow("1200 with two series: gap 100") << 1 << 2 << 1200.0 << 1100.0 << 500.0;
    QTest::newRow("piled 1200: gap 200, bar 800") << 3 << 2 << 1200.0 << 1200.0 << 800.0;
    QTest::newRow("piled 700: gap 100") << 4 << 3 << 700.0 << 1100.0 << 500.0;
    QTest::newRow("piled 150: no gap") << 3 << 3 << 150.0 << 1000.0 << 150.0;
    // 235 / 2 is 117.5, which becomes 118, the even neighbour. There is no gap at this spacing, so
    // the second bar starts at 1118.
    QTest::newRow("235 with two series rounds half to even") << 1 << 2 << 235.0 << 1000.0 << 118.0;
}

// Calls drawBars alone, without the layout that draw would do, so the context is set up by hand.
// No legend is drawn either, and the first box in a colour is therefore the first bar.
void tst_DrawGraph::barWidths() {
    QFETCH(int, kind);
    QFETCH(int, series);
    QFETCH(double, spacing);
    QFETCH(double, firstX);
    QFETCH(double, width);
    RecordingSurface s(30000, 9000);
    s.scale(0, 9000, 30000, 0);
    Chart chart(3, series);
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= series; ++i)
            chart.set(k, i, 10 * i);
    ChartContext c(s, chart.values, chart.labels, chart.names);
    c.set = readSettings(windowRequest(kind, series, 3));
    c.colours = chart.colours.mid(0, series);
    // One top shade and one side shade per series, appended in the order of the colours so that
    // one series index fits all three lists.
    for (WinColour colour : c.colours) {
        c.shadeTop << ShadeColor(-40, colour);
        c.shadeSide << ShadeColor(-90, colour);
    }
    c.left = 1000;
    c.spacing = spacing;
    // With scale 10 a value of 10 is 100 twips tall and stands on the zero line at 500. Series 1
    // therefore ends at 600, where a piled series 2 must begin.
    c.zeroY = 500;
    c.scale = 10;
    drawBars(c);
    const auto bars = inColour(s.drawn(Kind::FilledBox), chart.colours[0]);
    QCOMPARE(bars.size(), 3);
    QCOMPARE(bars[0].x1, firstX);
    QCOMPARE(bars[0].x2 - bars[0].x1, width);
    QCOMPARE(bars[1].x1 - bars[0].x1, spacing);
    const auto second = inColour(s.drawn(Kind::FilledBox), chart.colours[1]);
    if (kind == 3 || kind == 4) {
        QCOMPARE(second[0].x1, firstX);
        QCOMPARE(second[0].y1, 500.0 + 100); // piled on series 1
    } else {
        QCOMPARE(second[0].x1, firstX + width);
        QCOMPARE(second[0].y1, 500.0);
    }
}

// The failed column counts points: 3 holds for each kind that is given the marker, however often
// that kind reads a value. The bar count is checked for kinds 1 to 4 only.
void tst_DrawGraph::missingValues_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("failed");
    QTest::addColumn<int>("series1Bars");
    QTest::newRow("bars: three missing, no bar there") << 1 << "9999" << 3 << 2;
    QTest::newRow("no marker: drawn as 9999") << 1 << "" << 0 << 5;
    QTest::newRow("piled: counted once") << 3 << "9999" << 3 << 2;
    QTest::newRow("3D piled: counted once") << 4 << "9999" << 3 << 2;
    QTest::newRow("lines: counted once") << 7 << "9999" << 3 << 0;
    QTest::newRow("sectors: counted once") << 9 << "9999" << 3 << 0;
}

void tst_DrawGraph::missingValues() {
    QFETCH(int, kind);
    QFETCH(QString, marker);
    GraphParam p = windowRequest(kind, 2, 5);
    p.setSlot(37, marker);
    Chart chart(5, 2);
    // Series 1 misses categories 2, 3 and 5, which leaves bars of 10 and 40. Series 2 is 5
    // throughout, so it has a value in each category.
    for (int k = 1; k <= 5; ++k)
        chart.set(k, 1, k == 2 || k == 3 || k == 5 ? 9999 : 10 * k).set(k, 2, 5);
    RecordingSurface s(20000, 9000);
    QTEST(chart.draw(s, p), "failed");
    if (kind <= 4) {
        // Bars of series 1 (without the legend swatch).
        QTEST(int(inColour(s.drawn(Kind::FilledBox), chart.colours[0]).size()) - 1, "series1Bars");
    }
    if (kind == 3 && !marker.isEmpty()) {
        // Series 2 piles on series 1 where it is there, else on the zero line.
        const auto second = inColour(s.drawn(Kind::FilledBox), chart.colours[1]);
        // Index 0 is the legend swatch, so for series 2 index k is category k. For series 1 that
        // holds only for category 1, as its next box belongs to category 4.
        const auto first = inColour(s.drawn(Kind::FilledBox), chart.colours[0]);
        QCOMPARE(second[1].y1, first[1].y2);
        // Categories 2 and 3 both lack series 1, so both bars of series 2 must start at the same
        // height.
        QCOMPARE(second[2].y1, second[3].y1);
    }
}

void tst_DrawGraph::greysCycle() {
    // Four greys do not reach for six series, so series 5 and 6 take the first two again.
    GraphParam p = windowRequest(1, 6, 2);
    p.setSlot(7, "1");
    p.setSlot(19, "4");
    p.setSlot(27, "0");
    Chart chart(2, 6);
    RecordingSurface s(20000, 9000);
    chart.draw(s, p);
    const auto boxes = s.drawn(Kind::FilledBox);
    QList<uint> swatches;
    // The first six filled boxes must be the swatches. Background bands recorded ahead of them
    // would shift the indices, so this also shows that none were painted.
    for (int i = 0; i < 6; ++i)
        swatches << boxes[i].colour;
    QCOMPARE(swatches, (QList<uint>{0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040, 0xE0E0E0, 0xC0C0C0}));
    // White background, no gradient.
    QCOMPARE(uint(s.backColor()), uint(rgb(255, 255, 255)));
}

void tst_DrawGraph::trailingLines() {
    // Three series and 5 lines: the last two are curves over the bars of series 1.
    GraphParam p = windowRequest(1, 3, 4);
    p.setSlot(26, "5");
    Chart chart(4, 3);
    for (int k = 1; k <= 4; ++k)
        chart.set(k, 1, 10).set(k, 2, 20 + k).set(k, 3, 30 - k);
    RecordingSurface s(20000, 9000);
    chart.draw(s, p);
    // Five boxes are the swatch and four bars. Series 2 has no filled box in its colour, not even
    // in the legend, and its four points need at least three segments.
    QCOMPARE(inColour(s.drawn(Kind::FilledBox), chart.colours[0]).size(), 5);
    QCOMPARE(inColour(s.drawn(Kind::FilledBox), chart.colours[1]).size(), 0);
    QVERIFY(inColour(s.drawn(Kind::Segment), chart.colours[1]).size() >= 3);
    QVERIFY(inColour(s.drawn(Kind::Segment), chart.colours[2]).size() >= 3);

    // One series with lines: the bar and the curve over it.
    GraphParam one = windowRequest(2, 1, 4);
    one.setSlot(26, "1");
    Chart single(4, 1);
    for (int k = 1; k <= 4; ++k)
        single.set(k, 1, 10 * k);
    RecordingSurface t(20000, 9000);
    single.draw(t, one);
    QCOMPARE(inColour(t.drawn(Kind::FilledBox), single.colours[0]).size(), 5);
    const auto curve = inColour(t.drawn(Kind::Segment), single.colours[0]);
    QVERIFY(curve.size() >= 3);
    // Through the middles of the categories.
    const auto bars = inColour(t.drawn(Kind::FilledBox), single.colours[0]);
    // bars[0] is the swatch, so bars[1] is the bar of the first category. A curve that started at
    // the edge of the category would fall outside these limits.
    QVERIFY(curve.first().x1 > bars[1].x1 && curve.first().x1 < bars[1].x2);
}

// Slot 26 acts differently on lines than on bars: with kind 7 it gives series 2 its own axis at
// the right. Only two series are shown then, so nothing is drawn in the colour of series 3.
void tst_DrawGraph::twoAxes() {
    GraphParam p = windowRequest(7, 3, 4);
    p.setSlot(26, "1");
    p.setSlot(35, "");
    Chart chart(4, 3);
    for (int k = 1; k <= 4; ++k)
        chart.set(k, 1, k).set(k, 2, 1000 * k).set(k, 3, 50);
    RecordingSurface s(20000, 9000);
    chart.draw(s, p);
    QVERIFY(!inColour(s.drawn(Kind::Segment), chart.colours[0]).isEmpty());
    QVERIFY(!inColour(s.drawn(Kind::Segment), chart.colours[1]).isEmpty());
    QVERIFY(inColour(s.drawn(Kind::Segment), chart.colours[2]).isEmpty());
    // Each series on its own axis, the right one in the colour of series 2.
    const QStringList labels = numberTexts(s);
    // The largest values, 4 and 4000, each have a label. One axis shared up to 4000 would have no
    // use for a label at 4.0, so seeing both shows two scales.
    QVERIFY2(labels.contains("4.0") && labels.contains("4000.0"), qPrintable(labels.join(" ")));
    const auto texts = s.texts();
    const auto right =
        std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "4000.0"; });
    QCOMPARE(uint(right->colour), uint(rgb(0, 160, 0)));
}

void tst_DrawGraph::sectors() {
    GraphParam p = windowRequest(9, 1, 5);
    p.setSlot(31, "0");
    Chart chart(5, 1);
    // Only positive values that are not missing get a sector: 0, -5 and 9999 fall away, and of
    // these only 9999 is counted in the return value. The sum is 10 + 30 = 40, so the first sector
    // ends at a quarter of the turn.
    chart.set(1, 1, 10).set(2, 1, 0).set(3, 1, -5).set(4, 1, 9999).set(5, 1, 30);
    RecordingSurface s(20000, 9000);
    QCOMPARE(chart.draw(s, p), 1);
    const auto sectors = s.drawn(Kind::Sector);
    QCOMPARE(sectors.size(), 2);
    QVERIFY(sectors[0].filled);
    // Colours go by the point's place in the data, not by the sectors drawn: point 5 keeps palette
    // entry 4 although it is the second sector.
    QCOMPARE(uint(sectors[0].fillColour), uint(LoadPalette()[0]));
    QCOMPARE(uint(sectors[1].fillColour), uint(LoadPalette()[4]));
    // The full turn is taken as 6.283. With a tolerance of 1e-9 a more exact 2 pi in the drawing
    // code would fail here.
    QVERIFY(qAbs(sectors[0].end - 6.283 * 0.25) < 1e-9);
    QVERIFY(qAbs(sectors[1].end - 6.283) < 1e-9);
    QStringList texts;
    for (const auto& t : s.texts())
        texts << t.text;
    QCOMPARE(texts, (QStringList{"P1=10", "P5=30"}));

    p.setSlot(31, "2");
    RecordingSurface t(20000, 9000);
    chart.draw(t, p);
    QCOMPARE(t.texts().first().text, QStringLiteral("P1=10.00"));

    // One point: one full disc.
    GraphParam one = windowRequest(9, 1, 1);
    Chart single(1, 1);
    single.set(1, 1, 7);
    RecordingSurface u(20000, 9000);
    single.draw(u, one);
    QCOMPARE(u.drawn(Kind::Sector).size(), 0);
    QCOMPARE(u.drawn(Kind::Circle).size(), 1);
    QVERIFY(u.drawn(Kind::Circle).first().filled);
}

void tst_DrawGraph::legendAtTheRight_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("0") << "0";
    QTest::newRow("1") << "1";
    QTest::newRow("2") << "2";
}

void tst_DrawGraph::legendAtTheRight() {
    QFETCH(QString, mode);
    GraphParam p = windowRequest(5, 2, 3);
    p.setSlot(3, mode);
    Chart chart(3, 2);
    RecordingSurface s(20000, 9000);
    chart.draw(s, p);
    const auto box = s.drawn(Kind::Box).first();
    // The corners may be recorded in either order, hence the larger value. The legend keeps to the
    // right edge in all three modes of slot 3.
    QCOMPARE(qMax(box.x1, box.x2), 20000.0 - 50);
    QCOMPARE(qMax(box.y1, box.y2), 9000.0 - 200); // no title
}

void tst_DrawGraph::titleLines() {
    GraphParam p = windowRequest(1, 1, 2);
    p.setSlot(4, "  Upper|lower  ");
    p.setSlot(11, "10");
    Chart chart(2, 1);
    RecordingSurface s(20000, 9000);
    chart.draw(s, p);
    const auto texts = s.texts();
    QCOMPARE(texts[0].text, QStringLiteral("Upper"));
    QCOMPARE(texts[1].text, QStringLiteral("lower"));
    QCOMPARE(texts[0].y1, 9000.0 - 50);
    QCOMPARE(texts[1].y1, 9000.0 - 50 - 240);
    QCOMPARE(texts[0].x1, (20000.0 - 5 * 120) / 2);
    // The legend starts under the two lines.
    const auto box = s.drawn(Kind::Box).first();
    QCOMPARE(qMax(box.y1, box.y2), 9000.0 - 100 - 480);
}

void tst_DrawGraph::categoryLabelRows_data() {
    QTest::addColumn<QString>("every");
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<bool>("allLabels");
    QTest::newRow("at most two rows, every k-th label") << "0" << 2 << false;
    // 100 is no real limit, since 40 labels cannot fill more than 40 rows.
    QTest::newRow("every label on as many rows as needed") << "1" << 100 << true;
}

void tst_DrawGraph::categoryLabelRows() {
    QFETCH(QString, every);
    QFETCH(int, maxRows);
    QFETCH(bool, allLabels);
    GraphParam p = windowRequest(7, 1, 40);
    p.setSlot(29, every);
    Chart chart(40, 1);
    // Each label has 16 characters, while 30000 / 40 leaves at most 750 twips a category, under 47
    // a character. That is about half of what a size 8 character takes, so either more rows are
    // used or labels are left out.
    for (int k = 1; k <= 40; ++k)
        chart.labels[k - 1] = QStringLiteral("2026-12-31 10:%1").arg(k, 2, 10, QLatin1Char('0'));
    RecordingSurface s(30000, 12000);
    chart.draw(s, p);
    QSet<double> rows;
    int labels = 0;
    for (const auto& t : s.texts())
        if (t.text.startsWith(QLatin1String("2026-"))) {
            // Labels in one row share the same y1, so the number of distinct heights is the number
            // of rows.
            rows.insert(t.y1);
            ++labels;
        }
    QVERIFY(rows.size() <= maxRows);
    QVERIFY(rows.size() >= 2);
    QCOMPARE(labels == 40, allLabels);
    QVERIFY(labels >= 40 / 10);
}

void tst_DrawGraph::narrowSurfaceKeepsAPlot() {
    GraphParam p = windowRequest(1, 2, 3);
    Chart chart(3, 2);
    chart.set(1, 1, 10).set(2, 1, 20).set(3, 1, 30);
    RecordingSurface s(1500, 3000); // narrower than the legend and the margins
    QCOMPARE(chart.draw(s, p), 0);
    const auto bars = inColour(s.drawn(Kind::FilledBox), chart.colours[0]);
    QCOMPARE(bars.size(), 4); // the swatch and three bars
    // Three categories across the 200 twips the plot keeps.
    QVERIFY(qAbs((bars[3].x1 - bars[1].x1) - 2 * 200.0 / 3) < 1e-9);
}

void tst_DrawGraph::manyPoints_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("series");
    QTest::newRow("bars") << 1 << 3;
    QTest::newRow("3D bars") << 2 << 3;
    QTest::newRow("piled") << 3 << 3;
    QTest::newRow("3D piled") << 4 << 3;
    QTest::newRow("points") << 5 << 1;
    QTest::newRow("curves") << 6 << 1;
    QTest::newRow("lines") << 7 << 1;
    QTest::newRow("curves and lines") << 8 << 1;
    QTest::newRow("sectors") << 9 << 1;
}

void tst_DrawGraph::manyPoints() {
    QFETCH(int, kind);
    QFETCH(int, series);
    const double w = 24000; // 1600 pixels
    // Draws n points of a wave between 10 and 90, clear of zero and of the marker 9999, so each
    // point is valid and draw must return 0.
    auto drawn = [&](int n, RecordingSurface& s) {
        GraphParam p = windowRequest(kind, series, n);
        Chart chart(n, series);
        for (int k = 1; k <= n; ++k)
            for (int i = 1; i <= series; ++i)
                chart.set(k, i, 50 + 40 * std::sin(k / 500.0 + i));
        QCOMPARE(chart.draw(s, p), 0);
    };
    // Both counts pass 32767, so a signed 16-bit index would overflow. 40000 points on 1600 pixels
    // put at least 25 points on a pixel column.
    const int n = 40000; // beyond 16 bits
    RecordingSurface s(w, 13500), twice(w, 13500);
    drawn(n, s);
    drawn(2 * n, twice);
    if (kind == 5) {
        // Dots: never two on one pixel.
        QSet<QPair<int, int>> pixels;
        // Positions are cut down to whole pixels of 15 twips. Two dots with the same pair would
        // mean that one hides the other.
        for (const auto& d : inColour(s.drawn(Kind::Circle), rgb(255, 0, 0))) {
            const QPair<int, int> px{int(std::floor(d.x1 / 15)), int(std::floor(d.y1 / 15))};
            QVERIFY(!pixels.contains(px));
            pixels.insert(px);
        }
        // Twice the points may reach more pixels, so the comparison of counts below would not fit
        // dots.
        return;
    }
    // What is drawn depends on the pixels, not on the point count.
    const qsizetype once = s.drawn().size(), again = twice.drawn().size();
    QVERIFY2(once < n / 4, qPrintable(QString::number(once)));
    // Doubling the points may add 5% and 50 items, no more. Drawing that grew with the points
    // would give about twice as many.
    QVERIFY2(again <= once * 1.05 + 50, qPrintable(QStringLiteral("%1 then %2").arg(once).arg(again)));
    if (kind >= 6 && kind <= 8) {
        // The last point is drawn where it belongs, at the plot's right end.
        double right = 0;
        for (const auto& d : inColour(s.drawn(Kind::Segment), rgb(255, 0, 0)))
            right = qMax(right, qMax(d.x1, d.x2));
        QVERIFY(right > w / 2);
    }
}

// After each kind the surface must be back to a transparent fill, whatever the drawing set
// meanwhile, and must have been refreshed once. More than 10 recorded items show that the kind
// really painted something.
void tst_DrawGraph::everyKindLeavesTheSurfaceClean() {
    for (int kind = 1; kind <= 9; ++kind) {
        GraphParam p = windowRequest(kind, 2, 6);
        p.setSlot(20, "1");
        p.setSlot(21, "1");
        p.setSlot(22, "3");
        p.setSlot(23, "1");
        p.setSlot(30, "1");
        p.setSlot(4, "A|B");
        p.setSlot(6, "Left|Right");
        Chart chart(6, 2);
        for (int k = 1; k <= 6; ++k)
            chart.set(k, 1, k).set(k, 2, 7 - k);
        RecordingSurface s(12000, 7000);
        QCOMPARE(chart.draw(s, p), 0);
        QCOMPARE(s.fillStyle(), int(PictureSurface::FillTransparent));
        QCOMPARE(s.refreshes(), 1);
        QVERIFY(s.drawn().size() > 10);
    }
}

void tst_DrawGraph::aFaultingPhaseDoesNotStopTheRest() {
    GraphParam p = windowRequest(1, 1, 3);
    p.setSlot(4, "A title");
    // With 7 as the marker the second point is missing, so the expected return value of 1 comes
    // from the data and not from the failed texts.
    p.setSlot(37, "7");
    Chart chart(3, 1);
    chart.set(1, 1, 10).set(2, 1, 7).set(3, 1, 30);
    FailingTextSurface s;
    // Starts from a solid fill so that the transparent style at the end proves a reset, not an
    // untouched default.
    s.setFillStyle(PictureSurface::FillSolid);
    QCOMPARE(chart.draw(s, p), 1); // returns, with its count
    QVERIFY(s.texts >= 2);         // the title failed, the axis labels were still tried
    QVERIFY(s.boxes >= 3);         // the legend swatch and the two bars were drawn after it
    QCOMPARE(s.fillStyle(), int(PictureSurface::FillTransparent));
}

QTEST_MAIN(tst_DrawGraph)
#include "tst_DrawGraph.moc"
