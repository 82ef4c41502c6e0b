#include "platform/CupsPrinters.h"
#include "platform/LocalManagement.h"
#include "platform/LocalProcesses.h"
#include "platform/PrinterUi.h"
#include "platform/SambaShares.h"

#include <QDir>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <unistd.h>

using namespace kv;
using namespace kv::platform;

namespace {

// Answers each tool from a table of canned results and keeps every call as "program arg|arg|...".
struct CannedTools {
    QHash<QString, ToolResult> answers; // by "program first-argument"
    QStringList calls;

    ToolRun runner() {
        return [this](const QString& program, const QStringList& arguments, int) {
            calls << program + QLatin1Char(' ') + arguments.join(QLatin1Char('|'));
            const QString key =
                program + QLatin1Char(' ') + arguments.value(0) +
                (program == QLatin1String("net") ? QLatin1Char(' ') + arguments.value(1) : QString());
            return answers.value(key, missing());
        };
    }
    static ToolResult missing() {
        ToolResult r;
        r.outcome = ToolResult::NotInstalled;
        return r;
    }
    static ToolResult finished(int code, const QByteArray& output = {}, const QByteArray& errors = {}) {
        ToolResult r;
        r.outcome = ToolResult::Finished;
        r.exitCode = code;
        r.output = output;
        r.errors = errors;
        return r;
    }
};

const QByteArray kLpstatP = "printer HP4050 is idle.  enabled since Thu 31 Dec 2026 04:00:00 AM UTC\n"
                            "printer Lab now printing Lab-12.  enabled since Thu 31 Dec 2026\n"
                            "printer Old disabled since Thu 31 Dec 2026 -\n"
                            "\treason unknown\n";
const QByteArray kLpstatV = "device for HP4050: socket://10.0.0.5:9100\n"
                            "device for Lab: ipp://lab.example/ipp/print\n";
const QByteArray kUsershares =
    "[data]\npath=/srv/data\ncomment=Team data, old\nusershare_acl=Everyone:R,\n"
    "guest_ok=n\n\n[admin$]\npath=/srv/admin\ncomment=\nusershare_acl=Everyone:F,\n"
    "guest_ok=n\n";

} // namespace

Q_DECLARE_METATYPE(kv::platform::ToolResult)

class tst_ManagedTools final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printersFromLpstat();
    void pauseAndResumeQueues();
    void sharesFromNetUsershare();
    void createShare_data();
    void createShare();
    void deleteShare();
    void commandLines_data();
    void commandLines();
    void statAndDates();

    // A real child: started from a typed line, found in the listing with its details, ended, gone.
    void startFindAndEndAProcess();
    void printerInterfaceOfThisMachine();
};

void tst_ManagedTools::printersFromLpstat() {
    CannedTools tools;
    tools.answers.insert("lpstat -p", CannedTools::finished(0, kLpstatP));
    tools.answers.insert("lpstat -v", CannedTools::finished(0, kLpstatV));
    ObjectSet set;
    QString error;
    QVERIFY(CupsPrinters(tools.runner()).list(&set, &error));
    QCOMPARE(tools.calls, (QStringList{"lpstat -p", "lpstat -v"}));
    QCOMPARE(set.Count(), 3);
    const ManagedObject hp = *set.items.at(0);
    QCOMPARE(hp.property("Caption").toString(), QStringLiteral("HP4050"));
    QCOMPARE(hp.property("PortName").toString(), QStringLiteral("socket://10.0.0.5:9100"));
    QCOMPARE(hp.property("DetectedErrorState").toInt(), 2);
    QCOMPARE(hp.property("Status").toString(), QStringLiteral("OK"));
    QVERIFY(hp.property("ServerName").isNull());
    QCOMPARE(hp.property("PrinterStatus").toInt(), 3);
    QCOMPARE(set.items.at(1)->property("PrinterStatus").toInt(), 4);
    QCOMPARE(set.items.at(2)->property("PrinterStatus").toInt(), 6);
    QVERIFY(set.items.at(2)->property("PortName").isNull()); // no device line

    // no CUPS, or no scheduler answering: nothing to list, no error; a missing CUPS is named
    for (const ToolResult& answer :
         {CannedTools::missing(), CannedTools::finished(1, {}, "lpstat: Scheduler is not running.\n")}) {
        tools.answers.insert("lpstat -p", answer);
        QVERIFY(CupsPrinters(tools.runner()).list(&set, &error));
        QCOMPARE(set.Count(), 0);
        QCOMPARE(set.missingText("SRV1"),
                 answer.outcome == ToolResult::NotInstalled
                     ? QStringLiteral("CUPS is not installed on SRV1 (lpstat not found)")
                     : QString());
    }
}

void tst_ManagedTools::pauseAndResumeQueues() {
    CannedTools tools;
    tools.answers.insert("cupsdisable HP 4050", CannedTools::finished(0));
    CupsPrinters cups(tools.runner());
    QCOMPARE(cups.setEnabled(QStringLiteral("HP 4050"), false), 0);
    QCOMPARE(tools.calls, QStringList{"cupsdisable HP 4050"});
    QCOMPARE(cups.setEnabled(QStringLiteral("Lab"), true), 2); // the tool is not there
    QCOMPARE(tools.calls.last(), QStringLiteral("cupsenable Lab"));
    tools.calls.clear();
    QCOMPARE(cups.setEnabled(QStringLiteral("-E"), true), 2); // would be an option
    QVERIFY(tools.calls.isEmpty());
}

void tst_ManagedTools::sharesFromNetUsershare() {
    CannedTools tools;
    tools.answers.insert("net usershare info", CannedTools::finished(0, kUsershares));
    ObjectSet set;
    QString error;
    SambaShares samba(tools.runner());
    QVERIFY(samba.list(&set, &error));
    QCOMPARE(tools.calls, QStringList{"net usershare|info"});
    QCOMPARE(set.Count(), 2);
    QCOMPARE(set.items.at(0)->properties, (QVariantMap{{"Name", "data"},
                                                       {"Description", "Team data, old"},
                                                       {"Path", "/srv/data"},
                                                       {"Type", qlonglong(0)}}));
    QCOMPARE(set.items.at(1)->property("Type").toLongLong(), 2147483648LL);
    ManagedObject found;
    QVERIFY(samba.find(QStringLiteral("ADMIN$"), &found, &error));
    QVERIFY(!samba.find(QStringLiteral("none"), &found, &error));
    QCOMPARE(error, QLatin1String(errors::kNotFound));

    tools.answers.insert("net usershare info", CannedTools::missing());
    QVERIFY(samba.list(&set, &error));
    QCOMPARE(set.Count(), 0);
    QCOMPARE(set.missingText("SRV1"), QStringLiteral("Samba is not installed on SRV1 (net not found)"));
}

void tst_ManagedTools::createShare_data() {
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<ToolResult>("add");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("ran");
    const QString dir = QDir::tempPath();
    const ToolResult done = CannedTools::finished(0);
    QTest::newRow("done") << QVariantList{dir, "Pub", 0, {}, "x", {}, {}} << done << 0 << true;
    QTest::newRow("no type value") << QVariantList{dir, "Pub", {}, {}, "x", {}, {}} << done << 21 << false;
    QTest::newRow("printer type") << QVariantList{dir, "Pub", 1, {}, "x", {}, {}} << done << 10 << false;
    QTest::newRow("no such path") << QVariantList{"/no/such/dir", "Pub", 0, {}, "x", {}, {}} << done << 24
                                  << false;
    QTest::newRow("shared already") << QVariantList{dir, "DATA", 0, {}, "x", {}, {}} << done << 22 << false;
    QTest::newRow("an option for a name")
        << QVariantList{dir, "-x", 0, {}, "x", {}, {}} << done << 9 << false;
    QTest::newRow("name refused") << QVariantList{dir, "a/b", 0, {}, "x", {}, {}}
                                  << CannedTools::finished(
                                         255, {},
                                         "net usershare add: share name a/b is not a valid share name\n")
                                  << 9 << true;
    QTest::newRow("rights") << QVariantList{dir, "Pub", 0, {}, "x", {}, {}}
                            << CannedTools::finished(
                                   255, {}, "net usershare add: cannot share path as we are restricted\n")
                            << 2 << true;
    QTest::newRow("other") << QVariantList{dir, "Pub", 0, {}, "x", {}, {}} << CannedTools::finished(255) << 8
                           << true;
    QTest::newRow("no net") << QVariantList{dir, "Pub", 0, {}, "x", {}, {}} << CannedTools::missing() << 8
                            << true;
}

void tst_ManagedTools::createShare() {
    QFETCH(QVariantList, arguments);
    QFETCH(ToolResult, add);
    CannedTools tools;
    tools.answers.insert("net usershare info", CannedTools::finished(0, kUsershares));
    tools.answers.insert("net usershare add", add);
    QTEST(SambaShares(tools.runner()).create(arguments), "result");
    const QString call = QStringLiteral("net usershare|add|%1|%2|x|S-1-1-0:R|guest_ok=n")
                             .arg(arguments.at(1).toString(), arguments.at(0).toString());
    QFETCH(bool, ran);
    QCOMPARE(tools.calls.contains(call), ran);
}

void tst_ManagedTools::deleteShare() {
    CannedTools tools;
    tools.answers.insert("net usershare delete", CannedTools::finished(0));
    SambaShares samba(tools.runner());
    QCOMPARE(samba.remove(QStringLiteral("data")), 0);
    QCOMPARE(tools.calls, QStringList{"net usershare|delete|data"});
    tools.answers.insert("net usershare delete",
                         CannedTools::finished(255, {}, "net usershare delete: Permission denied\n"));
    QCOMPARE(samba.remove(QStringLiteral("data")), 2);
    tools.answers.insert("net usershare delete", CannedTools::finished(255));
    QCOMPARE(samba.remove(QStringLiteral("data")), 8);
}

void tst_ManagedTools::commandLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("program alone") << "sleep" << true << QStringList{"sleep"};
    QTest::newRow("arguments") << "  sleep   30 " << true << QStringList{"sleep", "30"};
    QTest::newRow("quoted blanks") << "\"/opt/My App/run\" -f \"a b\"" << true
                                   << QStringList{"/opt/My App/run", "-f", "a b"};
    QTest::newRow("empty quoted argument") << "echo \"\"" << true << QStringList{"echo", ""};
    QTest::newRow("empty") << "   " << false << QStringList{};
    QTest::newRow("open quote") << "sleep \"30" << false << QStringList{};
    QTest::newRow("no shell") << "sleep 1; rm -rf x" << true << QStringList{"sleep", "1;", "rm", "-rf", "x"};
}

void tst_ManagedTools::commandLines() {
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QString program;
    QStringList arguments;
    QTEST(processes::splitCommandLine(line, &program, &arguments), "ok");
    if (!words.isEmpty())
        QCOMPARE(QStringList{program} + arguments, words);
}

void tst_ManagedTools::statAndDates() {
    const processes::Stat stat = processes::parseStat(
        "4242 (a (b) c) S 1 4242 4242 0 -1 4194560 100 0 0 0 725 2 0 0 20 0 1 0 9000 1000 200 0");
    QVERIFY(stat.ok);
    QCOMPARE(stat.state, 'S');
    QCOMPARE(stat.utime, 725);
    QCOMPARE(stat.stime, 2);
    QCOMPARE(stat.starttime, 9000);
    QVERIFY(!processes::parseStat("4242 no parenthesis").ok);
    // a figure out of range is unknown, the line still read
    const processes::Stat huge = processes::parseStat(
        "1 (x) S 1 1 1 0 -1 0 0 0 0 0 99999999999999999999 -5 0 0 20 0 1 0 9000 1000 200 0");
    QVERIFY(huge.ok);
    QCOMPARE(huge.utime, -1);
    QCOMPARE(huge.stime, -1);
    QCOMPARE(processes::hundredNanoseconds(725, 100), QVariant(qlonglong(72'500'000)));
    QVERIFY(processes::hundredNanoseconds(922337203685477580LL, 100).isNull());
    QVERIFY(processes::hundredNanoseconds(-1, 100).isNull());
    QCOMPARE(processes::bytes(2, 1024), QVariant(qlonglong(2048)));
    QVERIFY(processes::bytes(9007199254740993LL, 1024).isNull());
    QVERIFY(processes::creationDate(1798675200, 922337203685477580LL, 100).isNull());
    QVERIFY(processes::creationDate(0, 10, 100).isNull());
    QCOMPARE(processes::creationDate(1417768207, 12, 100).toString().left(18),
             processes::cimDateTime(QDateTime::fromMSecsSinceEpoch(1417768207120LL)).left(18));
    const QDateTime when(QDate(2014, 12, 5), QTime(9, 30, 7, 125), QTimeZone(3600));
    QCOMPARE(processes::cimDateTime(when), QStringLiteral("20141205093007.125000+060"));
    QCOMPARE(processes::cimDateTime(QDateTime(QDate(2014, 12, 5), QTime(9, 30, 7), QTimeZone(-5 * 3600))),
             QStringLiteral("20141205093007.000000-300"));
}

void tst_ManagedTools::startFindAndEndAProcess() {
    QString error;
    auto services = locator().ConnectServer(connectRequest(QStringLiteral("localhost")), &error);
    QVERIFY(services);
    ManagedObject processClass;
    QVERIFY(services->Get(QStringLiteral("Win32_Process"), &processClass, &error));
    int result = -1;
    QVariantMap out;
    QVERIFY(services->ExecMethodOut(processClass, QStringLiteral("Create"), {"sleep 30", {}, {}, 0}, &result,
                                    &out, &error));
    QCOMPARE(result, 0);
    const qlonglong id = out.value("ProcessId").toLongLong();
    QVERIFY(id > 0);

    const auto find = [&]() -> std::optional<ManagedObject> {
        ObjectSet set;
        if (!services->InstancesOf(QStringLiteral("Win32_Process"), &set, &error))
            return std::nullopt;
        for (const auto& item : std::as_const(set.items))
            if (item && item->property("ProcessId").toLongLong() == id)
                return item;
        return std::nullopt;
    };
    const std::optional<ManagedObject> sleeper = find();
    QVERIFY(sleeper);
    QCOMPARE(sleeper->property("Name").toString(), QStringLiteral("sleep"));
    QVERIFY(sleeper->property("ExecutablePath").toString().endsWith(QLatin1String("/sleep")));
    QVERIFY(sleeper->property("CreationDate").toString().contains(QLatin1Char('.')));
    QVERIFY(sleeper->property("WorkingSetSize").toLongLong() > 0);
    QVERIFY(sleeper->property("HandleCount").isValid());

    ManagedObject instance;
    QVERIFY(services->Get(objectPath("Win32_Process", "Handle", QString::number(id)), &instance, &error));
    QVERIFY(services->ExecMethodOut(instance, QStringLiteral("GetOwner"), {}, &result, &out, &error));
    QCOMPARE(result, 0);
    QVERIFY(!out.value("User").toString().isEmpty());
    QCOMPARE(out.value("Domain").toString(), QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0));

    QVERIFY(services->ExecMethod(instance, QStringLiteral("Terminate"), {}, &result, &error));
    QCOMPARE(result, 0);
    QVERIFY(!find());
    QVERIFY(!services->Get(objectPath("Win32_Process", "Handle", QString::number(id)), &instance, &error));
    QVERIFY(!services->Get(QStringLiteral("Win32_Process.Handle=\"1 or 2\""), &instance, &error));

    // a line that starts nothing
    QTemporaryDir dir;
    const QString plainFile = dir.filePath(QStringLiteral("notes"));
    QFile file(plainFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    for (const auto& [line, code] :
         {std::pair{QStringLiteral("no-such-program-kv"), 9}, std::pair{QStringLiteral("sleep \"1"), 21},
          std::pair{QString(), 21}, std::pair{plainFile, 2}}) {
        QVERIFY(
            services->ExecMethodOut(processClass, QStringLiteral("Create"), {line}, &result, &out, &error));
        QCOMPARE(result, code);
    }
}

void tst_ManagedTools::printerInterfaceOfThisMachine() {
    LocalPrinterUi printers;
    QCOMPARE(
        printers.run(PrinterOperation::Pause, QStringLiteral("\\\\SRV01\\HP"), QStringLiteral("Pause"), {})
            .code,
        -2147023174);
    const PrinterUiResult page =
        printers.run(PrinterOperation::PrinterProperties, QStringLiteral("\\\\localhost\\HP 4050"), {}, {});
    QCOMPARE(page.code, 0);
    QCOMPARE(page.page, QStringLiteral("/printers/HP 4050"));
    QCOMPARE(page.host, QString());
    // another machine's pages are its own printing pages
    for (const PrinterOperation operation :
         {PrinterOperation::PrinterProperties, PrinterOperation::PrinterSetting}) {
        const PrinterUiResult there = printers.run(operation, QStringLiteral("\\\\SRV01\\HP"), {}, {});
        QCOMPARE(there.code, 0);
        QCOMPARE(there.page, QStringLiteral("/printers/HP"));
        QCOMPARE(there.host, QStringLiteral("SRV01"));
    }
    QCOMPARE(printers.run(PrinterOperation::ServerProperties, QStringLiteral("\\\\SRV01"), {}, {}).host,
             QStringLiteral("SRV01"));
    QCOMPARE(printers.run(PrinterOperation::ServerProperties, QStringLiteral("\\\\."), {}, {}).page,
             QStringLiteral("/admin"));
    QCOMPARE(
        printers
            .run(PrinterOperation::Resume, QStringLiteral("\\\\localhost\\-E"), QStringLiteral("Resume"), {})
            .code,
        2);
}

QTEST_GUILESS_MAIN(tst_ManagedTools)
#include "tst_ManagedTools.moc"
