#include "platform/LocalManagement.h"
#include "platform/Management.h"
#include "platform/SystemdServices.h"
#include "tests/support/machine/FakePower.h"

#include <QTest>

using namespace kv;
using namespace kv::platform;

namespace {

// Answers each call with the next canned result and keeps the argument lists.
struct CannedTools {
    ToolRun runner() {
        return [this](const QString& program, const QStringList& arguments, int timeoutMs) {
            calls << (QStringList{program} + arguments).join(QLatin1Char(' '));
            timeouts << timeoutMs;
            if (answers.isEmpty())
                return finished(0);
            return answers.takeFirst();
        };
    }
    static ToolResult finished(int exitCode, const QByteArray& output = {}) {
        ToolResult r;
        r.outcome = ToolResult::Finished;
        r.exitCode = exitCode;
        r.output = output;
        return r;
    }
    static ToolResult timedOut() {
        ToolResult r;
        r.outcome = ToolResult::TimedOut;
        r.error = QLatin1String(errors::kTimedOut);
        return r;
    }
    QList<ToolResult> answers;
    QStringList calls;
    QList<int> timeouts;
};

const QByteArray kUnits =
    "cron.service             loaded    active   running Regular background program processing daemon\n"
    "\xE2\x97\x8F failed.service   loaded    failed   failed  A failed one\n"
    "getty@tty1.service       loaded    active   running Getty on tty1\n"
    "starting.service         loaded    activating start Coming up\n"
    "stopping.service         loaded    deactivating stop Going down\n"
    "reload.service           loaded    reloading reload Reloading\n"
    "odd.service              loaded    maintenance x Odd\n"
    "ssh.socket               loaded    active   listening Not a service\n";
const QByteArray kFiles = "cron.service             enabled         enabled\n"
                          "failed.service           masked          enabled\n"
                          "getty@.service           enabled         enabled\n"
                          "starting.service         enabled-runtime enabled\n"
                          "stopping.service         static          -\n"
                          "reload.service           masked-runtime  -\n"
                          "spare.service            disabled        enabled\n"
                          "gen.service              generated       -\n";

ManagedObject service(const QString& name, const QString& state, const QString& mode) {
    return {QStringLiteral("Win32_Service"),
            {{QStringLiteral("Name"), name},
             {QStringLiteral("State"), state},
             {QStringLiteral("StartMode"), mode}}};
}

} // namespace

class tst_SystemdServices final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listingJoinsUnitsAndUnitFiles();
    void listingFailures_data();
    void listingFailures();
    void getFindsTheUnitOrFails();
    void methods_data();
    void methods();
    void shutdownGoesThroughThePowerSwitch_data();
    void shutdownGoesThroughThePowerSwitch();
    void realSwitchIsInertInTests();
    void objectPathEscapesTheKey_data();
    void objectPathEscapesTheKey();
    void malformedPathsAreRefused_data();
    void malformedPathsAreRefused();
    void errorNumbers_data();
    void errorNumbers();
    void emptyNamespaceIsTheDefault();
};

void tst_SystemdServices::listingJoinsUnitsAndUnitFiles() {
    CannedTools tools;
    tools.answers << CannedTools::finished(0, kUnits) << CannedTools::finished(0, kFiles);
    SystemdServices systemd(tools.runner(), true);
    ObjectSet set;
    QString error;
    QVERIFY2(systemd.list(&set, &error), qPrintable(error));
    QCOMPARE(tools.calls,
             (QStringList{
                 "systemctl --no-ask-password list-units --all --plain --type=service --no-legend --no-pager",
                 "systemctl --no-ask-password list-unit-files --type=service --no-legend --no-pager"}));
    QCOMPARE(tools.timeouts, (QList<int>{10'000, 10'000}));
    QStringList rows;
    for (const auto& item : std::as_const(set.items))
        rows << QStringList{item->property("name").toString(), item->property("DISPLAYNAME").toString(),
                            item->property("State").toString(), item->property("StartMode").toString()}
                    .join(QLatin1Char('|'));
    QCOMPARE(rows,
             (QStringList{"cron|Regular background program processing daemon|Running|Auto",
                          "failed|A failed one|Stopped|Disabled", "getty@tty1|Getty on tty1|Running|Manual",
                          "starting|Coming up|Start Pending|Auto", "stopping|Going down|Stop Pending|Manual",
                          "reload|Reloading|Running|Disabled", "odd|Odd|Unknown|Manual",
                          "spare|spare|Stopped|Manual", "gen|gen|Stopped|Manual"}));
}

void tst_SystemdServices::listingFailures_data() {
    QTest::addColumn<bool>("available");
    QTest::addColumn<QList<ToolResult>>("answers");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("calls");
    QTest::newRow("no systemd") << false << QList<ToolResult>{}
                                << "Service manager not available (systemd is not running)" << 0;
    ToolResult missing;
    missing.outcome = ToolResult::NotInstalled;
    QTest::newRow("no systemctl") << true << QList<ToolResult>{missing}
                                  << "Service manager not available (systemctl not found)" << 1;
    QTest::newRow("timed out") << true << QList<ToolResult>{CannedTools::timedOut()} << "Timed out" << 1;
    QTest::newRow("unit files refused")
        << true << QList<ToolResult>{CannedTools::finished(0, kUnits), CannedTools::finished(1)}
        << "Service manager not available" << 2;
}

void tst_SystemdServices::listingFailures() {
    QFETCH(bool, available);
    QFETCH(QList<ToolResult>, answers);
    QFETCH(QString, error);
    QFETCH(int, calls);
    CannedTools tools;
    tools.answers = answers;
    SystemdServices systemd(tools.runner(), available);
    ObjectSet set;
    QString got;
    QVERIFY(!systemd.list(&set, &got));
    QCOMPARE(got, error);
    QCOMPARE(tools.calls.size(), calls);
}

void tst_SystemdServices::getFindsTheUnitOrFails() {
    CannedTools tools;
    tools.answers << CannedTools::finished(0, kUnits) << CannedTools::finished(0, kFiles)
                  << CannedTools::finished(0, kUnits) << CannedTools::finished(0, kFiles);
    SystemdServices systemd(tools.runner(), true);
    ManagedObject found;
    QString error;
    QVERIFY(systemd.get(QStringLiteral("cron"), &found, &error));
    QCOMPARE(found.property("State").toString(), QStringLiteral("Running"));
    QVERIFY(!systemd.get(QStringLiteral("Cron"), &found, &error));
    QCOMPARE(error, QStringLiteral("Not found"));
    QCOMPARE(errors::number(error), -2147217406);
}

void tst_SystemdServices::methods_data() {
    QTest::addColumn<ManagedObject>("target");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<ToolResult>>("answers");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("calls");
    const QString start = QStringLiteral("systemctl --no-ask-password start -- a.service");
    QTest::newRow("start") << service("a", "Stopped", "Manual") << "StartService"
                           << "" << QList<ToolResult>{} << 0 << QStringList{start};
    QTest::newRow("start running") << service("a", "Running", "Auto") << "StartService"
                                   << "" << QList<ToolResult>{} << 10 << QStringList{};
    QTest::newRow("start masked") << service("a", "Stopped", "Disabled") << "StartService"
                                  << "" << QList<ToolResult>{} << 14 << QStringList{};
    QTest::newRow("start refused") << service("a", "Stopped", "Manual") << "StartService"
                                   << "" << QList<ToolResult>{CannedTools::finished(4)} << 2
                                   << QStringList{start};
    QTest::newRow("start fails") << service("a", "Stopped", "Manual") << "StartService"
                                 << "" << QList<ToolResult>{CannedTools::finished(1)} << 8
                                 << QStringList{start};
    QTest::newRow("start times out") << service("a", "Stopped", "Manual") << "StartService"
                                     << "" << QList<ToolResult>{CannedTools::timedOut()} << 7
                                     << QStringList{start};
    QTest::newRow("stop") << service("a", "Running", "Auto") << "StopService"
                          << "" << QList<ToolResult>{} << 0
                          << QStringList{"systemctl --no-ask-password stop -- a.service"};
    QTest::newRow("stop stopped") << service("a", "Stopped", "Auto") << "StopService"
                                  << "" << QList<ToolResult>{} << 5 << QStringList{};
    QTest::newRow("automatic") << service("a", "Stopped", "Manual") << "ChangeStartMode"
                               << "Automatic" << QList<ToolResult>{} << 0
                               << QStringList{"systemctl --no-ask-password enable -- a.service"};
    QTest::newRow("automatic, masked") << service("a", "Stopped", "Disabled") << "ChangeStartMode"
                                       << "automatic" << QList<ToolResult>{} << 0
                                       << QStringList{"systemctl --no-ask-password unmask -- a.service",
                                                      "systemctl --no-ask-password enable -- a.service"};
    QTest::newRow("manual, masked, unmask refused")
        << service("a", "Stopped", "Disabled") << "ChangeStartMode"
        << "MANUAL" << QList<ToolResult>{CannedTools::finished(4)} << 2
        << QStringList{"systemctl --no-ask-password unmask -- a.service"};
    QTest::newRow("manual") << service("a", "Stopped", "Auto") << "ChangeStartMode"
                            << "manual" << QList<ToolResult>{} << 0
                            << QStringList{"systemctl --no-ask-password disable -- a.service"};
    QTest::newRow("disabled") << service("a", "Running", "Auto") << "ChangeStartMode"
                              << "disabled" << QList<ToolResult>{} << 0
                              << QStringList{"systemctl --no-ask-password mask -- a.service"};
    QTest::newRow("other word") << service("a", "Running", "Auto") << "ChangeStartMode"
                                << "boot" << QList<ToolResult>{} << 21 << QStringList{};
}

void tst_SystemdServices::methods() {
    QFETCH(ManagedObject, target);
    QFETCH(QString, method);
    QFETCH(QString, word);
    QFETCH(QList<ToolResult>, answers);
    QFETCH(int, result);
    QFETCH(QStringList, calls);
    CannedTools tools;
    tools.answers = answers;
    SystemdServices systemd(tools.runner(), true);
    int got = -1;
    QString error;
    QVERIFY(systemd.call(target, method, word.isEmpty() ? QVariantList{} : QVariantList{word}, &got, &error));
    QCOMPARE(got, result);
    QCOMPARE(tools.calls, calls);
    for (int timeout : std::as_const(tools.timeouts))
        QCOMPARE(timeout, 30'000);
}

void tst_SystemdServices::shutdownGoesThroughThePowerSwitch_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("power");
    QTest::newRow("log off") << 0 << 0 << 0 << QStringList{"loginctl --no-ask-password terminate-session 7"};
    QTest::newRow("reboot") << 6 << 0 << 0 << QStringList{"systemctl --no-ask-password reboot"};
    QTest::newRow("power off fails") << 8 << 3 << 3 << QStringList{"systemctl --no-ask-password poweroff"};
    QTest::newRow("other flags") << 2 << 0 << 87 << QStringList{};
}

void tst_SystemdServices::shutdownGoesThroughThePowerSwitch() {
    QFETCH(int, flags);
    QFETCH(int, exitCode);
    QFETCH(int, result);
    QFETCH(QStringList, power);
    test::FakePower fake;
    fake.exitCode = exitCode;
    CannedTools tools;
    tools.answers << CannedTools::finished(0, "7\n");
    SystemdServices systemd(tools.runner(), true);
    QCOMPARE(systemd.shutdown(flags), result);
    QCOMPARE(fake.calls, power);
    if (flags == 0)
        QCOMPARE(tools.calls,
                 QStringList{"loginctl --no-ask-password show-seat seat0 --property=ActiveSession --value"});
}

void tst_SystemdServices::realSwitchIsInertInTests() {
    QVERIFY(qEnvironmentVariableIsSet("KV_NO_MODAL"));
    const ToolResult done = powerSwitch().run(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
    QVERIFY(done.outcome != ToolResult::Finished);
}

void tst_SystemdServices::objectPathEscapesTheKey_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "Spooler"
                           << "Win32_Service.Name=\"Spooler\"";
    QTest::newRow("quote and backslash") << "a\"b\\c"
                                         << "Win32_Service.Name=\"a\\\"b\\\\c\"";
    QTest::newRow("empty") << ""
                           << "Win32_Service.Name=\"\"";
}

void tst_SystemdServices::objectPathEscapesTheKey() {
    QFETCH(QString, value);
    QFETCH(QString, path);
    QCOMPARE(objectPath(QStringLiteral("Win32_Service"), QStringLiteral("Name"), value), path);
    QString className, key, back;
    QVERIFY(parseObjectPath(path, &className, &key, &back));
    QCOMPARE(className, QStringLiteral("Win32_Service"));
    QCOMPARE(key, QStringLiteral("Name"));
    QCOMPARE(back, value);
}

void tst_SystemdServices::malformedPathsAreRefused_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("no quotes") << "Win32_Service.Name=Spooler";
    QTest::newRow("inner quote") << "Win32_Service.Name=\"a\"b\"";
    QTest::newRow("escaped end") << "Win32_Service.Name=\"a\\\"";
    QTest::newRow("no class") << ".Name=\"a\"";
}

void tst_SystemdServices::malformedPathsAreRefused() {
    QFETCH(QString, path);
    QString c, k, v;
    QVERIFY(!parseObjectPath(path, &c, &k, &v));
}

void tst_SystemdServices::errorNumbers_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("number");
    QTest::newRow("unavailable") << "The RPC server is unavailable." << -2147023174;
    QTest::newRow("local credentials") << QString::fromLatin1(errors::kLocalCredentials) << -2147217308;
    QTest::newRow("access denied") << "Access is denied." << -2147024891;
    QTest::newRow("other") << "Timed out" << -2147217407;
}

void tst_SystemdServices::errorNumbers() {
    QFETCH(QString, description);
    QFETCH(int, number);
    QCOMPARE(errors::number(description), number);
}

void tst_SystemdServices::emptyNamespaceIsTheDefault() {
    QVERIFY(requests::isDefaultNamespace(QString()));
    QVERIFY(requests::isDefaultNamespace(QStringLiteral("ROOT\\CIMV2")));
    QVERIFY(!requests::isDefaultNamespace(QStringLiteral("root\\default")));

    ConnectRequest request;
    request.server = QStringLiteral("localhost");
    LocalLocator local;
    QString error;
    const auto services = local.ConnectServer(request, &error);
    QVERIFY2(services, qPrintable(error));
    ObjectSet system;
    QVERIFY(services->ExecQuery(QLatin1String(requests::kOperatingSystem), &system, &error));
    QCOMPARE(system.Count(), 1);
    QCOMPARE(system.items.first()->className, QStringLiteral("Win32_OperatingSystem"));
}

QTEST_GUILESS_MAIN(tst_SystemdServices)
#include "tst_SystemdServices.moc"
