#include "admin/AdminWindows.h"
#include "admin/MenuProcessManagerNow.h"
#include "admin/PerfCounter.h"
#include "admin/ProcessManagerNow.h"
#include "admin/ReportView.h"
#include "tests/support/machine/Daemon.h"
#include "tests/support/machine/PrivateSshd.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using namespace kv;

// The managers on another machine that is a real sshd of the test's own: the real ssh client, the
// real ps, cat, find and kill there.
class tst_ManagersOnPrivateSshd final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_app;
    std::unique_ptr<test::UiRecorder> m_ui;
    std::unique_ptr<test::PrivateSshd> m_sshd;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void processManagerEndsASleepThereAndDisconnects();
    void counterViewerReadsTheMemoryThere();
};

void tst_ManagersOnPrivateSshd::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterAdminWindows();
}

void tst_ManagersOnPrivateSshd::init() {
    m_app = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
    m_sshd = std::make_unique<test::PrivateSshd>();
    if (!m_sshd->whyNot().isEmpty())
        QSKIP(qPrintable(m_sshd->whyNot()));
}

void tst_ManagersOnPrivateSshd::cleanup() {
    test::closeAllWindows();
    m_sshd.reset();
    m_ui.reset();
    m_app.reset();
}

void tst_ManagersOnPrivateSshd::processManagerEndsASleepThereAndDisconnects() {
    // a sleep whose shell reaps it at once, so that its end is seen at once
    test::Daemon sleeper;
    const QString log = m_sshd->folder() + QStringLiteral("/sleep.log");
    QVERIFY(sleeper.start(QStringLiteral("/bin/sh"), {"-c", "sleep 300 & echo $!; wait"}, log));
    QVERIFY(sleeper.waitUntil([&] { return test::readTestFile(log).endsWith('\n'); }));
    const QString pid = QString::fromLatin1(test::readTestFile(log).trimmed());

    auto* w = WindowRegistry::instance().open<ProcessManagerNow>(QStringLiteral("ProcessManagerNow"));
    w->ComboDomaine->setEditText(QStringLiteral("LAB"));
    w->ComboServer->setEditText(QLatin1String(test::PrivateSshd::kHost));
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    QVERIFY2(w->isConnected, qPrintable(w->panelText(1) + QString::fromUtf8(m_sshd->log())));
    int row = -1;
    for (int r = 0; r < w->objectRows().rowCount(); ++r)
        if (w->objectRows().cell(r, 1) == pid)
            row = r;
    QVERIFY2(row >= 0, qPrintable(pid));
    QCOMPARE(w->objectRows().cell(row, 0), QStringLiteral("sleep"));
    QCOMPARE(w->objectRows().cell(row, 3),
             QFileInfo(QStandardPaths::findExecutable(QStringLiteral("sleep"))).canonicalFilePath());

    selectRow(w->lstProcess(), row);
    w->menuWindow()->KillProcess->trigger();
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/") + pid));
    QVERIFY(sleeper.waitForEnd()); // its shell ends with it
    QCOMPARE(m_sshd->log().count("Accepted publickey for "), 1);

    const QStringList folders = m_sshd->controlFolders();
    QCOMPARE(folders.size(), 1);
    QTest::mouseClick(w->Disconnect, Qt::LeftButton);
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    QVERIFY(!QFileInfo::exists(folders.first()));    // the socket and its folder
    QTRY_VERIFY(m_sshd->controlFolders().isEmpty()); // the master is gone
}

void tst_ManagersOnPrivateSshd::counterViewerReadsTheMemoryThere() {
    auto* w = WindowRegistry::instance().open<PerfCounter>(QStringLiteral("PerfCounter"));
    m_ui->answerCounters({QStringLiteral("\\\\%1\\Memory\\Available MBytes").arg(test::PrivateSshd::kHost)});
    QTest::mouseClick(test::child<QPushButton>(w, "cmdAddCounter"), Qt::LeftButton);
    w->Timer1_Timer();
    w->Timer1_Timer();
    QCOMPARE(w->rows().rowCount(), 1);
    // "there" is this machine: between nothing and all of its memory
    const QByteArray meminfo = test::readTestFile(QStringLiteral("/proc/meminfo"));
    const double totalMb =
        meminfo.mid(meminfo.indexOf("MemTotal:") + 9).split('k').value(0).trimmed().toDouble() / 1024.0;
    bool number = false;
    const double shown = w->rows().cell(0, 1).toDouble(&number);
    QVERIFY2(number && shown > 0 && shown <= totalMb,
             qPrintable(w->rows().cell(0, 1) + QString::fromUtf8(m_sshd->log())));
    QCOMPARE(m_sshd->log().count("Accepted publickey for "), 1);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(m_sshd->controlFolders().isEmpty());
}

QTEST_MAIN(tst_ManagersOnPrivateSshd)
#include "tst_ManagersOnPrivateSshd.moc"
