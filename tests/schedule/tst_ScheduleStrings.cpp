/*
 * Checks the text building behind a schedule without any widget: tick flags go in, and comma-ended
 * lists or "all" come out. Each _data slot fills a table for the test of the same name. The month
 * and day rows list the set positions, which the test turns into a bool array. For hours and
 * minutes the rows mainly pin which flag wins when several are set, and the extra flag returned
 * beside the text.
 */
#include "schedule/ScheduleStrings.h"

#include <QTest>

using kv::ScheduleStrings;

namespace {

const QString kFive = QStringLiteral("5,10,15,20,25,30,35,40,45,50,55,0,");

} // namespace

class tst_ScheduleStrings final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void month_data();
    void month();
    void day_data();
    void day();
    void hour_data();
    void hour();
    void minute_data();
    void minute();
};

void tst_ScheduleStrings::month_data() {
    QTest::addColumn<QList<int>>("months");
    QTest::addColumn<bool>("every");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing is empty") << QList<int>{} << false << QString();
    QTest::newRow("every") << QList<int>{} << true << "all";
    // Positions count from 0, so {2, 0} is March and January; the text comes out in calendar order
    // whatever the order given.
    QTest::newRow("march then january, calendar order") << QList<int>{2, 0} << false << "January,March,";
    QTest::newRow("june july lower case") << QList<int>{5, 6} << false << "june,july,";
    QTest::newRow("all twelve is not all")
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << false
        << "January,February,March,April,May,june,july,August,September,October,November,December,";
    // The single names and "all" do not exclude each other: "all" is appended after them, without
    // a comma.
    QTest::newRow("january with every, all last") << QList<int>{0} << true << "January,all";
}

void tst_ScheduleStrings::month() {
    QFETCH(QList<int>, months);
    QFETCH(bool, every);
    QFETCH(QString, expected);
    // Starts with all flags false. The indices in the rows must stay within 0 to 11, because
    // std::array does not check them in operator[].
    std::array<bool, 12> t{};
    for (int i : months)
        t[std::size_t(i)] = true;
    QCOMPARE(ScheduleStrings::month(t, every), expected);
}

// Position 0 is Monday. As with months, a full set is spelt out and only the separate flag gives
// "all".
void tst_ScheduleStrings::day_data() {
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<bool>("every");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing is empty") << QList<int>{} << false << QString();
    QTest::newRow("every") << QList<int>{} << true << "all";
    QTest::newRow("friday lower case") << QList<int>{4} << false << "friday,";
    QTest::newRow("wednesday and thursday spelt right") << QList<int>{3, 2} << false << "Wednesday,Thursday,";
    QTest::newRow("whole week is not all") << QList<int>{0, 1, 2, 3, 4, 5, 6} << false
                                           << "Monday,Tuesday,Wednesday,Thursday,friday,Saturday,Sunday,";
}

void tst_ScheduleStrings::day() {
    QFETCH(QList<int>, days);
    QFETCH(bool, every);
    QFETCH(QString, expected);
    std::array<bool, 7> t{};
    for (int i : days)
        t[std::size_t(i)] = true;
    QCOMPARE(ScheduleStrings::day(t, every), expected);
}

// The longest interval wins: 12 hours, then 6, then 3, then every hour. With 6 and 3 both set the
// text is "0,6,12,18,".
void tst_ScheduleStrings::hour_data() {
    QTest::addColumn<bool>("t12H");
    QTest::addColumn<bool>("t6H");
    QTest::addColumn<bool>("t3H");
    QTest::addColumn<bool>("every");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("onceADay");
    QTest::newRow("12 hours wins over every hour") << true << false << false << true << "0,12," << false;
    QTest::newRow("12 wins over 6 and 3") << true << true << true << false << "0,12," << false;
    QTest::newRow("6 hours") << false << true << true << false << "0,6,12,18," << false;
    QTest::newRow("3 hours") << false << false << true << true << "0,3,6,9,12,15,18,21," << false;
    QTest::newRow("every hour") << false << false << false << true << "all" << false;
    // "0," also stands for midnight inside the longer lists, so onceADay is what tells the caller
    // that nothing was ticked.
    QTest::newRow("nothing: once a day") << false << false << false << false << "0," << true;
}

void tst_ScheduleStrings::hour() {
    QFETCH(bool, t12H);
    QFETCH(bool, t6H);
    QFETCH(bool, t3H);
    QFETCH(bool, every);
    // The flags are passed by position and are all bool, so a swapped pair would compile and
    // quietly test another case.
    const auto result = ScheduleStrings::hour({t12H, t6H, t3H, every});
    QTEST(result.text, "expected");
    QTEST(result.onceADay, "onceADay");
}

void tst_ScheduleStrings::minute_data() {
    // t30I, t15I, t3H, t6H, t12H, t5I, everyMinute
    QTest::addColumn<QList<int>>("on");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("ticksEveryHour");
    // 30 minutes wins over 15, and the next row puts 15 ahead of the hour intervals and 5 minutes.
    QTest::newRow("30 before 15") << QList<int>{0, 1} << "30,0," << true;
    QTest::newRow("15 before hours and 5") << QList<int>{1, 2, 5} << "15,30,45,0," << true;
    // An hour interval beats 5 minutes and gives "0,", so the schedule runs on the full hour and
    // not twelve times within it.
    QTest::newRow("3 hours over 5 min") << QList<int>{2, 5} << "0," << true;
    QTest::newRow("6 hours") << QList<int>{3} << "0," << true;
    QTest::newRow("12 hours") << QList<int>{4} << "0," << true;
    QTest::newRow("5 min") << QList<int>{5} << kFive << true;
    QTest::newRow("every minute keeps every hour") << QList<int>{6} << "all" << false;
    // Same text as for an hour interval, but ticksEveryHour is false, so the two cases stay
    // distinguishable.
    QTest::newRow("nothing keeps every hour") << QList<int>{} << "0," << false;
}

// Expands the listed positions into seven flags, in the order noted at the table, and checks both
// the text and ticksEveryHour.
void tst_ScheduleStrings::minute() {
    QFETCH(QList<int>, on);
    std::array<bool, 7> t{};
    for (int i : on)
        t[std::size_t(i)] = true;
    const auto result = ScheduleStrings::minute({t[0], t[1], t[2], t[3], t[4], t[5], t[6]});
    QTEST(result.text, "expected");
    QTEST(result.ticksEveryHour, "ticksEveryHour");
}

// Plain text functions need no GUI, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_ScheduleStrings)
#include "tst_ScheduleStrings.moc"
