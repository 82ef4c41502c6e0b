/*
 * Tests the local management service, which answers WMI-style requests about this computer, along
 * with the tool runner and the fake used by other tests. A request goes to a locator, which
 * refuses it with an error text or returns services; these fill an `ObjectSet` that is read step
 * by step. The listings are checked against a real child process and against small shell scripts
 * placed on `PATH`. The runner tests cover a tool that is not installed, fails, runs too long,
 * prints too much or is started while the application quits.
 */
#include "platform/LocalComputer.h"
#include "platform/LocalManagement.h"
#include "platform/ToolRunner.h"
#include "tests/support/TestSupport.h"
#include "tests/support/machine/FakeManagement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kv;
using namespace kv::platform;

class tst_LocalManagement final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void localNames_data();
    void localNames();
    void refusals_data();
    void refusals();
    void processesListAChild();
    void unknownRequestsFail();
    void toolRunner();
    // An application that is quitting can serve no wait: the tool is not run and nothing waits.
    void noWaitWhileTheApplicationQuits();
    void aToolThatNeverStopsIsEnded_data();
    void aToolThatNeverStopsIsEnded();
    void printersSharesAndServicesFromTheirTools();
    void fakeMachineRecordsConnects();
};

// The host name is read when the test runs, so the rows hold on whatever computer runs them. Its
// part before the first dot must count as local too; for a name without dots that is the name
// itself.
void tst_LocalManagement::localNames_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("local");
    const QString host = QSysInfo::machineHostName();
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("dot") << QStringLiteral(".") << true;
    QTest::newRow("localhost any case") << QStringLiteral("LocalHost") << true;
    QTest::newRow("host name upper") << host.toUpper() << true;
    QTest::newRow("host up to first dot") << host.section(QLatin1Char('.'), 0, 0) << true;
    // Names are not trimmed: one blank at the end makes it another machine. In the same way one
    // dot is this computer and two are not.
    QTest::newRow("host with a blank") << host + QLatin1Char(' ') << false;
    QTest::newRow("another machine") << QStringLiteral("srv1") << false;
    QTest::newRow("two dots") << QStringLiteral("..") << false;
}

void tst_LocalManagement::localNames() {
    QFETCH(QString, server);
    QFETCH(bool, local);
    QCOMPARE(isLocalComputer(server), local);
}

// Two kinds of refusal: an account given for this computer, and a name that cannot be reached. For
// srv1 the error is the same with and without an account, so credentials are objected to only
// where the server is local.
void tst_LocalManagement::refusals_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");
    QTest::newRow("account locally") << QString() << "DOM\\adm"
                                     << "secret" << errors::kLocalCredentials;
    // A user of a single backslash names neither domain nor account, but it is not empty and so
    // counts as an account. In the next row a password without a user is enough.
    QTest::newRow("lone backslash locally") << "localhost"
                                            << "\\" << QString() << errors::kLocalCredentials;
    QTest::newRow("password alone locally") << "." << QString() << "secret" << errors::kLocalCredentials;
    // every test's ssh stand-in resolves no name
    const QString unresolved = errors::kUnavailable + QStringLiteral(" The name srv1 does not resolve.");
    QTest::newRow("other machine") << "srv1" << QString() << QString() << unresolved;
    QTest::newRow("other machine, account") << "srv1"
                                            << "DOM\\adm"
                                            << "secret" << unresolved;
    // the fake machine's name is this computer's for the locator as for every window
    QTest::newRow("faked host name, account") << "SRV01"
                                              << "DOM\\adm"
                                              << "secret" << errors::kLocalCredentials;
}

void tst_LocalManagement::refusals() {
    QFETCH(QString, server);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, error);
    // The fake has a full name with domain. The row that asks for "SRV01" is matched by the part
    // before the first dot and without regard to case, so it gets the refusal for local accounts.
    const test::FakeMachine machine(QStringLiteral("srv01.corp.example"));
    QString got;
    // Uses the local locator class directly, not the one that `locator()` hands out.
    LocalLocator locator;
    QVERIFY(!locator.ConnectServer(connectRequest(server, user, password), &got));
    QCOMPARE(got, error);
}

void tst_LocalManagement::processesListAChild() {
    // A copy of sleep under a name of our own, so the listing must read its executable's name.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("kvsleeper.exe"));
    // If `sleep` is not found, the source path is empty and the copy fails, which ends the test
    // here and not at a confusing later step.
    QVERIFY(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    QProcess child;
    child.start(program, {QStringLiteral("30")});
    // The process id is known only once the child has started, and the search below compares ids.
    // Thirty seconds is far more than the listing takes.
    QVERIFY(child.waitForStarted());

    QString error;
    auto services = locator().ConnectServer(connectRequest(QString()), &error);
    QVERIFY2(services, qPrintable(error));
    ObjectSet set;
    // The class name is in lower case on purpose; other tests here write it as Win32_Process, and
    // both must work.
    QVERIFY2(services->InstancesOf(QStringLiteral("win32_process"), &set, &error), qPrintable(error));
    bool found = false;
    // Starts below any process id, so the first object passes the order check.
    qlonglong previous = -1;
    for (int i = 0; set.at(i).kind != ObjectSet::Step::End; ++i) {
        const ObjectSet::Step step = set.at(i);
        // A null or failed step before the end fails the test. A loop that ran only while objects
        // came would stop early and hide it.
        QCOMPARE(step.kind, ObjectSet::Step::Object);
        const qlonglong id = step.object.property(QStringLiteral("ProcessId")).toLongLong();
        // Strictly greater, so the check also rules out an id listed twice.
        QVERIFY(id > previous); // in the order of the ids
        previous = id;
        if (id == child.processId()) {
            QCOMPARE(step.object.property(QStringLiteral("Name")).toString(),
                     QStringLiteral("kvsleeper.exe"));
            found = true;
        }
    }
    QVERIFY(found);
    // Ends the child and waits for it, so it no longer runs from the temporary folder when that is
    // removed.
    child.kill();
    child.waitForFinished();
}

void tst_LocalManagement::unknownRequestsFail() {
    QString error;
    auto services = locator().ConnectServer(connectRequest(QStringLiteral(".")), &error);
    QVERIFY(services);
    ObjectSet set;
    // An unknown class gives a different error by each route: inside a query it makes the query
    // invalid, and asked for by name it is an invalid class.
    QVERIFY(!services->ExecQuery(QStringLiteral("Select * From Win32_Nothing"), &set, &error));
    QCOMPARE(error, QLatin1String(errors::kInvalidQuery));
    QVERIFY(!services->InstancesOf(QStringLiteral("Win32_Nothing"), &set, &error));
    QCOMPARE(error, QLatin1String(errors::kInvalidClass));
    ConnectRequest other = connectRequest(QString());
    // Server and account stay acceptable and only the namespace changes, so the refusal can have
    // no other cause.
    other.nameSpace = QStringLiteral("root\\other");
    QVERIFY(!locator().ConnectServer(other, &error));
    QCOMPARE(error, QLatin1String(errors::kInvalidNamespace));
}

void tst_LocalManagement::toolRunner() {
    // A tool that is not there has an outcome of its own, so callers can treat it differently from
    // one that ran and failed.
    ToolResult missing = ToolRunner::run(QStringLiteral("kv-no-such-tool"), {}, 1000);
    QCOMPARE(missing.outcome, ToolResult::NotInstalled);

    // Arguments reach the tool as they are: no shell reads them.
    ToolResult echo =
        ToolRunner::run(QStringLiteral("printf"), {QStringLiteral("%s|"), QStringLiteral("a b;$(x)")}, 5000);
    QVERIFY(echo.succeeded());
    // A shell would have split the text at the blank and the semicolon and replaced `$(x)`. It
    // comes back unchanged as one argument, followed by the bar from the format.
    QCOMPARE(echo.output, QByteArray("a b;$(x)|"));

    ToolResult failing = ToolRunner::run(QStringLiteral("false"), {}, 5000);
    // A nonzero exit code is still a finished run. The outcome tells whether the tool ran to its
    // end; the exit code tells how it ended.
    QCOMPARE(failing.outcome, ToolResult::Finished);
    QCOMPARE(failing.exitCode, 1);

    // The limit of 200 ms is far below the 30 seconds the tool would take, so the outcome has to
    // be a timeout.
    ToolResult slow = ToolRunner::run(QStringLiteral("sleep"), {QStringLiteral("30")}, 200);
    QCOMPARE(slow.outcome, ToolResult::TimedOut);
    QCOMPARE(slow.error, QLatin1String(errors::kTimedOut));
}

void tst_LocalManagement::noWaitWhileTheApplicationQuits() {
    QTemporaryDir dir;
    const QString mark = dir.filePath(QStringLiteral("ran"));
    ToolResult result;
    // The starting values are the opposite of what is expected, so the test fails if the callback
    // below never runs: `paused` must turn false and `ms` must leave -1.
    bool paused = true;
    qint64 ms = -1;
    // A timer of zero fires once `exec()` is running. That matters because `exit()` has an effect
    // only on a running loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
        QCoreApplication::exit(0);
        QElapsedTimer clock;
        clock.start();
        // The first argument after the script becomes `$0`, so the script would create the mark
        // file and then sleep for 5 seconds. A run that had started would show in the file or in
        // the time taken.
        result = ToolRunner::run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("touch \"$0\"; sleep 5"), mark},
                                 10'000);
        paused = ToolRunner::pause(2000);
        ms = clock.elapsed();
    });
    QCoreApplication::exec();
    QCOMPARE(result.outcome, ToolResult::FailedToStart);
    QCOMPARE(result.error, QStringLiteral("sh was not run: the application is ending"));
    QVERIFY(!paused);
    // Below the 2 seconds of the pause and the 5 of the script, so neither of them was waited for.
    QVERIFY2(ms >= 0 && ms < 1000, qPrintable(QString::number(ms)));
    QVERIFY(!QFile::exists(mark));
    // once the application's loop has ended, a wait can be served again
    QVERIFY(ToolRunner::run(QStringLiteral("true"), {}, 5000).succeeded());
}

// `exec` replaces the shell, so `yes` itself is the process to be ended. In the last row one `yes`
// floods standard error from the background while another floods standard output.
void tst_LocalManagement::aToolThatNeverStopsIsEnded_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("waited");
    QTest::newRow("standard output") << "exec yes" << true;
    QTest::newRow("standard error") << "exec yes >&2" << true;
    QTest::newRow("both, started") << "yes >&2 & exec yes" << false;
}

void tst_LocalManagement::aToolThatNeverStopsIsEnded() {
    QFETCH(QString, script);
    QFETCH(bool, waited);
    ToolResult result;
    if (waited) {
        // The time limit is generous, so that the limit on output is what ends the tool and not
        // the clock.
        result = ToolRunner::run(QStringLiteral("sh"), {QStringLiteral("-c"), script}, 60'000);
    } else {
        bool done = false;
        QObject context;
        ToolRunner::start(QStringLiteral("sh"), {QStringLiteral("-c"), script}, 60'000, &context,
                          [&](const ToolResult& r) {
                              result = r;
                              done = true;
                          });
        // `start` comes back before the tool has ended. This macro keeps handling events, without
        // which the callback could not set `done`.
        QTRY_VERIFY_WITH_TIMEOUT(done, 60'000);
    }
    QCOMPARE(result.outcome, ToolResult::TooMuchOutput);
    QCOMPARE(result.error, QStringLiteral("sh printed more than 16 MiB and was ended"));
    // What was gathered up to the limit is dropped, so a caller cannot take a cut-off output for a
    // whole one.
    QVERIFY(result.output.isEmpty() && result.errors.isEmpty());
}

namespace {

// The interpreter is given by its full path because `PATH` will hold nothing but this folder. For
// the same reason the scripts keep to commands built into the shell, such as `printf`, `echo` and
// `[`.
void writeTool(const QTemporaryDir& dir, const QString& name, const QByteArray& script) {
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + script);
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
}

// Stops at the first step that is not an object, so a null or failed step shows up as a list that
// is too short.
QStringList names(const ObjectSet& set, const QString& property) {
    QStringList list;
    for (int i = 0; set.at(i).kind == ObjectSet::Step::Object; ++i)
        list << set.at(i).object.property(property).toString();
    return list;
}

} // namespace

// Printers and shares come from the tools on PATH; a missing or failing tool lists nothing.
void tst_LocalManagement::printersSharesAndServicesFromTheirTools() {
    QTemporaryDir dir;
    // Kept so that the real tools can be found again once the scripts are done with.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit()); // none of the tools
    QString error;
    auto services = locator().ConnectServer(connectRequest(QStringLiteral("localhost")), &error);
    QVERIFY(services);
    ObjectSet set;
    // A tool that is not installed is no error: the request succeeds and the set is empty.
    QVERIFY(services->InstancesOf(QStringLiteral("Win32_Printer"), &set, &error));
    QCOMPARE(set.Count(), 0);
    QVERIFY(services->ExecQuery(QLatin1String(requests::kShares), &set, &error));
    QCOMPARE(set.Count(), 0);

    // Answers only when called with `-p`. A disabled printer is listed like an idle one, and the
    // indented reason line below it must not be taken for a third printer.
    writeTool(dir, "lpstat",
              "[ \"$1\" = -p ] && printf 'printer Lab_Printer is idle.  enabled since Thu\\n"
              "printer HP-1 disabled since Thu -\\n\\treason unknown\\n'\n");
    // Share names are the section headings in brackets. "public" has no path line and is still
    // listed.
    writeTool(dir, "net",
              "[ \"$1 $2\" = 'usershare info' ] && printf '[data]\\npath=/srv/data\\n\\n[public]\\n'\n");
    QVERIFY(services->InstancesOf(QStringLiteral("Win32_Printer"), &set, &error));
    QCOMPARE(names(set, "Caption"), (QStringList{"Lab_Printer", "HP-1"}));
    // Written in lower case and with two blanks before `from`: the query is recognised by its
    // content and not by its exact spelling.
    QVERIFY(services->ExecQuery(QStringLiteral("select name,description,path,type  from win32_share"), &set,
                                &error));
    QCOMPARE(names(set, "Name"), (QStringList{"data", "public"}));

    writeTool(dir, "lpstat", "echo 'lpstat: No destinations added.' >&2; exit 1\n");
    QVERIFY(services->InstancesOf(QStringLiteral("Win32_Printer"), &set, &error));
    QCOMPARE(set.Count(), 0);
    qputenv("PATH", path);

    // This folder exists only where systemd is the running service manager. Where it is, the
    // outcome depends on the computer's own services, so nothing is checked.
    if (!QFileInfo::exists(QStringLiteral("/run/systemd/system"))) {
        QVERIFY(!services->ExecQuery(QLatin1String(requests::kServices), &set, &error));
        QCOMPARE(error, QLatin1String(errors::kNoServiceManager) + " (systemd is not running)");
    }
}

void tst_LocalManagement::fakeMachineRecordsConnects() {
    test::FakeManagement fake;
    // "SRV1" and "srv1" are the same machine to the fake, so the settings below add to the one
    // created here.
    fake.machine(QStringLiteral("SRV1")).processes = {QStringLiteral("a.exe"), QStringLiteral("b")};
    // Positions in the listing, counted from 0: "a.exe" comes at 0, a null item at 1, and at 2,
    // just past the two processes, the step fails instead of ending the set.
    fake.machine(QStringLiteral("srv1")).nullItemAt = 1;
    fake.machine(QStringLiteral("srv1")).failAt = 2;
    fake.machine(QStringLiteral("srv2")).accessDenied = true;

    QString error;
    auto services = locator().ConnectServer(connectRequest(QStringLiteral("srv1"), "DOM\\adm", "pw"), &error);
    QVERIFY(services);
    // The levels are set after the connect, yet they are read back from the record of that
    // connect, so the fake keeps the record up to date.
    services->setImpersonationLevel(3);
    services->setAuthenticationLevel(0);
    ObjectSet set;
    QVERIFY(services->InstancesOf(QStringLiteral("Win32_Process"), &set, &error));
    QCOMPARE(set.at(0).object.property(QStringLiteral("Name")).toString(), QStringLiteral("a.exe"));
    QCOMPARE(set.at(1).kind, ObjectSet::Step::Null);
    QCOMPARE(set.at(2).kind, ObjectSet::Step::Failed);

    QVERIFY(!locator().ConnectServer(connectRequest(QStringLiteral("srv2")), &error));
    QCOMPARE(error, QLatin1String(errors::kAccessDenied));
    // "nowhere" was never set up on the fake, which makes it unavailable, unlike srv2, which
    // exists and denies access.
    QVERIFY(!locator().ConnectServer(connectRequest(QStringLiteral("nowhere")), &error));
    QCOMPARE(error, QLatin1String(errors::kUnavailable));

    // Refused connects are recorded too, in the order they were made: srv1, srv2, nowhere.
    QCOMPARE(fake.connects().size(), 3);
    const auto& first = fake.connects().at(0);
    QCOMPARE(first.request.user, QStringLiteral("DOM\\adm"));
    QCOMPARE(first.request.password, QStringLiteral("pw"));
    QCOMPARE(first.impersonationLevel, 3);
    QCOMPARE(first.authenticationLevel, 0);
    QVERIFY(first.succeeded);
    QVERIFY(!fake.connects().at(1).succeeded);
    // Connecting is not a request. The one entry is the listing asked of srv1.
    QCOMPARE(fake.requests(), QStringList{QStringLiteral("InstancesOf Win32_Process")});
}

// A core application is enough here: it gives the timers, processes and event loops these tests
// rely on, without a display.
QTEST_GUILESS_MAIN(tst_LocalManagement)
#include "tst_LocalManagement.moc"
