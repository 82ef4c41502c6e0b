/*
 * Checks how stored schedule columns are turned into the text a user reads. words_data supplies
 * one row per stored value, and words runs once for each row, picks the ScheduleWords function by
 * column name and compares the result exactly. A list that matches a known pattern as a whole
 * becomes a phrase, and other text comes back as stored. Null strings have a test of their own,
 * since the data rows hold none.
 */
#include "catalogue/ScheduleWords.h"

#include <QtTest>

using namespace kv;

class tst_ScheduleWords final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void words_data();
    void words();
    void nullTextReadsAsEmpty();
};

void tst_ScheduleWords::words_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("month all") << "Month"
                               << "all"
                               << "Every month";
    QTest::newRow("month empty") << "Month"
                                 << ""
                                 << "Every month";
    QTest::newRow("month list as stored") << "Month"
                                          << "January,March,"
                                          << "January,March,";
    // Matching is case-sensitive: "all" becomes "Every month", but "All" passes through like any
    // list of months.
    QTest::newRow("month case counts") << "Month"
                                       << "All"
                                       << "All";
    QTest::newRow("day all") << "Day"
                             << "all"
                             << "Every day";
    QTest::newRow("day empty") << "Day"
                               << ""
                               << "Every day";
    QTest::newRow("day list as stored") << "Day"
                                        << "Monday,friday,"
                                        << "Monday,friday,";
    QTest::newRow("hour all") << "Hour"
                              << "all"
                              << "Every hour";
    QTest::newRow("hour empty") << "Hour"
                                << ""
                                << "Every hour";
    // The column decides what a lone zero means: "0," is "Once a day" for hours and "None" for
    // minutes.
    QTest::newRow("hour once a day") << "Hour"
                                     << "0,"
                                     << "Once a day";
    QTest::newRow("hour 12") << "Hour"
                             << "0,12,"
                             << "Every 12 hours";
    QTest::newRow("hour 6") << "Hour"
                            << "0,6,12,18,"
                            << "Every 6 hours";
    QTest::newRow("hour 3") << "Hour"
                            << "0,3,6,9,12,15,18,21,"
                            << "Every 3 hours";
    // Only the complete list counts. "0,6,12," is evenly spaced but lacks 18, so it gets no
    // interval phrase.
    QTest::newRow("hour 6 one missing") << "Hour"
                                        << "0,6,12,"
                                        << "0,6,12,";
    // The order counts too: these are the four hours of "0,6,12,18,", but the text begins with 6.
    QTest::newRow("hour 6 other order") << "Hour"
                                        << "6,0,12,18,"
                                        << "6,0,12,18,";
    QTest::newRow("hour fixed time") << "Hour"
                                     << "7"
                                     << "7";
    // Minute lists end with 0, while the hour lists above begin with it.
    QTest::newRow("minute 5") << "Minute"
                              << "5,10,15,20,25,30,35,40,45,50,55,0,"
                              << "Every 5 minutes";
    QTest::newRow("minute 15") << "Minute"
                               << "15,30,45,0,"
                               << "Every 15 minutes";
    QTest::newRow("minute 30") << "Minute"
                               << "30,0,"
                               << "Every 30 minutes";
    QTest::newRow("minute 0 is none") << "Minute"
                                      << "0,"
                                      << "None";
    QTest::newRow("minute fixed time") << "Minute"
                                       << "30"
                                       << "30";
    // Minute has no "Every ..." phrase for "all" or for empty text; both return unchanged, unlike
    // in the other three columns.
    QTest::newRow("minute all as stored") << "Minute"
                                          << "all"
                                          << "all";
    QTest::newRow("minute empty as stored") << "Minute"
                                            << ""
                                            << "";
}

void tst_ScheduleWords::words() {
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QString result;
    // The last branch takes whatever name is left, so a misspelt column in a data row would be
    // tested as Minute.
    if (column == "Month")
        result = ScheduleWords::month(stored);
    else if (column == "Day")
        result = ScheduleWords::day(stored);
    else if (column == "Hour")
        result = ScheduleWords::hour(stored);
    else
        result = ScheduleWords::minute(stored);
    QCOMPARE(result, shown);
}

void tst_ScheduleWords::nullTextReadsAsEmpty() {
    // QString() is null, while the "" of the data rows is empty but not null. Both must give the
    // same phrase.
    QCOMPARE(ScheduleWords::month(QString()), QStringLiteral("Every month"));
    QCOMPARE(ScheduleWords::hour(QString()), QStringLiteral("Every hour"));
}

QTEST_APPLESS_MAIN(tst_ScheduleWords)
#include "tst_ScheduleWords.moc"
