/*
 * Checks NiceScale, which turns a value into a round one together with a number format, and
 * Currency, the four-decimal type it works in. Both tests are tables in which the amounts travel
 * as text, so no binary fraction blurs an expected digit.
 */
#include "reports/libgraph/NiceScale.h"

#include <QTest>

using namespace kv::graph;

class tst_NiceScale final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rounds_data();
    void rounds();
    void currency_data();
    void currency();
};

// Mode 1 goes to a round value further from zero, even when the input is round already, as 100
// gives 110; the exception is 4.5. Mode 2 cuts towards zero, so -57 gives -50. Mode 3 picks from
// 1, 2 and 5 times a power of ten: 11 gives 20 and 250 gives 500.
void tst_NiceScale::rounds_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("out"); // four decimals
    QTest::addColumn<QString>("format");
    QTest::newRow("1: zero gives 1") << 1 << "0"
                                     << "1.0000"
                                     << "#0";
    QTest::newRow("1: 3 gives 3.5") << 1 << "3"
                                    << "3.5000"
                                    << "#0";
    QTest::newRow("1: 7 gives 8") << 1 << "7"
                                  << "8.0000"
                                  << "#0";
    QTest::newRow("1: 20 gives 25") << 1 << "20"
                                    << "25.0000"
                                    << "#0";
    QTest::newRow("1: 25 gives 30") << 1 << "25"
                                    << "30.0000"
                                    << "#0";
    QTest::newRow("1: 1234 gives 1300") << 1 << "1234"
                                        << "1300.0000"
                                        << "#0";
    QTest::newRow("1: -57 gives -60") << 1 << "-57"
                                      << "-60.0000"
                                      << "#0";
    // The format follows the size of the value, not the digits of the result: 0.06 gets two
    // decimals, while 3.5 above has the plain #0.
    QTest::newRow("1: 0.05 gives 0.06") << 1 << "0.05"
                                        << "0.0600"
                                        << "#0.00";
    QTest::newRow("1: 99 gives 100") << 1 << "99"
                                     << "100.0000"
                                     << "#0";
    QTest::newRow("1: 100 gives 110") << 1 << "100"
                                      << "110.0000"
                                      << "#0";
    QTest::newRow("1: 12345 gives 13000") << 1 << "12345"
                                          << "13000.0000"
                                          << "#0";
    // 3 gains a half step, and so does the 4 that 4.5 is rounded to, which lands on the input
    // again.
    QTest::newRow("1: 4.5 rounds to even 4, gives 4.5") << 1 << "4.5"
                                                        << "4.5000"
                                                        << "#0";
    // 0.0001 is the smallest step that four decimals can hold, so the result moves by one whole
    // unit to 0.0002.
    QTest::newRow("1: smallest value stays exact") << 1 << "0.0001"
                                                   << "0.0002"
                                                   << "#0.0000";
    QTest::newRow("2: 1234.7 gives 1230") << 2 << "1234.7"
                                          << "1230.0000"
                                          << "#0";
    QTest::newRow("2: 7.9 gives 7") << 2 << "7.9"
                                    << "7.0000"
                                    << "#0";
    QTest::newRow("2: -57 gives -50") << 2 << "-57"
                                      << "-50.0000"
                                      << "#0";
    // The switch to the next step lies between 550 and 610. As 550 falls back to 500, mode 3 can
    // return less than it was given.
    QTest::newRow("3: 550 gives 500") << 3 << "550"
                                      << "500.0000"
                                      << "#0";
    QTest::newRow("3: 610 gives 1000") << 3 << "610"
                                       << "1000.0000"
                                       << "#0";
    QTest::newRow("3: 250 gives 500") << 3 << "250"
                                      << "500.0000"
                                      << "#0";
    QTest::newRow("3: 1 gives 1") << 3 << "1"
                                  << "1.0000"
                                  << "#0";
    QTest::newRow("3: 0.3 gives 0.5") << 3 << "0.3"
                                      << "0.5000"
                                      << "#0.0";
    QTest::newRow("3: 11 gives 20") << 3 << "11"
                                    << "20.0000"
                                    << "#0";
}

void tst_NiceScale::rounds() {
    QFETCH(int, mode);
    QFETCH(QString, value);
    QFETCH(QString, out);
    QFETCH(QString, format);
    const NiceValue v = NiceScale(mode, Currency::fromText(value));
    // Four decimals show each digit a Currency can hold, so the comparison is exact.
    QCOMPARE(v.out.format(4), out);
    QCOMPARE(v.format, format);
}

void tst_NiceScale::currency_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks and a tail are skipped") << "  12.5abc" << 1 << "12.5";
    QTest::newRow("not a number reads 0") << "abc" << 0 << "0";
    // 0.00005 is half a unit of the fourth decimal and goes to the even 0; 0.00015 is one and a
    // half units and goes to 2.
    QTest::newRow("fifth decimal rounds half to even") << "0.00005" << 4 << "0.0000";
    QTest::newRow("fifth decimal rounds half to even, up") << "0.00015" << 4 << "0.0002";
    QTest::newRow("format rounds half to even") << "2.5" << 0 << "2";
    QTest::newRow("format rounds half to even, up") << "3.5" << 0 << "4";
    // -0.25 lies midway between -0.2 and -0.3 and takes the even digit, as positive values do.
    QTest::newRow("negative") << "-0.25" << 1 << "-0.2";
    QTest::newRow("five decimals pad with zeros") << "1.5" << 5 << "1.50000";
    QTest::newRow("exponent") << "1e3" << 0 << "1000";
}

void tst_NiceScale::currency() {
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(Currency::fromText(text).format(decimals), expected);
}

// Runs without an application object, as these tests use only numbers and strings.
QTEST_APPLESS_MAIN(tst_NiceScale)
#include "tst_NiceScale.moc"
