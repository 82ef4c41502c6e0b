#include "admin/PrinterWords.h"
#include "admin/ShareManagerNow.h"
#include "admin/WinMod.h"

#include <QTest>

using namespace kv;

// The value formatting of the process listing and the word tables of the printer and share lists.
class tst_WinMod final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatThousands_data();
    void formatThousands();
    void formatWmiDateTime_data();
    void formatWmiDateTime();
    void splitAndStrip();
    void cpuTime_data();
    void cpuTime();
    void printerWords_data();
    void printerWords();
    void printerCommandLines();
    void shareTypes_data();
    void shareTypes();
};

void tst_WinMod::formatThousands_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("seven") << QVariant(1234567) << "1,234,567";
    QTest::newRow("six") << QVariant(123456) << "123,456";
    QTest::newRow("two") << QVariant(12) << "12";
    QTest::newRow("kilobytes of 1024000 bytes") << QVariant(1024000 / 1024.0) << "1,000";
    QTest::newRow("null") << QVariant() << "";
}

void tst_WinMod::formatThousands() {
    QFETCH(QVariant, value);
    QTEST(WinMod::FormatThousands(value), "text");
}

void tst_WinMod::formatWmiDateTime_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("plus offset") << QVariant("20141205093007.125000+060") << "Friday Dec 5, 2014 at 09:30:07";
    QTest::newRow("minus offset, not applied")
        << QVariant("20261226235801.000000-300") << "Saturday Dec 26, 2026 at 23:58:01";
    QTest::newRow("no offset") << QVariant("20260101000000.000000") << "Thursday Jan 1, 2026 at 00:00:00";
    QTest::newRow("null") << QVariant() << "Not Available";
    QTest::newRow("no dot: not a date-time") << QVariant("20141205093007") << "";
}

void tst_WinMod::formatWmiDateTime() {
    QFETCH(QVariant, value);
    QTEST(WinMod::FormatWmiDateTime(value, QLocale(QLocale::English, QLocale::UnitedStates)), "text");
}

void tst_WinMod::splitAndStrip() {
    QString date = QStringLiteral("kept"), time = QStringLiteral("kept");
    QCOMPARE(WinMod::SplitWmiDateTime(QStringLiteral("20141205093007.125000-300"), date, time), -300);
    QCOMPARE(date, QStringLiteral("2014-12-05"));
    QCOMPARE(time, QStringLiteral("09:30:07"));
    QString undotted = QStringLiteral("x");
    QCOMPARE(WinMod::SplitWmiDateTime(QStringLiteral("2014"), undotted, undotted), 0);
    QCOMPARE(undotted, QStringLiteral("x"));
    QString text = QStringLiteral("20141205093007.125000+060");
    QCOMPARE(WinMod::StripUtcOffset(text), 60);
    QCOMPARE(text, QStringLiteral("20141205093007.125000"));
    QCOMPARE(WinMod::InsertAt(QStringLiteral("a,b,c"), QStringLiteral("X"), 2, QStringLiteral(",")),
             QStringLiteral("a,bX,c"));
    QCOMPARE(WinMod::ValueOrNotAvailable(QVariant()), QStringLiteral("Not Available"));
}

void tst_WinMod::cpuTime_data() {
    QTest::addColumn<qlonglong>("kernel");
    QTest::addColumn<qlonglong>("user");
    QTest::addColumn<QString>("text");
    QTest::newRow("under a second") << 5000000LL << 4000000LL << "00:00:00";
    QTest::newRow("59 s") << 0LL << 590000000LL << "00:00:59";
    QTest::newRow("3725 s") << 37250000000LL << 0LL << "01:02:05";
    QTest::newRow("kernel and user") << 20000000LL << 17250000000LL << "00:28:47";
    QTest::newRow("100 hours") << 3600000000000LL << 0LL << "100:00:00";
}

void tst_WinMod::cpuTime() {
    QFETCH(qlonglong, kernel);
    QFETCH(qlonglong, user);
    QTEST(WinMod::CpuTime(kernel, user), "text");
}

void tst_WinMod::printerWords_data() {
    QTest::addColumn<QVariant>("error");
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QVariant>("server");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("jammed, unknown status, local")
        << QVariant(8) << QVariant(3) << QVariant("Unknown") << QVariant()
        << QStringList{"Jammed", "Idle", "Unknown", "Local_Printer"}
        << QStringList{"Jammed", "Idle", "Unknow", "Local_Printer"};
    QTest::newRow("no values") << QVariant() << QVariant(0) << QVariant() << QVariant(QString())
                               << QStringList{"No Info", "No Info", "No Info", "Local_Printer"}
                               << QStringList{"No Info", "No Info", "No info", "No info"};
    QTest::newRow("out of the tables, other case")
        << QVariant(12) << QVariant(8) << QVariant("ok") << QVariant("\\\\PS1")
        << QStringList{"No Info", "No Info", "No Info", "\\\\PS1"}
        << QStringList{"No Info", "No Info", "No info", "\\\\PS1"};
    QTest::newRow("ends of the tables")
        << QVariant(11) << QVariant(7) << QVariant("Lost Comm") << QVariant("PS1")
        << QStringList{"Output Bin Full", "Offline", "Lost Comm", "PS1"}
        << QStringList{"Output Bin Full", "Offline", "Lost Comm", "PS1"};
}

void tst_WinMod::printerWords() {
    QFETCH(QVariant, error);
    QFETCH(QVariant, state);
    QFETCH(QVariant, status);
    QFETCH(QVariant, server);
    QFETCH(QStringList, list);
    QFETCH(QStringList, log);
    const QString e = PrinterWords::ErrorStateText(error);
    const QString s = PrinterWords::PrinterStateText(state);
    QCOMPARE(
        (QStringList{e, s, PrinterWords::StatusText(status).list, PrinterWords::ServerNameText(server).list}),
        list);
    QCOMPARE(
        (QStringList{e, s, PrinterWords::StatusText(status).log, PrinterWords::ServerNameText(server).log}),
        log);
}

void tst_WinMod::printerCommandLines() {
    QCOMPARE(PrinterWords::PrinterTarget(QStringLiteral("HP 4050"), QStringLiteral("SRV01")),
             QStringLiteral("\\\\SRV01\\HP 4050"));
    QCOMPARE(PrinterWords::PrinterTarget(QStringLiteral("\\\\PS1\\HP"), QStringLiteral("SRV01")),
             QStringLiteral("\\\\PS1\\HP"));
    QCOMPARE(PrinterWords::CommandLine(QStringLiteral("/Xs"), QStringLiteral("\\\\SRV01\\HP 4050"),
                                       QStringLiteral("Pause")),
             QStringLiteral("rundll32 printui.dll,PrintUIEntry /Xs /n\"\\\\SRV01\\HP 4050\" status Pause"));
    QCOMPARE(PrinterWords::CommandLine(QStringLiteral("/s /t1"), QStringLiteral("\\\\SRV01")),
             QStringLiteral("rundll32 printui.dll,PrintUIEntry /s /t1 /n\"\\\\SRV01\""));
}

void tst_WinMod::shareTypes_data() {
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QString>("word");
    QTest::newRow("disk") << QVariant(0) << "Disk";
    QTest::newRow("printer queue") << QVariant(1) << "Printer Queue";
    QTest::newRow("IPC") << QVariant(3) << "IPC";
    QTest::newRow("hidden disk, unsigned") << QVariant(2147483648LL) << "Hidden Disk";
    QTest::newRow("hidden disk, signed") << QVariant(int(-2147483647 - 1)) << "Hidden Disk";
    QTest::newRow("hidden printer queue, signed") << QVariant(-2147483647) << "Hidden Printer Queue";
    QTest::newRow("hidden IPC") << QVariant(2147483651LL) << "Hidden IPC";
    QTest::newRow("four") << QVariant(4) << "Unknown";
    QTest::newRow("none") << QVariant() << "Unknown";
}

void tst_WinMod::shareTypes() {
    QFETCH(QVariant, type);
    QTEST(ShareTypeText(type), "word");
}

QTEST_MAIN(tst_WinMod)
#include "tst_WinMod.moc"
