/*
 * Checks how AlertRow::compose turns one AlertInput into a row of the alert table. The same filled
 * input from sample() goes through compose with different pairs of family and kind, and
 * composesEveryWriter() walks the columns of schema::alertTable() to see that each holds its
 * expected text or stays unset. The two tests after it cover what that table leaves out: optional
 * values, a raised SQL_Push flag and empty texts. The rows are read straight from the AlertRow,
 * without storing them.
 */
#include "common/Schema.h"
#include "editors/AlertRow.h"

#include <QtTest>

using namespace kv;

using Columns = QMap<QString, QString>;
// The data table carries both types inside QVariant, so addColumn and QFETCH need them declared as
// metatypes.
Q_DECLARE_METATYPE(AlertFamily)
Q_DECLARE_METATYPE(Kind)

namespace {

// Fills the mail, script and log fields alike, so a column that does not belong to the chosen pair
// would show up as set. The resource is "res" for every kind and lands in a different column each
// time, such as Service, counter or Port. sqlPush and optional keep their defaults.
AlertInput sample(AlertFamily family, Kind kind) {
    AlertInput in;
    in.family = family;
    in.kind = kind;
    in.domain = "CORP";
    in.server = "srv01";
    in.resource = "res";
    in.rule = ">";
    in.alarmValue = "90";
    in.gateway = "smtp.example.com";
    in.sender = "from@example.com";
    in.recipient = "to@example.com";
    in.script = "sub\\run.bat";
    in.subject = "subj";
    in.status = "Running";
    in.smtpControl = "0";
    in.month = "all";
    // The trailing commas and mixed case are deliberate input: the expected columns repeat these
    // lists character for character, so compose must not tidy them.
    in.day = "Monday,friday,";
    in.hour = "0,6,12,18,";
    in.minute = "30,0,";
    return in;
}

} // namespace

class tst_AlertRow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once
    // per data row.
    void composesEveryWriter_data();
    void composesEveryWriter();
    void optionalValuesAndFlag();
    void emptyTextsAreStoredNotNull();
};

// Each expected map names just the columns that depend on family and kind. A text column found
// neither here nor in the common map must be unset, so a forgotten entry fails the test instead of
// passing unnoticed.
void tst_AlertRow::composesEveryWriter_data() {
    QTest::addColumn<AlertFamily>("family");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Columns>("expected"); // besides the columns every row has
    const Columns mail{{"modeALERT", "SMTP"},
                       {"ServerSMTP", "smtp.example.com"},
                       {"EmailSender", "from@example.com"},
                       {"EmailRcpt", "to@example.com"},
                       {"SMTPControl", "0"}};
    // A script row reuses the mail columns: EmailRcpt holds the script path, while ServerSMTP and
    // EmailSender hold fixed texts instead of the input's gateway and sender. SMTPControl is not
    // listed, so it must stay unset although the input has "0".
    const Columns script{{"modeALERT", "SCRIPT"},
                         {"ServerSMTP", "Local"},
                         {"EmailSender", "Kestrova Service Account"},
                         {"EmailRcpt", "sub\\run.bat"}};
    const Columns log{
        {"modeALERT", "LOG"}, {"ServerSMTP", "Local"}, {"EmailSender", "Kestrova Service Account"}};
    // Takes base by value, so the shared maps stay unchanged between rows. insert() replaces an
    // existing key, so an entry in more wins over base.
    auto with = [](Columns base, const Columns& more) {
        for (auto it = more.begin(); it != more.end(); ++it)
            base.insert(it.key(), it.value());
        return base;
    };
    const Columns service{{"SystemControl", "SystemService"}, {"Service", "res"}, {"Status", "Running"}};
    const Columns perfmon{
        {"SystemControl", "PerfCounter"}, {"counter", "res"}, {"Rule", ">"}, {"PerfValue", "90"}};
    // For a socket the server text appears twice, in Socket here and in server among the common
    // columns, and the resource becomes the port.
    const Columns socket{
        {"SystemControl", "SystemWinsock"}, {"Socket", "srv01"}, {"Port", "res"}, {"Status", "Running"}};
    const Columns share{{"SystemControl", "SystemShare"}, {"Share", "res"}, {"Status", "Running"}};
    const Columns printer{{"SystemControl", "SystemPrinter"}, {"Printer", "res"}, {"Status", "Running"}};
    const Columns process{{"SystemControl", "SystemProcess"}, {"Process", "res"}, {"Status", "Running"}};

    using F = AlertFamily;
    using K = Kind;
    QTest::newRow("service mail") << F::Mail << K::Service << with(mail, service);
    QTest::newRow("perfmon mail") << F::Mail << K::Perfmon << with(mail, perfmon);
    QTest::newRow("socket mail") << F::Mail << K::Socket << with(mail, socket);
    QTest::newRow("share mail") << F::Mail << K::Share << with(mail, share);
    QTest::newRow("printer mail") << F::Mail << K::Printer << with(mail, printer);
    QTest::newRow("process mail") << F::Mail << K::Process << with(mail, process);
    QTest::newRow("service script") << F::Script << K::Service << with(script, service);
    QTest::newRow("perfmon script") << F::Script << K::Perfmon << with(script, perfmon);
    QTest::newRow("socket script") << F::Script << K::Socket << with(script, socket);
    QTest::newRow("share script") << F::Script << K::Share << with(script, share);
    QTest::newRow("process script") << F::Script << K::Process << with(script, process);
    QTest::newRow("service log") << F::Log << K::Service
                                 << with(with(log, service), {{"EmailRcpt", "ServiceLog"}});
    QTest::newRow("perfmon log") << F::Log << K::Perfmon
                                 << with(with(log, perfmon), {{"EmailRcpt", "PerfmonLog"}});
    QTest::newRow("socket log") << F::Log << K::Socket
                                << with(with(log, socket), {{"EmailRcpt", "SocketLog"}});
    QTest::newRow("share log") << F::Log << K::Share << with(with(log, share), {{"EmailRcpt", "ShareLog"}});
    QTest::newRow("printer log") << F::Log << K::Printer
                                 << with(with(log, printer), {{"EmailRcpt", "PrinterLog"}});
    QTest::newRow("process log") << F::Log << K::Process
                                 << with(with(log, process), {{"EmailRcpt", "ProcessLog"}});
    // A scheduled action keeps its script path in Program, so EmailRcpt must be unset here, and
    // the sender is "None" rather than the service account. The resource "res" appears in no
    // column.
    QTest::newRow("scheduled script")
        << F::Script << K::Action
        << Columns{{"modeALERT", "SCRIPT"}, {"SystemControl", "SystemAction"}, {"ServerSMTP", "Local"},
                   {"EmailSender", "None"}, {"Program", "sub\\run.bat"},       {"Status", "Running"}};
}

void tst_AlertRow::composesEveryWriter() {
    QFETCH(AlertFamily, family);
    QFETCH(Kind, kind);
    QFETCH(Columns, expected);
    // sample() gives neither a year nor a date, yet both columns must read "all". Customer to Site
    // read "None" because it gives no optional values either.
    const Columns common{{"domains", "CORP"},    {"server", "srv01"},       {"Year", "all"},
                         {"Month", "all"},       {"Day", "Monday,friday,"}, {"Date", "all"},
                         {"Hour", "0,6,12,18,"}, {"Minute", "30,0,"},       {"Subject", "subj"},
                         {"Customer", "None"},   {"Manager", "None"},       {"Severity", "None"},
                         {"Dashboard", "None"},  {"Site", "None"}};
    for (auto it = common.begin(); it != common.end(); ++it)
        expected.insert(it.key(), it.value());

    const AlertRow row = AlertRow::compose(sample(family, kind));
    // Walking the schema rather than the expected map also catches columns that were set by
    // mistake. SQL_Push is left to the numeric check after the loop.
    for (const QString& column : schema::alertTable().columnNames()) {
        if (column == QLatin1String("SQL_Push"))
            continue;
        const QVariant v = row.value(column);
        if (expected.contains(column)) {
            // Checked before the text so that an unset column fails under its own name.
            QVERIFY2(row.isSet(column), qPrintable(column));
            QCOMPARE(v.toString(), expected.value(column));
        } else {
            QVERIFY2(!row.isSet(column), qPrintable(column + " is set to " + v.toString()));
        }
    }
    QCOMPARE(row.value("SQL_Push").toInt(), 0);
    // The row holds one value per schema column, counting the unset ones.
    QCOMPARE(row.values().size(), schema::alertTable().columns.size());
}

void tst_AlertRow::optionalValuesAndFlag() {
    AlertInput in = sample(AlertFamily::Log, Kind::Share);
    // The five entries go in order to Customer, Manager, Severity, Dashboard and Site. Just the
    // empty third one becomes "None"; blanks are neither trimmed nor taken as empty, so " Acme "
    // and "  " come through as they are.
    in.optional = {" Acme ", "None", "", "  ", "North"};
    in.sqlPush = true;
    in.month = "January,February,March,April,May,june,july,August,September,October,November,December,";
    const AlertRow row = AlertRow::compose(in);
    QCOMPARE(row.value("Customer").toString(), QString(" Acme "));
    QCOMPARE(row.value("Manager").toString(), QString("None"));
    QCOMPARE(row.value("Severity").toString(), QString("None"));
    QCOMPARE(row.value("Dashboard").toString(), QString("  "));
    QCOMPARE(row.value("Site").toString(), QString("North"));
    QCOMPARE(row.value("SQL_Push").toInt(), 1);
    // The twelve names with their commas make 86 characters, so the full list must arrive uncut.
    QCOMPARE(row.value("Month").toString().size(), 86);
}

void tst_AlertRow::emptyTextsAreStoredNotNull() {
    AlertInput in; // everything empty: the row still carries its columns, as empty texts
    in.family = AlertFamily::Mail;
    in.kind = Kind::Service;
    const AlertRow row = AlertRow::compose(in);
    for (const char* column : {"domains", "server", "Service", "Month", "Subject", "EmailSender", "Status"}) {
        QVERIFY2(row.isSet(column), column);
        // A null QString compares equal to an empty one, so the comparison below could not tell
        // them apart without this check.
        QVERIFY2(!row.value(column).toString().isNull(), column);
        QCOMPARE(row.value(column).toString(), QString());
    }
}

// Runs on a QCoreApplication, so no display is needed. The .moc include has to follow because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_AlertRow)
#include "tst_AlertRow.moc"
