#include "reports/libgraph/ChartRange.h"

#include <QTest>

using namespace kv::graph;

class tst_ChartRange final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scanCountsMarkersAndPilesSums();
    void bounds_data();
    void bounds();
    void roundedRange_data();
    void roundedRange();
};

namespace {
Currency money(int value) {
    return Currency::fromInt(value);
}
} // namespace

void tst_ChartRange::scanCountsMarkersAndPilesSums() {
    ChartValues values(3, 2);
    const int rows[3][2] = {{4, -2}, {9999, 3}, {1, -5}};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 2; ++i)
            values.set(k + 1, i + 1, money(rows[k][i]));
    ChartSettings set;
    set.points = 3;
    set.series = 2;
    set.kind = 1;
    set.marker = money(9999);
    const SeriesScan plain = scanSeries(values, set, 1, 2);
    QCOMPARE(plain.failed, 1);
    QCOMPARE(plain.minimum, money(-5));
    QCOMPARE(plain.maximum, money(4));
    QCOMPARE(plain.stats.at(0).maximum, money(4));
    QCOMPARE(plain.stats.at(0).average, 2.5); // the marker left out
    QCOMPARE(plain.stats.at(1).minimum, money(-5));

    set.kind = 3; // piled: a point's positive and negative sums
    const SeriesScan piled = scanSeries(values, set, 1, 2);
    QCOMPARE(piled.minimum, money(-5));
    QCOMPARE(piled.maximum, money(4));
    const SeriesScan second = scanSeries(values, set, 2, 2); // one series of two
    QCOMPARE(second.stats.size(), 2);
    QVERIFY(!second.stats.at(0).any);
    QCOMPARE(second.maximum, money(3));
}

void tst_ChartRange::bounds_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("fitted");
    QTest::addColumn<int>("signClass");
    QTest::addColumn<int>("fittedAfter");
    QTest::addColumn<int>("minimumAfter");
    QTest::addColumn<int>("maximumAfter");
    QTest::newRow("positive, fitted kept") << 10 << 20 << 0 << 0 << 1 << 1 << 1 << 10 << 20;
    QTest::newRow("from zero: no fit") << 0 << 20 << 0 << 0 << 1 << 1 << 0 << 0 << 20;
    QTest::newRow("both signs: no fit") << -3 << 20 << 0 << 0 << 1 << 0 << 0 << -3 << 20;
    QTest::newRow("negative") << -30 << -3 << 0 << 0 << 1 << -1 << 1 << -30 << -3;
    QTest::newRow("bounds widen") << 10 << 20 << 100 << 5 << 0 << 1 << 0 << 5 << 100;
    QTest::newRow("values beyond the bounds stay") << -8 << 120 << 0 << 100 << 0 << 0 << 0 << -8 << 120;
}

void tst_ChartRange::bounds() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, fitted);
    ChartSettings set;
    set.lowerBound = money(lower);
    set.upperBound = money(upper);
    set.fitted = fitted;
    const ChartBounds b = chartBounds(money(minimum), money(maximum), set);
    QTEST(b.signClass, "signClass");
    QTEST(b.fitted, "fittedAfter");
    QFETCH(int, minimumAfter);
    QFETCH(int, maximumAfter);
    QCOMPARE(b.minimum, money(minimumAfter));
    QCOMPARE(b.maximum, money(maximumAfter));
}

void tst_ChartRange::roundedRange_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("signClass");
    QTest::addColumn<int>("fitted");
    QTest::addColumn<int>("axisLower");
    QTest::addColumn<int>("axisUpper");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("format"); // a tenth of the top below 1 asks for a decimal
    QTest::newRow("nothing to show: 0 to 5") << 0 << 0 << 1 << 0 << 0 << 5 << 0 << "#0.0";
    QTest::newRow("positive from zero") << 0 << 1234 << 1 << 0 << 0 << 1300 << 0 << "#0";
    QTest::newRow("both signs") << -57 << 20 << 0 << 0 << -60 << 25 << 0 << "#0";
    QTest::newRow("negative: zero on top") << -57 << -3 << -1 << 0 << -60 << 0 << 0 << "#0.0";
}

void tst_ChartRange::roundedRange() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, signClass);
    QFETCH(int, fitted);
    ChartBounds b;
    b.minimum = money(minimum);
    b.maximum = money(maximum);
    b.signClass = signClass;
    b.fitted = fitted;
    const ChartRange r = kv::graph::roundedRange(b, 0);
    QFETCH(int, axisLower);
    QFETCH(int, axisUpper);
    QFETCH(int, offset);
    QCOMPARE(r.axisLower, money(axisLower));
    QCOMPARE(r.axisUpper, money(axisUpper));
    QCOMPARE(r.offset, money(offset));
    QTEST(r.axisFormat, "format");
    QCOMPARE(r.decimals, r.axisFormat.size() > 2 ? 1 : 0);
}

QTEST_GUILESS_MAIN(tst_ChartRange)
#include "tst_ChartRange.moc"
