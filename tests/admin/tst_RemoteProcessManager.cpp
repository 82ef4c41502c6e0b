#include "admin/AdminWindows.h"
#include "admin/CreateProcess.h"
#include "admin/MenuProcessManagerNow.h"
#include "admin/ProcessManagerNow.h"
#include "admin/ReportView.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/machine/FakeSsh.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kv;

// The process manager on another machine, through the real locator and a fake ssh client.
class tst_RemoteProcessManager final : public test::AskpassTestCase {
    Q_OBJECT

    std::unique_ptr<test::SshManagerFixture> m_f;

    ProcessManagerNow* connected() {
        auto* w = WindowRegistry::instance().open<ProcessManagerNow>(QStringLiteral("ProcessManagerNow"));
        w->ComboDomaine->setEditText(QStringLiteral("LAB"));
        w->ComboServer->setEditText(QStringLiteral("web1"));
        QTest::mouseClick(w->butConnect, Qt::LeftButton);
        return w;
    }
    static QStringList column(ProcessManagerNow* w, int c) {
        QStringList out;
        for (int r = 0; r < w->objectRows().rowCount(); ++r)
            out << w->objectRows().cell(r, c);
        return out;
    }
    int opened() const { return m_f->ssh.mastersMade(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listsAndEndsAProcessThere();
    void aPsThatNeverStopsIsEnded();
    // A cat of the processes' files that prints past the limit ends; the listing stands without them.
    void detailsPastTheOutputLimitLeaveTheListing();

    // Figures past the 64-bit range show as missing ones do, never as wrapped numbers.
    void outOfRangeFiguresAreMissing();
    void aCommandNameWithABlankStaysWhole();
    void startsADetachedProcessThere();

    // While ssh connects the console goes on: another window's timer fires and it paints, the wait
    // pointer shows, and Connect or Disconnect clicked meanwhile do nothing.
    void aConnectWaitsWithoutFreezingTheConsole();
};

void tst_RemoteProcessManager::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterAdminWindows();
}

void tst_RemoteProcessManager::init() {
    m_f = std::make_unique<test::SshManagerFixture>();
    m_f->ssh.answer("ps", "    1     0 root     systemd         /sbin/init\n"
                          "  700     1 www-data-web nginx        nginx: master process\n");
    // process 1 is another user's: its executable and open files cannot be read
    m_f->ssh.answer("cat", "cpu  1 2 3\nbtime 1798675200\n"
                           "1 (systemd) S 0 1 1 0 -1 4194560 0 0 0 0 150 250 0 0 20 0 1 0 10 1000 10 0 0\n"
                           "Name:\tsystemd\nPid:\t1\nVmRSS:\t    8192 kB\n"
                           "700 (nginx) S 1 700 700 0 -1 4194560 0 0 0 0 7 3 0 0 20 0 1 0 500 1000 10 0 0\n"
                           "Name:\tnginx\nPid:\t700\nVmRSS:\t    2048 kB\n");
    m_f->ssh.answer("find",
                    "E /proc/700/exe /usr/sbin/nginx\nF /proc/700/fd\nF /proc/700/fd\nF /proc/700/fd\n");
    m_f->ssh.answerWith(
        "kill_700",
        "case \"$1\" in\n"
        "  -TERM) : > \"$KV_FAKE_SSH/ended\";;\n"
        "  -0) [ -f \"$KV_FAKE_SSH/ended\" ] && { echo 'kill: (700) - No such process' >&2; exit 1; };;\n"
        "esac\nexit 0\n");
}

void tst_RemoteProcessManager::cleanup() {
    test::closeAllWindows();
    m_f.reset();
}

void tst_RemoteProcessManager::listsAndEndsAProcessThere() {
    m_f->ssh.answerWith("cat",
                        "[ \"$1\" = /proc/sys/kernel/hostname ] && { echo web1.lab.example; exit 0; }\n"
                        "exec cat \"$KV_FAKE_SSH/answers/cat\"\n");
    ProcessManagerNow* w = connected();
    QVERIFY(w->isConnected);
    QCOMPARE(column(w, 0), (QStringList{"systemd", "nginx"}));
    QCOMPARE(column(w, 1), (QStringList{"1", "700"}));
    QCOMPARE(column(w, 2), (QStringList{"web1\\root", "web1\\www-data-web"}));
    // the listing with the owners, the details and the host's name in one remote command
    QStringList commands;
    for (const test::FakeSsh::Call& call : m_f->ssh.calls())
        if (!call.arguments.contains(QStringLiteral("-N")) && !call.arguments.contains(QStringLiteral("-O")))
            commands << call.arguments.join(QLatin1Char(' '));
    QCOMPARE(commands.size(), 1);
    for (const char* part : {"pid=,ppid=,user:256=,comm=,args=", "exec cat /proc/stat",
                             "exec find /proc/[0-9]*/exe", "/proc/sys/kernel/hostname"})
        QVERIFY2(commands.first().contains(QLatin1String(part)), part);
    const QStringList nginx =
        w->objectRows().rowCount() > 1
            ? QStringList{w->objectRows().cell(1, 3), w->objectRows().cell(1, 5), w->objectRows().cell(1, 7)}
            : QStringList();
    QCOMPARE(nginx.value(0), QStringLiteral("/usr/sbin/nginx"));
    QCOMPARE(nginx.value(1), QStringLiteral("2,048 kb")); // VmRSS in bytes, shown in kB
    QCOMPARE(nginx.value(2), QStringLiteral("3"));
    QVERIFY(w->objectRows().cell(0, 7).isEmpty()); // unreadable: no value

    selectRow(w->lstProcess(), 1);
    w->menuWindow()->KillProcess->trigger();
    QCOMPARE(m_f->ssh.runs().contains(QStringList({"kill", "-TERM", "--", "700"})), true);
    QVERIFY(!m_f->ssh.runs().contains(QStringList({"kill", "-KILL", "--", "700"}))); // it went on TERM
    QCOMPARE(opened(), 1);
    QCOMPARE(m_f->ssh.directRequests(), 0);
}

void tst_RemoteProcessManager::aPsThatNeverStopsIsEnded() {
    m_f->ssh.answerWith("ps", "exec '" + QFile::encodeName(QStandardPaths::findExecutable("yes")) +
                                  "' '    1     0 root     systemd         /sbin/init'\n");
    ProcessManagerNow* w = connected();
    QCOMPARE(w->objectRows().rowCount(), 0);
    QCOMPARE(w->panelText(2), QStringLiteral("ps on web1 printed more than 16 MiB and was ended"));
}

void tst_RemoteProcessManager::detailsPastTheOutputLimitLeaveTheListing() {
    m_f->ssh.answerWith("cat", "[ \"$1\" = /proc/sys/kernel/hostname ] && { echo web1; exit 0; }\nexec '" +
                                   QFile::encodeName(QStandardPaths::findExecutable("yes")) +
                                   "' 'Name:\tx'\n");
    ProcessManagerNow* w = connected();
    QCOMPARE(column(w, 0), (QStringList{"systemd", "nginx"}));
    QCOMPARE(column(w, 2), (QStringList{"web1\\root", "web1\\www-data-web"}));
    QVERIFY(m_f->ssh.runs().contains(QStringList({"ps", "-e", "-o", "pid=,ppid=,user:256=,comm=,args="})));
}

void tst_RemoteProcessManager::outOfRangeFiguresAreMissing() {
    m_f->ssh.answer("ps", "  700     1 www      nginx           nginx: master process\n");
    m_f->ssh.answer("cat", "cpu  1 2 3\nbtime 1798675200\n"
                           "700 (nginx) S 1 700 700 0 -1 4194560 0 0 0 0 5 "
                           "922337203685477580 0 0 20 0 1 0 922337203685477580 1000 10 0 0\n"
                           "Name:\tnginx\nPid:\t700\nVmRSS:\t    9007199254740993 kB\n");
    m_f->ssh.answer("find", "");
    ProcessManagerNow* w = connected();
    QCOMPARE(w->objectRows().rowCount(), 1);
    QCOMPARE(w->objectRows().cell(0, 4), QStringLiteral("Not Available"));
    QCOMPARE(w->objectRows().cell(0, 5), QString());
    QCOMPARE(w->objectRows().cell(0, 6), QString());
}

void tst_RemoteProcessManager::aCommandNameWithABlankStaysWhole() {
    // another user's process: no executable to read, so the name comes from ps and its status file
    m_f->ssh.answer("ps", "  812     1 www      tmux: server    tmux new -d\n");
    m_f->ssh.answer("cat",
                    "cpu  1 2 3\nbtime 1798675200\n"
                    "812 (tmux: server) S 1 812 812 0 -1 4194560 0 0 0 0 7 3 0 0 20 0 1 0 500 1000 10 0 0\n"
                    "Name:\ttmux: server\nPid:\t812\nVmRSS:\t    1024 kB\n");
    m_f->ssh.answer("find", "");
    ProcessManagerNow* w = connected();
    QTRY_COMPARE(column(w, 0), (QStringList{"tmux: server"}));
    QCOMPARE(column(w, 1), (QStringList{"812"}));
}

void tst_RemoteProcessManager::startsADetachedProcessThere() {
    m_f->ssh.answer("setsid", "4242\n");
    ProcessManagerNow* w = connected();
    w->CmdNewProcess_Load();
    auto* dialog = WindowRegistry::instance().find<CreateProcess>(QStringLiteral("CreateProcess"));
    QVERIFY(dialog);
    QTest::keyClicks(dialog->TextBox1, QStringLiteral("\"/opt/my tools/job\" --at 'now; id'"));
    QTest::mouseClick(dialog->ZemCommand1, Qt::LeftButton);
    QStringList started;
    for (const QStringList& run : m_f->ssh.runs())
        if (run.value(0) == QLatin1String("setsid"))
            started = run;
    QCOMPARE(started.mid(0, 3), (QStringList{"setsid", "-f", "sh"}));
    QCOMPARE(started.mid(5), (QStringList{"sh", "/opt/my tools/job", "--at", "'now;", "id'"}));
    QVERIFY(m_f->ui.shown().isEmpty());
    QCOMPARE(opened(), 1);
    m_f->ssh.answer("setsid", "missing\n");
    w->CmdNewProcess_Load();
    QTest::keyClicks(dialog->TextBox1, QStringLiteral("nosuchtool"));
    QTest::mouseClick(dialog->ZemCommand1, Qt::LeftButton);
    QCOMPARE(w->panelText(3), QStringLiteral("Failed to start Process"));
}

namespace {

class PaintCounter final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

void tst_RemoteProcessManager::aConnectWaitsWithoutFreezingTheConsole() {
    // an ssh before the fake one holds every connect until the test lets it go
    QTemporaryDir slow;
    const QString next = QStandardPaths::findExecutable(QStringLiteral("ssh"));
    QFile script(slow.filePath(QStringLiteral("ssh")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ncase \" $* \" in *\" -N \"*)\n"
                 "  echo >> '" +
                 QFile::encodeName(slow.filePath("connects")) +
                 "'\n"
                 "  while [ ! -f '" +
                 QFile::encodeName(slow.filePath("go")) +
                 "' ]; do sleep 0.02; done;;\n"
                 "esac\nexec '" +
                 QFile::encodeName(next) + "' \"$@\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(slow.path()) + ':' + path);
    auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    const auto connects = [&] {
        QFile file(slow.filePath(QStringLiteral("connects")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };

    PaintCounter other;
    other.resize(100, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QPushButton elsewhere(QStringLiteral("Elsewhere"));
    int elsewhereClicks = 0;
    connect(&elsewhere, &QPushButton::clicked, &elsewhere, [&] { ++elsewhereClicks; });
    elsewhere.show();
    auto* w = WindowRegistry::instance().open<ProcessManagerNow>(QStringLiteral("ProcessManagerNow"));
    w->ComboDomaine->setEditText(QStringLiteral("LAB"));
    w->ComboServer->setEditText(QStringLiteral("web1"));
    QTimer tick;
    int ticks = 0;
    const int paintsBefore = other.paints;
    bool checked = false, waitPointer = false;
    QString shownMeanwhile;
    connect(&tick, &QTimer::timeout, &other, [&] {
        ++ticks;
        other.update();
        if (checked || ticks < 3 || other.paints == paintsBefore)
            return;
        checked = true;
        waitPointer =
            QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        shownMeanwhile = w->panelText(1);
        QTest::mouseClick(w->butConnect, Qt::LeftButton);
        QTest::mouseClick(w->Disconnect, Qt::LeftButton);
        QTest::mouseClick(&elsewhere, Qt::LeftButton); // another window's click is dropped too
        QFile(slow.filePath(QStringLiteral("go"))).open(QIODevice::WriteOnly);
    });
    tick.start(10);
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    QVERIFY(checked); // the timer fired and the other window painted during the connect
    QVERIFY(waitPointer);
    QCOMPARE(shownMeanwhile, QStringLiteral("Connecting..."));
    QCOMPARE(connects(), 1);
    QVERIFY(w->isConnected);
    QCOMPARE(column(w, 0), (QStringList{"systemd", "nginx"}));
    QVERIFY(!QApplication::overrideCursor());
    QCoreApplication::processEvents();
    QCOMPARE(elsewhereClicks, 0); // neither during the wait nor after it
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    QCOMPARE(elsewhereClicks, 1);
}

QTEST_MAIN(tst_RemoteProcessManager)
#include "tst_RemoteProcessManager.moc"
