#include "platform/LocalManagement.h"
#include "platform/LocalServiceControl.h"
#include "platform/SystemdServiceManager.h"
#include "platform/ToolRunner.h"

#include <QPointer>
#include <QTest>

using namespace kv;
using namespace kv::platform;

Q_DECLARE_METATYPE(kv::platform::ToolResult::Outcome)

namespace {

ToolResult finished(int exitCode, const QByteArray& output = {}) {
    ToolResult r;
    r.outcome = ToolResult::Finished;
    r.exitCode = exitCode;
    r.output = output;
    return r;
}

const QByteArray kUnits =
    "cron.service      loaded active       running Regular background program processing\n"
    "starting.service  loaded activating   start   Coming up\n"
    "stopping.service  loaded deactivating stop    Going down\n"
    "reload.service    loaded reloading    reload  Reloading\n"
    "dead.service      loaded failed       failed  A failed one\n";
const QByteArray kFiles = "cron.service enabled enabled\n"
                          "spare.service disabled enabled\n";

// systemctl answered from the two listings above, every call counted.
struct Listings {
    int calls = 0;
    bool fail = false;
    ToolRun runner() {
        return [this](const QString&, const QStringList& arguments, int) {
            ++calls;
            if (fail)
                return finished(1);
            return finished(0, arguments.contains(QStringLiteral("list-units")) ? kUnits : kFiles);
        };
    }
};

} // namespace

class tst_LocalServiceControl final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enumeratesInTwoSteps_data();
    void enumeratesInTwoSteps();
    void aFailingListingGivesItsCode();
    void servicesByName_data();
    void servicesByName();
    void serviceToolArguments_data();
    void serviceToolArguments();
    void anotherMachineIsRefused();

    // The runner that does not wait: the outcome comes later through the event loop.
    void startedTools_data();
    void startedTools();
    void aToolOutlivesItsCaller();
};

void tst_LocalServiceControl::enumeratesInTwoSteps_data() {
    QTest::addColumn<quint32>("state");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("all") << scm::kAll
                         << QStringList{"cron", "starting", "stopping", "reload", "dead", "spare"};
    QTest::newRow("active: running, reloading, activating, deactivating")
        << scm::kActive << QStringList{"cron", "starting", "stopping", "reload"};
}

void tst_LocalServiceControl::enumeratesInTwoSteps() {
    QFETCH(quint32, state);
    Listings tools;
    SystemdServiceManager manager(SystemdServices(tools.runner(), true));
    const ServiceEnumeration probe = manager.EnumServicesStatus(scm::kWin32Services, state, 0);
    QVERIFY(!probe.succeeded);
    QCOMPARE(probe.lastError, scm::kMoreData);
    QVERIFY(probe.bytesNeeded > 0);
    const ServiceEnumeration small =
        manager.EnumServicesStatus(scm::kWin32Services, state, probe.bytesNeeded - 1);
    QCOMPARE(small.lastError, scm::kMoreData);
    const ServiceEnumeration read = manager.EnumServicesStatus(scm::kWin32Services, state, probe.bytesNeeded);
    QVERIFY(read.succeeded);
    QTEST(read.names, "names");
    QCOMPARE(tools.calls, 2); // one listing (units and unit files) serves every step
}

void tst_LocalServiceControl::aFailingListingGivesItsCode() {
    Listings tools;
    tools.fail = true;
    SystemdServiceManager manager(SystemdServices(tools.runner(), true));
    const ServiceEnumeration probe = manager.EnumServicesStatus(scm::kWin32Services, scm::kAll, 0);
    QVERIFY(!probe.succeeded);
    QCOMPARE(probe.lastError, scm::kGenFailure);
}

void tst_LocalServiceControl::servicesByName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("displayName");
    QTest::newRow("running") << "cron" << true << int(scm::Running)
                             << "Regular background program processing";
    QTest::newRow("reloading counts as running") << "reload" << true << int(scm::Running) << "Reloading";
    QTest::newRow("activating") << "starting" << true << int(scm::StartPending) << "Coming up";
    QTest::newRow("deactivating") << "stopping" << true << int(scm::StopPending) << "Going down";
    QTest::newRow("failed is stopped") << "dead" << true << int(scm::Stopped) << "A failed one";
    QTest::newRow("a unit file only") << "spare" << true << int(scm::Stopped) << "spare";
    QTest::newRow("unknown") << "nothere" << false << 0 << "";
    QTest::newRow("no unit name") << "cron/../x" << false << 0 << "";
}

void tst_LocalServiceControl::servicesByName() {
    QFETCH(QString, name);
    QFETCH(bool, opens);
    Listings tools;
    SystemdServiceManager manager(SystemdServices(tools.runner(), true));
    const std::unique_ptr<ServiceHandle> service = manager.OpenService(name, scm::kGenericRead);
    QCOMPARE(bool(service), opens);
    if (!service)
        return;
    int state = 0;
    QVERIFY(service->QueryServiceStatus(&state));
    QTEST(state, "state");
    QString displayName;
    QVERIFY(service->QueryServiceConfig(&displayName));
    QTEST(displayName, "displayName");
}

void tst_LocalServiceControl::serviceToolArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("systemctl"); // empty: refused
    QTest::newRow("stop on the local computer")
        << QStringList{"\\\\localhost", "stop", "cron"}
        << QStringList{"--no-ask-password", "stop", "--", "cron.service"};
    QTest::newRow("start, no server") << QStringList{"\\\\", "start", "cron"}
                                      << QStringList{"--no-ask-password", "start", "--", "cron.service"};
    QTest::newRow("another machine") << QStringList{"\\\\SRV01", "stop", "cron"} << QStringList{};
    QTest::newRow("another verb") << QStringList{"\\\\.", "mask", "cron"} << QStringList{};
    QTest::newRow("a quote") << QStringList{"\\\\.", "stop", "cr\"on"} << QStringList{};
    QTest::newRow("a slash") << QStringList{"\\\\.", "stop", "../cron"} << QStringList{};
    QTest::newRow("an option") << QStringList{"\\\\.", "stop", "-H"} << QStringList{};
    QTest::newRow("empty") << QStringList{"\\\\.", "stop", ""} << QStringList{};
}

void tst_LocalServiceControl::serviceToolArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, systemctl);
    QStringList out;
    QCOMPARE(localServiceToolArguments(arguments, &out), !systemctl.isEmpty());
    if (!systemctl.isEmpty())
        QCOMPARE(out, systemctl);
}

void tst_LocalServiceControl::anotherMachineIsRefused() {
    LocalLocator locator;
    quint32 lastError = 0;
    QVERIFY(!locator.OpenSCManager(QStringLiteral("SRV01"), scm::kConnect, &lastError));
    QCOMPARE(lastError, scm::kUnavailable);
    QObject context;
    ToolResult result;
    bool called = false;
    locator.StartServiceTool({"\\\\SRV01", "stop", "cron"}, &context, [&](const ToolResult& r) {
        result = r;
        called = true;
    });
    QVERIFY(!called); // never while the caller is still in the call
    QTRY_VERIFY(called);
    QCOMPARE(result.outcome, ToolResult::FailedToStart);
}

void tst_LocalServiceControl::startedTools_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<ToolResult::Outcome>("outcome");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("done") << "sh" << QStringList{"-c", "echo out; exit 0"} << 30000 << ToolResult::Finished
                          << 0 << QByteArray("out\n");
    QTest::newRow("failed") << "sh" << QStringList{"-c", "exit 3"} << 30000 << ToolResult::Finished << 3
                            << QByteArray();
    QTest::newRow("killed at its time-out")
        << "sleep" << QStringList{"30"} << 200 << ToolResult::TimedOut << -1 << QByteArray();
    QTest::newRow("not installed") << "kv-no-such-tool" << QStringList{} << 30000 << ToolResult::NotInstalled
                                   << -1 << QByteArray();
}

void tst_LocalServiceControl::startedTools() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, timeoutMs);
    QObject context;
    std::optional<ToolResult> result;
    ToolRunner::start(program, arguments, timeoutMs, &context, [&](const ToolResult& r) { result = r; });
    QVERIFY(!result);
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000);
    QTEST(result->outcome, "outcome");
    QTEST(result->exitCode, "exitCode");
    QTEST(result->output, "output");
}

void tst_LocalServiceControl::aToolOutlivesItsCaller() {
    bool called = false;
    auto* context = new QObject;
    ToolRunner::start(QStringLiteral("sh"), {"-c", "sleep 0.2"}, 30000, context,
                      [&](const ToolResult&) { called = true; });
    delete context;
    QTest::qWait(600); // the tool ends meanwhile and deletes itself; nobody is told
    QVERIFY(!called);
}

QTEST_MAIN(tst_LocalServiceControl)
#include "tst_LocalServiceControl.moc"
