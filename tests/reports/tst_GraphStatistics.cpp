/*
 * Feeds counts and sums to the GraphStatistics functions and compares whole percentages and
 * formatted averages. Each test is a table: the _data method lists the rows and the method of the
 * same name runs once per row. No window or database is involved.
 */
#include "reports/GraphStatistics.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace kv;

class tst_GraphStatistics final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void availabilityAndOutage_data();
    void availabilityAndOutage();
    void average_data();
    void average();
};

void tst_GraphStatistics::availabilityAndOutage_data() {
    QTest::addColumn<int>("failed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("availability");
    QTest::addColumn<int>("outage");
    QTest::newRow("none failed") << 0 << 8 << 100 << 0;
    // 87.5 goes to 88 and 12.5 to 12: halves round to the even neighbour, so the two still add up
    // to 100. In the next row 62.5 gives 62 and 37.5 gives 38.
    QTest::newRow("1 of 8: halves differ") << 1 << 8 << 88 << 12;
    QTest::newRow("3 of 8: the two add up to 100") << 3 << 8 << 62 << 38;
    QTest::newRow("all failed") << 8 << 8 << 0 << 100;
    // Without rows nothing is divided: no failures counts as fully available, and any failure, as
    // in the next row, as fully out.
    QTest::newRow("no rows") << 0 << 0 << 100 << 0;
    QTest::newRow("a count with no rows") << 1 << 0 << 0 << 100;
    QTest::newRow("1 of 3") << 1 << 3 << 67 << 33;
    // 43200 is beyond a signed 16-bit integer. One failure in that many is about 0.002 %, which
    // rounds away.
    QTest::newRow("32-bit counts") << 1 << 43200 << 100 << 0;
}

void tst_GraphStatistics::availabilityAndOutage() {
    QFETCH(int, failed);
    QFETCH(int, rows);
    QFETCH(int, availability);
    QFETCH(int, outage);
    QCOMPARE(GraphStatistics::availability(failed, rows), availability);
    QCOMPARE(GraphStatistics::outage(failed, rows), outage);
}

void tst_GraphStatistics::average_data() {
    QTest::addColumn<qint64>("sumUnits");
    QTest::addColumn<int>("failed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");
    // Sums are in ten-thousandths, so 1 is 10000 units.
    const qint64 u = 10000;
    // A failed point adds 9999 to the sum. It is taken out of both sum and count: 10059 - 9999 =
    // 60, over 4 - 1 = 3 points, gives 20.
    QTest::newRow("10 20 Unknown 30") << (60 + 9999) * u << 1 << 4 << "20"
                                      << "20";
    QTest::newRow("4 over 3") << 4 * u << 0 << 3 << "1.333"
                              << "1,333";
    QTest::newRow("half to even, down") << qint64(10005) << 0 << 1 << "1"
                                        << "1"; // 1.0005 -> 1.000 -> 1
    QTest::newRow("half to even, up") << qint64(10015) << 0 << 1 << "1.002"
                                      << "1,002";
    // Nothing is left to divide by once both points are taken out; the average is then 0.
    QTest::newRow("every point failed") << 2 * 9999 * u << 2 << 2 << "0"
                                        << "0";
    QTest::newRow("negative") << -5 * u << 0 << 2 << "-2.5"
                              << "-2,5";
}

void tst_GraphStatistics::average() {
    QFETCH(qint64, sumUnits);
    QFETCH(int, failed);
    QFETCH(int, rows);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    // The last argument is the failed point's value in the same units as the sum.
    const qint64 avg = GraphStatistics::averageThousandths(sumUnits, failed, rows, 9999 * 10000);
    QCOMPARE(GraphStatistics::plainNumber(avg, QLocale::c()), point);
    QCOMPARE(GraphStatistics::plainNumber(avg, QLocale(QLocale::French, QLocale::France)), comma);
}

QTEST_GUILESS_MAIN(tst_GraphStatistics)
#include "tst_GraphStatistics.moc"
