#include "common/DateTimeText.h"

#include <QTest>

using namespace kv;

class tst_DateTimeText final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortDateFullYearThenTime_data();
    void shortDateFullYearThenTime();
    void afternoonIsTwentyFourHour();
    void defaultIsTheCurrentLocale();
};

void tst_DateTimeText::shortDateFullYearThenTime_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // the short formats of en_US and de_DE write two year digits: the text has four
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "3/4/2026 07:08:09";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "04.03.2026 07:08:09";
    // "d MMM yyyy" would be three blank-separated fields in a line: numbers only
    QTest::newRow("C") << QLocale::c() << "2026-03-04 07:08:09";
}

void tst_DateTimeText::shortDateFullYearThenTime() {
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(GeneralDateTimeText(QDateTime(QDate(2026, 3, 4), QTime(7, 8, 9)), locale), expected);
}

void tst_DateTimeText::afternoonIsTwentyFourHour() {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(GeneralDateTimeText(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)), us),
             QStringLiteral("12/31/1999 23:59:58"));
}

void tst_DateTimeText::defaultIsTheCurrentLocale() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = GeneralDateTimeText(QDateTime(QDate(2026, 3, 4), QTime(7, 8, 9)));
    QLocale::setDefault(before);
    QCOMPARE(text, QStringLiteral("04.03.2026 07:08:09"));
}

QTEST_GUILESS_MAIN(tst_DateTimeText)
#include "tst_DateTimeText.moc"
