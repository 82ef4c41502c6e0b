#include "reports/libgraph/ChartSettings.h"

#include <QTest>

using namespace kv::graph;

namespace {

// The request the graph windows send, with one slot changed.
GraphParam windowRequest() {
    GraphParam p;
    const char* texts[] = {"1",    "10", "",         "Process logs on S1",
                           "Time", "",   "0",        "Tahoma",
                           "1",    "0",  "8",        "8",
                           "8",    "0",  "0",        "0",
                           "2",    "2",  "5",        "1",
                           "0",    "0",  "0",        "0",
                           "1",    "0",  "16777215", "0",
                           "0",    "0",  "1",        "1",
                           "0",    "",   "100",      "1000",
                           "9999"};
    for (int i = 0; i < 37; ++i)
        p.setSlot(i + 1, QString::fromLatin1(texts[i]));
    return p;
}

} // namespace

class tst_ChartSettings final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slotRules_data();
    void slotRules();
    void colourSchemes();
    void kindRules_data();
    void kindRules();
    void smallLineWidths_data();
    void smallLineWidths();
};

void tst_ChartSettings::slotRules_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");
    QTest::newRow("series empty is 1") << 1 << ""
                                       << "series" << 1.0;
    QTest::newRow("series 0 is 1") << 1 << "0"
                                   << "series" << 1.0;
    QTest::newRow("points empty is 1") << 2 << ""
                                       << "points" << 1.0;
    QTest::newRow("points beyond 16 bits are kept") << 2 << "100000"
                                                    << "points" << 100000.0;
    QTest::newRow("kind empty is 1") << 25 << ""
                                     << "kind" << 1.0;
    QTest::newRow("kind 0 is 1") << 25 << "0"
                                 << "kind" << 1.0;
    QTest::newRow("kind 10 is 9") << 25 << "10"
                                  << "kind" << 9.0;
    QTest::newRow("kind 2.5 rounds to even") << 25 << "2.5"
                                             << "kind" << 2.0;
    QTest::newRow("kind 3.5 rounds to even") << 25 << " 3.5"
                                             << "kind" << 4.0;
    QTest::newRow("depth 7 is step 5") << 18 << "7"
                                       << "depth" << 320.0;
    QTest::newRow("depth empty is 80") << 18 << ""
                                       << "depth" << 80.0;
    QTest::newRow("style beyond 16 bits is clamped") << 14 << "70000"
                                                     << "titleStyle" << 7.0;
    QTest::newRow("font size below 5 is 5") << 11 << "2"
                                            << "titleSize" << 5.0;
    QTest::newRow("legend mode 5 is 2") << 3 << "5"
                                        << "legendMode" << 2.0;
    QTest::newRow("line width 0 is 1") << 17 << "0"
                                       << "lineWidth" << 1.0;
    QTest::newRow("background not a number is white") << 27 << "blue"
                                                      << "background" << 16777215.0;
    QTest::newRow("foreground not a number is black") << 28 << "x1"
                                                      << "foreground" << 0.0;
    QTest::newRow("background negative made positive") << 27 << "-255"
                                                       << "background" << 255.0;
    QTest::newRow("background in hexadecimal") << 27 << "&HFF00"
                                               << "background" << 65280.0;
    QTest::newRow("background empty is white") << 27 << ""
                                               << "background" << 16777215.0;
}

void tst_ChartSettings::slotRules() {
    QFETCH(int, slot);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(double, expected);
    GraphParam p = windowRequest();
    p.setSlot(slot, text);
    p.setSlot(19, "0"); // a gradient would not matter here
    const ChartSettings s = readSettings(p);
    const QHash<QString, double> fields{
        {"series", s.series},         {"points", s.points},         {"kind", s.kind},
        {"depth", s.depth},           {"titleStyle", s.titleStyle}, {"titleSize", s.titleSize},
        {"legendMode", s.legendMode}, {"lineWidth", s.lineWidth},   {"background", s.background},
        {"foreground", s.foreground}};
    QCOMPARE(fields.value(field, -1), expected);
}

void tst_ChartSettings::colourSchemes() {
    GraphParam p = windowRequest();
    p.setSlot(7, "2");
    p.setSlot(19, "3");
    p.setSlot(27, "0");        // black background
    p.setSlot(28, "16777215"); // white texts
    ChartSettings s = readSettings(p);
    QCOMPARE(s.backgroundMode, 0);
    QCOMPARE(s.background, rgb(255, 255, 255));
    QCOMPARE(s.foreground, WinColour(0));

    p.setSlot(7, "0");
    s = readSettings(p);
    QCOMPARE(s.backgroundMode, 3);
    QCOMPARE(s.background, WinColour(0));

    // Markers and bounds.
    p.setSlot(37, "");
    QVERIFY(!readSettings(p).marker);
    p.setSlot(37, "9999");
    QCOMPARE(readSettings(p).marker->format(0), QStringLiteral("9999"));
}

void tst_ChartSettings::kindRules_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("trailing");
    QTest::addColumn<int>("colourScheme");
    QTest::addColumn<int>("expectedSeries");
    QTest::addColumn<int>("expectedTrailing");
    QTest::addColumn<int>("expectedMarkers");
    QTest::addColumn<bool>("twoAxes");
    QTest::newRow("bars, no lines: markers off") << 1 << 3 << "0" << 0 << 3 << 0 << 0 << false;
    QTest::newRow("bars, 5 lines of 3 series: 2") << 1 << 3 << "5" << 0 << 3 << 2 << 1 << false;
    QTest::newRow("bars, one series as bar and curve") << 2 << 1 << "4" << 0 << 1 << 1 << 0 << false;
    QTest::newRow("piled, one series: at most 1") << 3 << 1 << "3" << 0 << 1 << 1 << 0 << false;
    QTest::newRow("piled, more series: none") << 4 << 3 << "2" << 0 << 3 << 0 << 0 << false;
    QTest::newRow("lines, one series: one axis") << 7 << 1 << "1" << 0 << 1 << 0 << 1 << false;
    QTest::newRow("lines, two axes keep series 1 and 2") << 6 << 3 << "1" << 0 << 2 << 1 << 1 << true;
    QTest::newRow("lines, greys switch markers on") << 7 << 3 << "0" << 1 << 3 << 0 << 1 << false;
    QTest::newRow("lines, black switches markers on") << 5 << 2 << "0" << 3 << 2 << 0 << 1 << false;
}

void tst_ChartSettings::kindRules() {
    QFETCH(int, kind);
    QFETCH(int, series);
    QFETCH(QString, trailing);
    QFETCH(int, colourScheme);
    GraphParam p = windowRequest();
    p.setSlot(25, QString::number(kind));
    p.setSlot(1, QString::number(series));
    p.setSlot(26, trailing);
    p.setSlot(7, QString::number(colourScheme));
    p.setSlot(23, "1");
    p.setSlot(24, "1");
    const ChartSettings s = readSettings(p);
    QTEST(s.series, "expectedSeries");
    QTEST(s.trailing, "expectedTrailing");
    QTEST(s.markers, "expectedMarkers");
    QTEST(s.twoAxes, "twoAxes");
    if (s.twoAxes) {
        QCOMPARE(s.bothSides, 0);
        QCOMPARE(s.valueAxisSwitch, 0);
    }
    if (s.isPiled()) {
        QCOMPARE(s.fitted, 0);
        QCOMPARE(s.referenceLines, 0);
    }
}

void tst_ChartSettings::smallLineWidths_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");
    QTest::newRow("15 gives 12") << 15 << 12;
    QTest::newRow("1 gives 1") << 1 << 1;
    QTest::newRow("5 gives 2, half to even") << 5 << 2;
    QTest::newRow("7 gives 4, half to even") << 7 << 4;
    QTest::newRow("20 gives 15") << 20 << 15;
}

void tst_ChartSettings::smallLineWidths() {
    QFETCH(int, width);
    QFETCH(int, expected);
    GraphParam p = windowRequest();
    p.setSlot(33, "1");
    p.setSlot(17, QString::number(width));
    p.setSlot(18, "7");
    const ChartSettings s = readSettings(p);
    QCOMPARE(s.lineWidth, expected);
    QCOMPARE(s.depth, 100.0);
    QCOMPARE(s.fontName, QStringLiteral("Small Fonts"));
    QCOMPARE(s.edgeMargin, 20.0);
    QCOMPARE(s.titleSize, 7);
}

QTEST_APPLESS_MAIN(tst_ChartSettings)
#include "tst_ChartSettings.moc"
