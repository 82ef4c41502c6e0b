/*
 * Checks that management requests for another computer run the same command line tools there
 * through ssh, over one master connection that ends with its owner. Most tests use FakeSsh, which
 * gives prepared tool answers and records the calls with their arguments, environment and
 * password; it is made before the connection is opened. The tests named realServer go through a
 * real ssh to PrivateSshd and are skipped when it reports that it cannot run. Both groups also
 * check that passwords, control sockets and their folders do not stay behind.
 */
#include "platform/LocalManagement.h"
#include "platform/LocalProcesses.h"
#include "platform/PrinterUi.h"
#include "platform/RemoteManagement.h"
#include "platform/Signals.h"
#include "platform/SshTransport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/machine/FakeSsh.h"
#include "tests/support/machine/PrivateSshd.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <csignal>
#include <thread>

using namespace kv;
using namespace kv::platform;

namespace {

// The options of every call but the account's connect, up to ControlPath.
const QStringList kBatchOptions{
    "-o", "BatchMode=yes",         "-o", "ConnectTimeout=10",     "-o", "StrictHostKeyChecking=yes",
    "-o", "ServerAliveInterval=5", "-o", "ServerAliveCountMax=3", "-o", "ControlMaster=auto"};

// Opens the services of a server the way a caller would. A null result means failure, with the
// reason in error. Without a user the connection runs in batch mode and cannot prompt; with one,
// the password goes through askpass.
std::unique_ptr<Services> connectTo(const QString& server, QString* error, const QString& user = {},
                                    const QString& password = {}) {
    return locator().ConnectServer(connectRequest(server, user, password), error);
}

// Finds the value of a "Name=value" entry, in ssh's arguments as well as in an environment list.
// The '=' is part of the match, so SSH_ASKPASS does not pick up SSH_ASKPASS_REQUIRE. The first
// match counts, and a missing name gives the same empty string as an empty value.
QString option(const QStringList& arguments, const QString& name) {
    for (const QString& a : arguments)
        if (a.startsWith(name + QLatin1Char('=')))
            return a.mid(name.size() + 1);
    return {};
}

// What follows "--" is the host and then, if there is one, the remote command as a single string.
// Without "--", indexOf gives -1 and the whole list comes back, so a comparison with the tail
// fails visibly.
QStringList remoteTail(const QStringList& arguments) {
    return arguments.mid(arguments.indexOf(QStringLiteral("--")) + 1);
}

} // namespace

class tst_SshTransport final : public test::AskpassTestCase {
    Q_OBJECT
private Q_SLOTS:
    void listingsRunTheSameToolsThere_data();
    void listingsRunTheSameToolsThere();
    void oddArgumentsReachTheToolWhole_data();
    void oddArgumentsReachTheToolWhole();
    void oneMasterConnectionEndedWithTheServices();
    void accountPasswordGoesThroughAskpassOnly();
    void wrongPasswordIsAskedOnce();
    void connectFailures_data();
    void connectFailures();
    void refusedServerNamesRunNoSsh_data();
    void refusedServerNamesRunNoSsh();
    void remoteToolOutcomes();
    void toolsInOneCommandComeBackApart();
    void remoteServiceStartAndPower();
    void sharesAndPrinterStatesThere();
    void signalEndsMastersAndFolders_data();
    void signalEndsMastersAndFolders();
    // a real sshd of the test's own, the console's real ssh
    void realServerListsAndCallsOverOneMaster();
    void realServerKeepsOddArgumentsWhole();
    void realServerRefusesAnUnknownHostKey();
    void realServerTakesThePasswordThroughAskpassOnly();
    void realServerAsksAWrongPasswordOnce();
};

void tst_SshTransport::sharesAndPrinterStatesThere() {
    test::FakeSsh ssh;
    QString error;
    auto services = connectTo(QStringLiteral("srv1"), &error);
    QVERIFY(services);
    ManagedObject shareClass;
    // Create belongs to the share class and not to one share, so the class object itself is
    // fetched and called.
    QVERIFY(services->Get(QStringLiteral("Win32_Share"), &shareClass, &error));
    // the path is tested there (the fake's "there" is this machine's file system)
    const QVariantList made{QVariant(ssh.folder()), QStringLiteral("team"), 0, QVariant(),
                            QStringLiteral("Team's data")};
    const QVariantList missing{QVariant(ssh.folder() + QStringLiteral("/none")), QStringLiteral("team"), 0,
                               QVariant(), QString()};
    int result = -1;
    // A folder that does not exist is an answer and not a failed call: ExecMethod returns true and
    // the refusal arrives as 24 in result.
    QVERIFY(services->ExecMethod(shareClass, QStringLiteral("Create"), missing, &result, &error));
    QCOMPARE(result, 24);
    QVERIFY(services->ExecMethod(shareClass, QStringLiteral("Create"), made, &result, &error));
    QCOMPARE(result, 0);
    // Create takes the folder first and the name second, while "net usershare add" wants the name
    // first. The comment keeps its apostrophe and its blank through the remote shell.
    QCOMPARE(ssh.runs().last(), (QStringList{"net", "usershare", "add", "team", ssh.folder(), "Team's data",
                                             "S-1-1-0:R", "guest_ok=n"}));

    // pause and resume ride the caller's own connection, and fail without one
    QCOMPARE(printerUi()
                 .run(PrinterOperation::Pause, QStringLiteral("\\\\SRV1\\Lab 2"), QStringLiteral("pause"),
                      services->runner())
                 .code,
             0);
    // The server part of "\\SRV1\Lab 2" is taken off, and the printer's name arrives as one
    // argument in spite of its blank.
    QCOMPARE(ssh.runs().last().value(0), QStringLiteral("cupsdisable"));
    QCOMPARE(ssh.runs().last().last(), QStringLiteral("Lab 2"));
    // its property pages are its own printing pages
    const PrinterUiResult page =
        printerUi().run(PrinterOperation::PrinterProperties, QStringLiteral("\\\\srv1\\Lab 2"), {}, {});
    // No runner is handed in here, and the properties still succeed: the result is a host and a
    // page to open.
    QCOMPARE(page.code, 0);
    QCOMPARE(page.host + page.page, QStringLiteral("srv1/printers/Lab 2"));
    // The services are dropped before the runs are counted, so the equal count at the end proves
    // that Resume without a runner ran no tool. It fails with the number that an unreachable
    // server gives.
    services.reset();
    const int runs = int(ssh.runs().size());
    QCOMPARE(
        printerUi()
            .run(PrinterOperation::Resume, QStringLiteral("\\\\srv1\\Lab 2"), QStringLiteral("Resume"), {})
            .code,
        -2147023174);
    QCOMPARE(ssh.runs().size(), runs);
}

void tst_SshTransport::listingsRunTheSameToolsThere_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QList<QStringList>>("runs");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("channels"); // the runs of each remote command in turn
    const QStringList tail{"--type=service", "--no-legend", "--no-pager"};
    // The service list needs both tools: list-units tells what is loaded and list-unit-files what
    // is installed. They go out as one remote command, hence the single channel of two runs.
    QTest::newRow("services")
        << QString::fromLatin1(requests::kServices)
        << QList<QStringList>{QStringList{"systemctl", "--no-ask-password", "list-units", "--all",
                                          "--plain"} +
                                  tail,
                              QStringList{"systemctl", "--no-ask-password", "list-unit-files"} + tail}
        << QStringList{"cron", "ssh"} << QList<int>{2};
    // Here the two lpstat runs go out separately, as two channels of one run each.
    QTest::newRow("printers") << QString::fromLatin1(requests::kPrinterClass)
                              << QList<QStringList>{{"lpstat", "-p"}, {"lpstat", "-v"}}
                              << QStringList{"Office_2F", "pdf"} << QList<int>{1, 1};
    QTest::newRow("shares") << QString::fromLatin1(requests::kShares)
                            << QList<QStringList>{{"net", "usershare", "info"}}
                            << QStringList{"public", "scans"} << QList<int>{1};
}

void tst_SshTransport::listingsRunTheSameToolsThere() {
    QFETCH(QString, request);
    QFETCH(QList<QStringList>, runs);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, channels);
    test::FakeSsh ssh;
    // systemctl puts the mark U+25CF before a failed unit. It has to be taken off before the line
    // is split into columns, or the second service would not come out as "ssh".
    ssh.answer("systemctl_list-units",
               "cron.service loaded active running Regular jobs\n"
               "\u25CF ssh.service loaded failed failed OpenBSD Secure Shell server\n");
    ssh.answer("systemctl_list-unit-files", "cron.service enabled enabled\nssh.service disabled enabled\n");
    ssh.answer("lpstat_-p", "printer Office_2F is idle.  enabled since Thu 31 Dec 2026\n"
                            "printer pdf disabled since Thu 31 Dec 2026 -\n");
    ssh.answer("net", "[public]\npath=/srv/public\ncomment=\n\n[scans]\npath=/srv/scans\ncomment=\n");

    QString error;
    auto services = connectTo(QStringLiteral("srv1"), &error);
    QVERIFY2(services, qPrintable(error));
    ObjectSet set;
    // A request that begins with Win32_ is a class name for InstancesOf; others are query texts.
    const bool ok = request.startsWith(QLatin1String("Win32_")) ? services->InstancesOf(request, &set, &error)
                                                                : services->ExecQuery(request, &set, &error);
    QVERIFY2(ok, qPrintable(error));
    QStringList got;
    for (const auto& item : std::as_const(set.items))
        got << item->property(QStringLiteral("Name")).toString();
    QCOMPARE(got, names);

    // the tools there got exactly the local argument lists, with LC_ALL=C through env
    QList<QStringList> expected;
    for (const QStringList& run : runs)
        expected << run;
    QList<QStringList> seen;
    for (const QStringList& run : ssh.runs())
        seen << run;
    // Compares order as well as content, so an extra run or a swapped pair of tools fails here.
    QCOMPARE(seen, expected);

    const QList<test::FakeSsh::Call> calls = ssh.calls();
    // One call more than there are channels: the first one opens the master and carries no tool.
    QCOMPARE(calls.size(), 1 + channels.size());
    for (const test::FakeSsh::Call& call : calls) {
        QCOMPARE(call.arguments.mid(0, kBatchOptions.size()), kBatchOptions);
        QCOMPARE(option(call.arguments, "ControlPersist"), QStringLiteral("60"));
        // Neither way of accepting an unknown host key unasked may appear in any call, the opening
        // one included.
        QVERIFY(!call.arguments.join(' ').contains(QLatin1String("accept-new")));
        QVERIFY(!call.arguments.contains(QLatin1String("StrictHostKeyChecking=no")));
        QVERIFY(!call.arguments.contains(QLatin1String("-l")));
    }
    QCOMPARE(remoteTail(calls.first().arguments), QStringList{"srv1"});
    // With -N ssh runs no remote command, and the tail above accordingly holds the host alone.
    QVERIFY(calls.first().arguments.contains("-N"));
    // a listing of two tools sends them as one remote command, each as it would go alone
    int run = 0;
    // Goes through the remote commands in order, while run counts on across them through the
    // expected tools. For the printers that is run 0 in the first command and run 1 in the second;
    // for the services both are looked for in the one command.
    for (int c = 0; c < channels.size(); ++c) {
        const QStringList tail = remoteTail(calls.at(c + 1).arguments);
        QCOMPARE(tail.size(), 2);
        QCOMPARE(tail.first(), QStringLiteral("srv1"));
        qsizetype from = 0;
        for (int k = 0; k < channels.at(c); ++k, ++run) {
            // Each word is quoted singly and "env LC_ALL=C" goes in front, which keeps the tools'
            // output untranslated whatever the remote account's language is.
            QStringList command{"'env'", "'LC_ALL=C'"};
            for (const QString& word : runs.at(run))
                command << QLatin1Char('\'') + word + QLatin1Char('\'');
            const QString one = command.join(' ');
            if (channels.at(c) == 1) {
                // A tool alone in its command must make up the whole text, with nothing before or
                // after it.
                QCOMPARE(tail.last(), one);
                continue;
            }
            const qsizetype at = tail.last().indexOf(one, from);
            // Searching from the end of the previous match enforces the order of the tools. A
            // missing tool gives -1, which is below from, and the first one has to start at 0.
            QVERIFY2(at >= from && (k > 0 || at == 0), qPrintable(tail.last()));
            from = at + one.size();
        }
    }
    // Every expected run has been matched to a channel, so the two lists of the row agree.
    QCOMPARE(run, runs.size());
}

// ssh joins the words of a remote command with blanks and gives the text to the login shell there,
// which would split, expand or run these arguments if they were not quoted.
void tst_SshTransport::oddArgumentsReachTheToolWhole_data() {
    QTest::addColumn<QString>("argument");
    QTest::newRow("blanks") << "Print Spooler  x";
    QTest::newRow("quotes") << "it's \"quoted\" ''";
    // If the shell there acted on any of the redirection or substitution, /tmp/kv-owned would
    // appear; the test checks that it does not.
    QTest::newRow("command chars") << "a;b && c | d > /tmp/kv-owned $(touch /tmp/kv-owned) `id` $HOME *";
    QTest::newRow("newline") << "first\nsecond";
    QTest::newRow("backslashes") << "C:\\share\\ \\'";
    // An empty argument disappears from a command line unless it is written as a pair of quotes,
    // which would leave the tool one argument short.
    QTest::newRow("empty") << "";
    QTest::newRow("option-like") << "--now -rf";
}

void tst_SshTransport::oddArgumentsReachTheToolWhole() {
    QFETCH(QString, argument);
    test::FakeSsh ssh;
    SshTransport transport(QStringLiteral("srv1"), {}, false);
    QString error;
    QVERIFY2(transport.open({}, &error), qPrintable(error));
    const ToolResult done = transport.run(QStringLiteral("systemctl"),
                                          {QStringLiteral("start"), QStringLiteral("--"), argument}, 5000);
    QVERIFY(done.succeeded());
    QCOMPARE(ssh.runs().size(), 1);
    QCOMPARE(ssh.runs().first(), (QStringList{"systemctl", "start", "--", argument}));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/kv-owned")));
    // Inside single quotes a quote cannot be escaped, so the text is closed, an escaped quote is
    // added and the text is opened again: a'b becomes 'a' then \' then 'b'.
    QCOMPARE(SshTransport::quoted(QStringLiteral("a'b")), QStringLiteral("'a'\\''b'"));
}

void tst_SshTransport::oneMasterConnectionEndedWithTheServices() {
    test::FakeSsh ssh;
    QString error;
    auto services = connectTo(QStringLiteral("srv1"), &error);
    QVERIFY2(services, qPrintable(error));
    QVERIFY(ssh.masterOpen());
    ObjectSet set;
    QVERIFY(services->InstancesOf(QStringLiteral("Win32_Printer"), &set, &error));
    QVERIFY(services->ExecQuery(QLatin1String(requests::kShares), &set, &error));
    // Destroying the services is what ends the master; there is no separate call for it.
    services.reset();
    QVERIFY(!ssh.masterOpen());
    QCOMPARE(ssh.directRequests(), 0);

    const QList<test::FakeSsh::Call> calls = ssh.calls();
    QCOMPARE(calls.size(), 5); // open, the printers (two runs), the shares, exit
    const QString path = option(calls.first().arguments, "ControlPath");
    QVERIFY(path.endsWith(QLatin1String("/%C")));
    // ssh itself replaces %C by a hash of the connection's details. Cutting the three characters
    // of "/%C" leaves the folder made for this connection.
    const QString folder = path.chopped(3);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QVERIFY(folder.startsWith(!runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath()));
    // The socket's path has to fit the address of a Unix socket, 108 bytes on Linux and 104 on BSD
    // systems. With the slash and the 40 digits, the folder may have at most 62 characters.
    QVERIFY(folder.size() + 1 + 40 < 104); // %C is a 40-digit hash
    for (const test::FakeSsh::Call& call : calls)
        QCOMPARE(option(call.arguments, "ControlPath"), path);
    // The first two arguments of the exit call are its ControlPath option, checked in the loop
    // above; without that path ssh could not find the master it is to end.
    QCOMPARE(calls.last().arguments.mid(2), (QStringList{"-O", "exit", "--", "srv1"}));
    QVERIFY(!QFileInfo::exists(folder)); // the socket's folder goes with the connection

    // a second connection has a master and a folder of its own
    auto again = connectTo(QStringLiteral("srv1"), &error);
    QVERIFY(again);
    // Separate folders keep two connections to the same server from sharing a socket, so ending
    // one leaves the other running.
    QVERIFY(option(ssh.calls().last().arguments, "ControlPath") != path);
}

void tst_SshTransport::accountPasswordGoesThroughAskpassOnly() {
    test::FakeSsh ssh;
    // A blank, both kinds of quotes and a command substitution: any shell on the way would change
    // this password, and the comparison below would show it.
    const QString password = QStringLiteral("s3cr et'$(id)\"x");
    ssh.acceptPassword(password);
    QString error;
    auto services = connectTo(QStringLiteral("srv1"), &error, QStringLiteral("DOM\\adm"), password);
    QVERIFY2(services, qPrintable(error));
    ObjectSet set;
    QVERIFY(services->InstancesOf(QStringLiteral("Win32_Printer"), &set, &error));
    services.reset();

    const QList<test::FakeSsh::Call> calls = ssh.calls();
    QCOMPARE(calls.size(), 4); // open, the printers (two runs), exit
    const test::FakeSsh::Call& open = calls.first();
    QVERIFY(open.asked);
    QCOMPARE(open.password, password);
    // BatchMode=yes would forbid the password prompt, so the opening call of an account goes
    // without it.
    QVERIFY(!open.arguments.contains("BatchMode=yes"));
    // One prompt means that a wrong password counts as one failed logon on the server and not as
    // several.
    QVERIFY(open.arguments.contains("NumberOfPasswordPrompts=1"));
    QVERIFY(open.arguments.contains("PreferredAuthentications=password,keyboard-interactive"));
    const qsizetype l = open.arguments.indexOf("-l");
    QVERIFY(l > 0);
    // Of "DOM\adm" only the part after the backslash is the login name.
    QCOMPARE(open.arguments.at(l + 1), QStringLiteral("adm")); // the domain never reaches ssh
    QVERIFY(!open.arguments.join(' ').contains(QLatin1String("DOM")));
    QVERIFY(open.environment.contains("SSH_ASKPASS=" + QCoreApplication::applicationFilePath()));
    // Without "force" ssh may prefer the terminal to the askpass program, and the connection would
    // wait for somebody to type.
    QVERIFY(open.environment.contains("SSH_ASKPASS_REQUIRE=force"));
    // The variable holds the path of the pipe that carries the password and not the password
    // itself. The pipe lies in the same folder as the control socket.
    const QString pipe = option(open.environment, SshTransport::kAskpassVariable);
    QCOMPARE(QFileInfo(pipe).path(), option(open.arguments, "ControlPath").chopped(3));
    // the request rides the master: it never asks and never prompts
    QVERIFY(calls.at(1).arguments.contains("BatchMode=yes"));
    QVERIFY(!calls.at(1).asked);
    QVERIFY(!option(calls.at(1).environment, "SSH_ASKPASS").size());
    // Arguments can be read by other users of the machine through /proc, and an environment is
    // inherited by child processes, so the password may be in neither.
    for (const test::FakeSsh::Call& call : calls) {
        QVERIFY(!call.arguments.join('\n').contains(password));
        QVERIFY(!call.environment.join('\n').contains(password));
    }
    QVERIFY(!QFileInfo::exists(pipe));
}

void tst_SshTransport::wrongPasswordIsAskedOnce() {
    test::FakeSsh ssh;
    ssh.acceptPassword(QStringLiteral("right"));
    QString error;
    QVERIFY(!connectTo(QStringLiteral("srv1"), &error, QStringLiteral("DOM\\adm"), QStringLiteral("wrong")));
    QCOMPARE(error, QLatin1String(errors::kAccessDenied));
    QCOMPARE(errors::number(error), -2147024891);
    // A single call: the refused logon is not tried again, and without a master there is nothing
    // to send an exit to.
    QCOMPARE(ssh.calls().size(), 1);
    QCOMPARE(ssh.calls().first().password, QStringLiteral("wrong"));
    QCOMPARE(ssh.calls().first().secondAnswer, QString()); // a second prompt gets nothing at once
    QVERIFY(!error.contains(QLatin1String("wrong")));
}

// ssh exits with 255 for its own failures, so the code cannot tell them apart and the text it
// prints has to. Each row pairs such a text with the description and number a caller gets.
void tst_SshTransport::connectFailures_data() {
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("number");
    const QString unavailable = QLatin1String(errors::kUnavailable);
    QTest::newRow("unknown name") << 255
                                  << QByteArray(
                                         "ssh: Could not resolve hostname srv1: Name or service not known\n")
                                  << unavailable + " The name srv1 does not resolve." << -2147023174;
    // A refused and a timed out connection give the same words: for the caller the server cannot
    // be reached either way.
    QTest::newRow("refused") << 255 << QByteArray("ssh: connect to host srv1 port 22: Connection refused\n")
                             << unavailable << -2147023174;
    QTest::newRow("timed out") << 255
                               << QByteArray("ssh: connect to host srv1 port 22: Connection timed out\n")
                               << unavailable << -2147023174;
    QTest::newRow("key refused") << 255 << QByteArray("adm@srv1: Permission denied (publickey).\n")
                                 << QString::fromLatin1(errors::kAccessDenied) << -2147024891;
    // The description tells the user what to do, but the number stays that of an unavailable
    // server.
    QTest::newRow("unknown host key")
        << 255
        << QByteArray("No ED25519 host key is known for srv1 and you have requested strict checking.\n"
                      "Host key verification failed.\n")
        << "The host key of srv1 is not known: connect once with ssh to accept it" << -2147023174;
    // This is a connection that was up and fell silent, so it counts as a timeout and not as an
    // unavailable server.
    QTest::newRow("silent connection") << 255 << QByteArray("Timeout, server srv1 not responding.\n")
                                       << QString::fromLatin1(errors::kTimedOut) << -2147217407;
}

void tst_SshTransport::connectFailures() {
    QFETCH(int, exitCode);
    QFETCH(QByteArray, errors);
    QFETCH(QString, description);
    QFETCH(int, number);
    test::FakeSsh ssh;
    ssh.failEveryCall(exitCode, errors);
    QString error;
    QVERIFY(!connectTo(QStringLiteral("srv1"), &error));
    QCOMPARE(error, description);
    QCOMPARE(errors::number(error), number);
    QCOMPARE(ssh.calls().size(), 1); // nothing to end: no master was made

    // the same words when the connection fails under a request
    ssh.failEveryCall(0);
    // Exit code 0 lets the calls through again, so the master opens normally and the failure set
    // next hits the request itself.
    auto services = connectTo(QStringLiteral("srv1"), &error);
    QVERIFY(services);
    ssh.failEveryCall(exitCode, errors);
    ObjectSet set;
    QVERIFY(!services->InstancesOf(QStringLiteral("Win32_Printer"), &set, &error));
    QCOMPARE(error, description);
}

void tst_SshTransport::refusedServerNamesRunNoSsh_data() {
    QTest::addColumn<QString>("server");
    // In the place of the host, ssh would read this text as an option that names a command to run.
    QTest::newRow("option") << "-oProxyCommand=touch /tmp/kv-owned";
    QTest::newRow("blank") << "srv 1";
    QTest::newRow("newline") << "srv1\nsrv2";
    QTest::newRow("tab") << "srv1\t";
    QTest::newRow("control") << QString("srv\x01");
    QTest::newRow("command substitution") << "$(id)";
    QTest::newRow("semicolon") << "srv1;id";
    QTest::newRow("pipe") << "srv1|id";
    QTest::newRow("backquotes") << "`id`";
    // The account has its own way through the -l option, so a user in front of the host name is
    // refused.
    QTest::newRow("user at host") << "root@srv1";
    // The two bytes C3 A9 are one accented letter, to which the check must not extend its idea of
    // a letter.
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("s\xC3\xA9rv");
}

void tst_SshTransport::refusedServerNamesRunNoSsh() {
    QFETCH(QString, server);
    test::FakeSsh ssh;
    QString error;
    QVERIFY(!connectTo(server, &error));
    QCOMPARE(error, QLatin1String(errors::kInvalidServerPrefix) + server);
    QCOMPARE(error, "Not a valid server name: " + server);
    // A refused name carries the number of an unavailable server, so callers that look at the
    // number handle both alike.
    QCOMPARE(errors::number(error), -2147023174);
    // The name is checked before any program starts, so not even the opening call is made.
    QVERIFY(ssh.calls().isEmpty());
    // addresses go as given
    for (const char* name : {"fe80::1%eth0", "192.0.2.7", "[2001:db8::1]", "web-1.corp_lab.example"})
        QVERIFY2(SshTransport::isValidServerName(QLatin1String(name)), name);
}

// Ended by a signal, the console ends its masters and removes their folders, as a normal exit does.
void tst_SshTransport::signalEndsMastersAndFolders_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void tst_SshTransport::signalEndsMastersAndFolders() {
    QFETCH(int, signal);
    test::FakeSsh ssh;
    QString error;
    auto services = connectTo(QStringLiteral("srv1"), &error);
    QVERIFY(services);
    // A second connection with another owner: the signal has to end the masters of both, although
    // neither object is destroyed.
    SshTransport counters(QStringLiteral("srv2"), {}, false);
    QVERIFY(counters.open({}, &error));
    const QString folder = counters.controlPath().chopped(3); // less "/%C"
    QVERIFY(QFileInfo(folder).isDir());
    int closed = 0;
    // Has to be in place before the signal is raised, as the default action of SIGTERM and SIGINT
    // would end the test program.
    platform::endOnSignals([&closed] { ++closed; });
    ::raise(signal);
    // Keeps the event loop running while it waits, so the callback may come later than the signal,
    // and it must have run once.
    QTRY_COMPARE(closed, 1);
    // The callback refers to the local variable closed, so it is replaced before this function can
    // return.
    platform::endOnSignals({});
    QVERIFY(!ssh.masterOpen());
    QVERIFY(!QFileInfo::exists(folder));
    int exits = 0;
    for (const auto& call : ssh.calls())
        exits += call.arguments.contains(QStringLiteral("exit"));
    // One exit for srv1, held by the services, and one for srv2, held by the transport.
    QCOMPARE(exits, 2);
    // nothing runs on an ended connection, nor is ended twice
    ObjectSet set;
    QVERIFY(!services->InstancesOf(QStringLiteral("Win32_Printer"), &set, &error));
    // Counted after the failed request and before the services go, so the equal count shows that
    // their destruction sends no second exit.
    const int calls = int(ssh.calls().size());
    services.reset();
    QCOMPARE(int(ssh.calls().size()), calls);
}

void tst_SshTransport::remoteToolOutcomes() {
    test::FakeSsh ssh;
    SshTransport transport(QStringLiteral("srv1"), {}, false);
    QString error;
    QVERIFY(transport.open({}, &error));
    // The tool ran and failed there. Its exit code and errors come back as its own, with the
    // outcome Finished, and are not taken for a failure of the connection.
    ssh.answer("systemctl_start", "", 5, "Failed to start x.service: Unit x.service not found.\n");
    ToolResult done =
        transport.run(QStringLiteral("systemctl"), {QStringLiteral("start"), QStringLiteral("x")}, 5000);
    QCOMPARE(done.outcome, ToolResult::Finished);
    QCOMPARE(done.exitCode, 5);
    QVERIFY(done.errors.startsWith("Failed to start x.service"));

    // a tool missing there gives what it gives here
    ssh.removeTool(QStringLiteral("lpstat"));
    ssh.removeTool(QStringLiteral("systemctl"));
    done = transport.run(QStringLiteral("lpstat"), {QStringLiteral("-p")}, 5000);
    QCOMPARE(done.outcome, ToolResult::NotInstalled);
    auto services = connectTo(QStringLiteral("srv1"), &error);
    QVERIFY(services);
    ObjectSet set;
    // A missing lpstat means a computer without printers: the listing succeeds and is empty. A
    // missing systemctl is an error instead, since an empty service list would look like a true
    // answer.
    QVERIFY(services->InstancesOf(QStringLiteral("Win32_Printer"), &set, &error));
    QCOMPARE(set.Count(), 0);
    QVERIFY(!services->ExecQuery(QLatin1String(requests::kServices), &set, &error));
    QCOMPARE(error, QLatin1String(errors::kNoServiceManager) + " (systemctl not found)");
}

// Several tools in one remote command: each result as the tool's own run would give it, its output
// and errors whole (a last line with or without its end, a blank line), whatever the tools print.
void tst_SshTransport::toolsInOneCommandComeBackApart() {
    test::FakeSsh ssh;
    SshTransport transport(QStringLiteral("srv1"), {}, false);
    QString error;
    QVERIFY(transport.open({}, &error));
    // The answers are picked for their ends: a blank last line, no line end together with exit
    // code 1, and then output that resembles a separator.
    ssh.answer("cat", "first\n\n", 0);
    ssh.answer("ps", "no line end", 1, "ps: half\n");
    // find prints lines that begin with kv-end-, one of them followed by a 3. They have to come
    // back as plain output, and the exit code stays 0.
    ssh.answerWith("find", "printf 'kv-end- 3\\n\\nkv-end-\\n'; printf 'odd\\n' >&2; exit 0\n");
    ssh.removeTool(QStringLiteral("lpstat"));
    const QList<ToolCall> calls{{QStringLiteral("cat"), {QStringLiteral("/proc/stat")}},
                                {QStringLiteral("ps"), {QStringLiteral("-e")}},
                                {QStringLiteral("find"), {QStringLiteral("/proc")}},
                                {QStringLiteral("lpstat"), {QStringLiteral("-p")}}};
    const int before = int(ssh.calls().size());
    const QList<ToolResult> done = transport.runAll(calls, 5000, {QStringLiteral("LC_ALL=C")});
    // Four tools cost one ssh call, which is the point of runAll.
    QCOMPARE(int(ssh.calls().size()), before + 1);
    QCOMPARE(done.size(), 4);
    QCOMPARE(done.at(0).outcome, ToolResult::Finished);
    QCOMPARE(done.at(0).exitCode, 0);
    QCOMPARE(done.at(0).output, QByteArray("first\n\n"));
    QCOMPARE(done.at(0).errors, QByteArray());
    QCOMPARE(done.at(1).exitCode, 1);
    QCOMPARE(done.at(1).output, QByteArray("no line end"));
    QCOMPARE(done.at(1).errors, QByteArray("ps: half\n"));
    QCOMPARE(done.at(2).exitCode, 0);
    QCOMPARE(done.at(2).output, QByteArray("kv-end- 3\n\nkv-end-\n"));
    QCOMPARE(done.at(2).errors, QByteArray("odd\n"));
    // The missing tool is last and leaves the results before it untouched; results keep the order
    // of the calls.
    QCOMPARE(done.at(3).outcome, ToolResult::NotInstalled);
    const QList<QStringList> runs = ssh.runs();
    // Three runs for four calls, because lpstat is not there to be run.
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs.at(1), (QStringList{"ps", "-e"}));

    // the connection failing fails every tool in the connection's words
    ssh.failEveryCall(255, "ssh: connect to host srv1 port 22: Connection refused\n");
    // The tools share the connection, so its failure is the result of each one: none of them
    // started, and the text is the one a failed connect would give.
    for (const ToolResult& one : transport.runAll(calls, 5000)) {
        QCOMPARE(one.outcome, ToolResult::FailedToStart);
        QCOMPARE(one.error, QLatin1String(errors::kUnavailable));
    }
}

void tst_SshTransport::remoteServiceStartAndPower() {
    test::FakeSsh ssh;
    // The service is loaded but inactive, so there is something to start.
    ssh.answer("systemctl_list-units", "cron.service loaded inactive dead Regular jobs\n");
    ssh.answer("systemctl_list-unit-files", "cron.service enabled enabled\n");
    ssh.answer("loginctl", "c2\n");
    QString error;
    auto services = connectTo(QStringLiteral("srv1"), &error);
    QVERIFY(services);
    ManagedObject cron;
    QVERIFY2(services->Get(objectPath("Win32_Service", "Name", "cron"), &cron, &error), qPrintable(error));
    int result = -1;
    QVERIFY(services->ExecMethod(cron, QStringLiteral("StartService"), {}, &result, &error));
    QCOMPARE(result, 0);
    ObjectSet os;
    QVERIFY(services->ExecQuery(QLatin1String(requests::kOperatingSystem), &os, &error));
    QVERIFY(services->ExecMethod(os.items.first().value(), QStringLiteral("Win32ShutDown"), {6}, &result,
                                 &error));
    QCOMPARE(result, 0);
    const QList<QStringList> runs = ssh.runs();
    // The "--" ends the options, so a unit name that begins with a dash would still be taken as a
    // name.
    QVERIFY(runs.contains(QStringList({"systemctl", "--no-ask-password", "start", "--", "cron.service"})));
    // The restart has to be among the runs recorded by the fake ssh; a local call would restart
    // the machine that runs the test.
    QCOMPARE(runs.last(), (QStringList{"systemctl", "--no-ask-password", "reboot"})); // there, not here
}

void tst_SshTransport::realServerListsAndCallsOverOneMaster() {
    test::PrivateSshd sshd;
    // whyNot gives the reason why no sshd can be run here, and an empty text means that it is up.
    if (!sshd.whyNot().isEmpty())
        QSKIP(qPrintable(sshd.whyNot()));
    QString error;
    auto services = connectTo(QLatin1String(test::PrivateSshd::kHost), &error);
    QVERIFY2(services, qPrintable(error + QString::fromUtf8(sshd.log())));
    const QStringList folders = sshd.controlFolders();
    QCOMPARE(folders.size(), 1);
    // Sockets are listed by QDir only with the System filter. One entry means that the control
    // socket is there and nothing else lies beside it.
    QCOMPARE(QDir(folders.first()).entryList(QDir::System | QDir::NoDotAndDotDot).size(), 1); // the socket

    ObjectSet set;
    QVERIFY2(services->ExecQuery(QLatin1String(requests::kServices), &set, &error), qPrintable(error));
    QStringList names;
    for (const auto& item : std::as_const(set.items))
        names << item->property(QStringLiteral("Name")).toString();
    QCOMPARE(names, (QStringList{"cron", "kvdemo"}));
    ManagedObject demo;
    QVERIFY2(services->Get(objectPath("Win32_Service", "Name", "kvdemo"), &demo, &error), qPrintable(error));
    QCOMPARE(demo.property(QStringLiteral("State")).toString(), QStringLiteral("Stopped"));
    int result = -1;
    QVERIFY2(services->ExecMethod(demo, QStringLiteral("StartService"), {}, &result, &error),
             qPrintable(error));
    QCOMPARE(result, 0);
    QVERIFY(sshd.systemctlCalls().contains(QStringLiteral("--no-ask-password start -- kvdemo.service")));
    // The state is asked for anew, because the object fetched before the start describes the
    // service as it was then.
    QVERIFY2(services->Get(objectPath("Win32_Service", "Name", "kvdemo"), &demo, &error), qPrintable(error));
    QCOMPARE(demo.property(QStringLiteral("State")).toString(), QStringLiteral("Running"));
    // the real ps of this machine, there
    QVERIFY2(services->InstancesOf(QStringLiteral("Win32_Process"), &set, &error), qPrintable(error));
    QVERIFY(set.Count() > 1);
    // this very process among them, with its details and its owner as this machine tells them
    std::optional<ManagedObject> self;
    for (const auto& item : std::as_const(set.items))
        if (item &&
            item->property(QStringLiteral("ProcessId")).toLongLong() == QCoreApplication::applicationPid())
            self = item;
    QVERIFY(self);
    // The running program's path has its links resolved, so the expected path has to be made
    // canonical as well.
    QCOMPARE(self->property(QStringLiteral("ExecutablePath")).toString(),
             QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    QVERIFY(!self->property(QStringLiteral("CreationDate")).isNull());
    QVERIFY(self->property(QStringLiteral("HandleCount")).toLongLong() > 0);
    QString user, domain;
    // Asks for the owner locally first, so the remote answer is compared with the local one and
    // not with a fixed name.
    QCOMPARE(processes::getOwner(QCoreApplication::applicationPid(), &user, &domain), 0);
    QVariantMap owner;
    QVERIFY(services->ExecMethodOut(*self, QStringLiteral("GetOwner"), {}, &result, &owner, &error));
    QCOMPARE(result, 0);
    QCOMPARE(owner.value(QStringLiteral("User")).toString(), user);
    QCOMPARE(owner.value(QStringLiteral("Domain")).toString(), domain);
    // sshd writes this line once per logon. A request that went past the master would log on by
    // itself and raise the count.
    QCOMPARE(sshd.log().count("Accepted publickey for "), 1); // one logon: every run rode the master

    services.reset();
    QVERIFY(!QFileInfo::exists(folders.first()));
    QTRY_VERIFY(sshd.controlFolders().isEmpty());
}

void tst_SshTransport::realServerKeepsOddArgumentsWhole() {
    test::PrivateSshd sshd;
    if (!sshd.whyNot().isEmpty())
        QSKIP(qPrintable(sshd.whyNot()));
    SshTransport transport(QLatin1String(test::PrivateSshd::kHost), {}, false);
    QString error;
    QVERIFY2(transport.open({}, &error), qPrintable(error));
    // The file the odd arguments try to create lies in the test server's own folder, so parallel
    // test runs cannot confuse each other.
    const QString owned = sshd.folder() + QStringLiteral("/owned");
    const QStringList odd{"Print Spooler  x",
                          "it's \"quoted\" ''",
                          "a;b && c | d > " + owned + " $(touch " + owned + ")",
                          "`touch " + owned + "` $HOME *",
                          "first\nsecond",
                          "C:\\share\\ \\'",
                          "",
                          "--now -rf"};
    // printf repeats its format until the arguments are used up, so the brackets show where each
    // one begins and ends: "a" and "b" give [a][b], and the empty one gives [].
    const ToolResult done = transport.run(QStringLiteral("printf"), QStringList{"[%s]"} + odd, 10'000);
    QVERIFY2(done.succeeded(), qPrintable(done.error + QString::fromUtf8(done.errors)));
    QCOMPARE(QString::fromUtf8(done.output),
             QLatin1Char('[') + odd.join(QStringLiteral("][")) + QLatin1Char(']'));
    QVERIFY(!QFileInfo::exists(owned));
}

void tst_SshTransport::realServerRefusesAnUnknownHostKey() {
    test::PrivateSshd sshd;
    if (!sshd.whyNot().isEmpty())
        QSKIP(qPrintable(sshd.whyNot()));
    QFile knownHosts(sshd.knownHostsFile());
    QVERIFY(knownHosts.open(QIODevice::ReadOnly));
    // The content is kept from before the attempt: the same bytes afterwards prove that the
    // refused key was not added to the file.
    const QByteArray before = knownHosts.readAll();
    knownHosts.close();
    QString error;
    QVERIFY(!connectTo(QLatin1String(test::PrivateSshd::kStranger), &error));
    QCOMPARE(error,
             QStringLiteral("The host key of kvstranger is not known: connect once with ssh to accept it"));
    QVERIFY(knownHosts.open(QIODevice::ReadOnly));
    QCOMPARE(knownHosts.readAll(), before);
    // The host key is checked before anything is sent to log on, so the server sees no accepted
    // logon.
    QCOMPARE(sshd.log().count("Accepted "), 0);
    QVERIFY(sshd.controlFolders().isEmpty());
}

namespace {

// Reads /proc/*/cmdline and /proc/*/environ of every process over and over until stopped, looking
// for a secret; also notes whether it saw a process whose arguments hold `marker`.
class ProcessWatch final {
public:
    ProcessWatch(const QByteArray& secret, const QByteArray& marker)
        : m_secret(secret)
        , m_marker(marker)
        , m_thread([this] {
            while (!m_stop)
                scan();
        }) {}
    ~ProcessWatch() { stop(); }
    // May be called more than once, as the destructor calls it again: a thread that was joined is
    // no longer joinable. The join is needed because destroying a running std::thread ends the
    // program.
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // Runs in the watching thread until stop, and can then be called once more from the test's
    // thread. The results are atomic, so they can be read while the thread is still scanning.
    void scan() {
        const QStringList entries =
            QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            // In /proc the folders of processes are named by their number; the others are of no
            // interest.
            if (!entry.front().isDigit())
                continue;
            for (const char* file : {"/cmdline", "/environ"}) {
                QFile f(QStringLiteral("/proc/") + entry + QLatin1String(file));
                // A process can end between the listing and the open, and the environment of
                // another user's process cannot be read; both are passed over.
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray data = f.readAll();
                if (data.contains(m_secret))
                    m_found = true;
                // The second character tells /cmdline from /environ, so the marker counts only
                // when it is among the arguments.
                if (file[1] == 'c' && data.contains(m_marker))
                    m_sawMarker = true;
            }
        }
        ++m_scans;
    }
    bool found() const { return m_found; }
    bool sawMarker() const { return m_sawMarker; }
    int scans() const { return m_scans; }

private:
    const QByteArray m_secret;
    const QByteArray m_marker;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_found{false};
    std::atomic<bool> m_sawMarker{false};
    std::atomic<int> m_scans{0};
    // Stays the last member: members are initialised in this order and the thread scans at once,
    // so the strings and flags it uses have to exist by then.
    std::thread m_thread;
};

// The regular files under `folder` that hold `secret`.
QStringList filesHolding(const QString& folder, const QByteArray& secret) {
    QStringList out;
    // Hidden files are searched too. Without the System filter, sockets and pipes are left out,
    // and opening a pipe with no writer would block.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
            out << file.fileName();
    }
    return out;
}

} // namespace

void tst_SshTransport::realServerTakesThePasswordThroughAskpassOnly() {
    test::PrivateSshd sshd(true);
    if (!sshd.whyNot().isEmpty())
        QSKIP(qPrintable(sshd.whyNot()));
    if (!sshd.whyNoAccount().isEmpty())
        QSKIP(qPrintable(sshd.whyNoAccount()));
    const QString password = sshd.accountPassword();
    const QByteArray secret = password.toUtf8();
    const QByteArray nul(1, '\0');
    // Starts before the connection is made, so the short-lived opening call and its askpass helper
    // fall into the watched time. Arguments in /proc are separated by NUL bytes, so the NULs
    // around the login match it as a whole argument.
    ProcessWatch watch(secret, nul + sshd.accountLogin().toUtf8() + nul); // ssh's "-l kvpass"
    QString error;
    auto services = connectTo(QLatin1String(test::PrivateSshd::kHost), &error,
                              QStringLiteral("LAB\\") + sshd.accountLogin(), password);
    QVERIFY2(services, qPrintable(error + QString::fromUtf8(sshd.log())));
    ObjectSet set;
    QVERIFY2(services->InstancesOf(QStringLiteral("Win32_Process"), &set, &error), qPrintable(error));
    QVERIFY(set.Count() > 1);
    watch.stop();
    watch.scan(); // the master runs on: it is seen for sure
    // Proves that the watch could see ssh's arguments at all; without it, not finding the password
    // would mean nothing.
    QVERIFY(watch.sawMarker());
    QVERIFY(!watch.found());
    QCOMPARE(sshd.log().count("Accepted password for kvpass"), 1);
    const QStringList folders = sshd.controlFolders();
    QCOMPARE(folders.size(), 1);
    QCOMPARE(filesHolding(folders.first(), secret), QStringList());
    // Covers the server's side as well: neither its log nor its other files may hold the password.
    QCOMPARE(filesHolding(sshd.folder(), secret), QStringList());
    QVERIFY(!error.contains(password));
}

void tst_SshTransport::realServerAsksAWrongPasswordOnce() {
    test::PrivateSshd sshd(true);
    if (!sshd.whyNot().isEmpty())
        QSKIP(qPrintable(sshd.whyNot()));
    if (!sshd.whyNoAccount().isEmpty())
        QSKIP(qPrintable(sshd.whyNoAccount()));
    const QFileInfo failedLogins(QStringLiteral("/var/log/btmp"));
    // The size is remembered because the system's list of failed logons must not grow through this
    // test. A missing file gives 0 and is left out below.
    const qint64 before = failedLogins.size();
    QString error;
    QVERIFY(!connectTo(QLatin1String(test::PrivateSshd::kHost), &error,
                       QStringLiteral("LAB\\") + sshd.accountLogin(),
                       sshd.accountPassword() + QLatin1Char('x')));
    QCOMPARE(error, QLatin1String(errors::kAccessDenied));
    // The server may write its log a little after ssh has given up, so the check waits for the
    // line. The count of one shows that the password was offered once.
    QTRY_COMPARE(sshd.log().count("Failed password for kvpass"), 1);
    if (failedLogins.exists()) { // the refusal is recorded in the server's own folder only
        QTRY_VERIFY(QFileInfo(sshd.folder() + QStringLiteral("/logins")).size() > 0);
        // A new QFileInfo is made because the old one may return the size it has cached.
        QCOMPARE(QFileInfo(failedLogins.filePath()).size(), before);
    }
    QCOMPARE(sshd.log().count("Accepted "), 0);
    QVERIFY(sshd.controlFolders().isEmpty());
}

QTEST_GUILESS_MAIN(tst_SshTransport)
#include "tst_SshTransport.moc"
