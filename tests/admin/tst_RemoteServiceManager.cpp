#include "admin/AdminWindows.h"
#include "admin/ReportView.h"
#include "admin/ServiceManagerNow.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/machine/FakePower.h"
#include "tests/support/machine/FakeSsh.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kv;

// The service manager on another machine, through the real locator and a fake ssh client.
class tst_RemoteServiceManager final : public test::AskpassTestCase {
    Q_OBJECT

    std::unique_ptr<test::SshManagerFixture> m_f;
    std::unique_ptr<test::FakePower> m_power;

    ServiceManagerNow* connected(const QString& user = {}, const QString& password = {}) {
        auto* w = WindowRegistry::instance().open<ServiceManagerNow>(QStringLiteral("ServiceManagerNow"));
        w->ComboDomaine->setEditText(QStringLiteral("LAB"));
        w->ComboServer->setEditText(QStringLiteral("web1"));
        if (!user.isEmpty()) {
            QTest::mouseClick(w->Option3, Qt::LeftButton);
            QTest::keyClicks(w->txtUsername, user);
            QTest::keyClicks(w->txtPassword, password);
        }
        QTest::mouseClick(w->butConnect, Qt::LeftButton);
        return w;
    }
    static QStringList column(ServiceManagerNow* w, int c) {
        QStringList out;
        for (int r = 0; r < w->objectRows().rowCount(); ++r)
            out << w->objectRows().cell(r, c);
        return out;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startsAndRestartsThereOverOneConnection();

    // The master ended after its idle minute (or the server went): a refresh finds the connection
    // gone and the window says so, never "Connected" beside a refusal.
    void aDeadConnectionIsShownDisconnected();
    void accountPasswordShownNowhere();
};

void tst_RemoteServiceManager::initTestCase() {
    RegisterAdminWindows();
}

void tst_RemoteServiceManager::init() {
    m_f = std::make_unique<test::SshManagerFixture>();
    m_power = std::make_unique<test::FakePower>();
    m_f->ssh.answer("systemctl_list-units", "cron.service loaded active running Regular background jobs\n"
                                            "nginx.service loaded inactive dead A web server\n");
    m_f->ssh.answer("systemctl_list-unit-files",
                    "cron.service enabled enabled\nnginx.service disabled enabled\n");
}

void tst_RemoteServiceManager::cleanup() {
    test::closeAllWindows();
    m_power.reset();
    m_f.reset();
}

void tst_RemoteServiceManager::startsAndRestartsThereOverOneConnection() {
    ServiceManagerNow* w = connected();
    QVERIFY(w->isConnected);
    QCOMPARE(column(w, 2), (QStringList{"cron", "nginx"}));
    QCOMPARE(column(w, 1), (QStringList{"Running", "Stopped"}));
    selectRow(w->lstService(), 1);
    w->StartSvc_Load();
    QVERIFY(m_f->ssh.runs().contains(
        QStringList({"systemctl", "--no-ask-password", "start", "--", "nginx.service"})));
    QCOMPARE(w->panelText(3), QStringLiteral("Service listing done")); // listed again after the start

    m_f->ui.answerMessage(QMessageBox::Yes);
    w->butReboot_Load();
    QCOMPARE(w->panelText(3), QStringLiteral("Function success"));
    QCOMPARE(m_f->ssh.runs().last(), (QStringList{"systemctl", "--no-ask-password", "reboot"}));
    QVERIFY(m_power->calls.isEmpty()); // this machine was never asked

    QCOMPARE(m_f->ssh.mastersMade(), 1);
    QCOMPARE(m_f->ssh.directRequests(), 0);
    QVERIFY(m_f->ssh.masterOpen());
    QTest::mouseClick(w->Disconnect, Qt::LeftButton);
    QVERIFY(!m_f->ssh.masterOpen());
    QVERIFY(m_f->ssh.calls().last().arguments.contains("exit"));
}

void tst_RemoteServiceManager::aDeadConnectionIsShownDisconnected() {
    m_f->ssh.acceptPassword("pw of adm");
    ServiceManagerNow* w = connected("adm", "pw of adm");
    QVERIFY(w->isConnected);
    QVERIFY(QFile::remove(m_f->ssh.folder() + QStringLiteral("/master")));
    m_f->ssh.failEveryCall(255, "adm@web1: Permission denied (publickey,password).\n");
    w->RefreshSvc_Load();
    QVERIFY(!w->isConnected);
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    QCOMPARE(w->panelText(2), QStringLiteral("Connect again"));
    QVERIFY(!w->Shape2->isVisibleTo(w));
    QCOMPARE(w->objectRows().rowCount(), 0);
}

void tst_RemoteServiceManager::accountPasswordShownNowhere() {
    m_f->ssh.acceptPassword("pw of adm");
    ServiceManagerNow* w = connected("adm", "pw of adm");
    QVERIFY(w->isConnected);
    QCOMPARE(w->panelText(4), QStringLiteral("LAB\\adm"));
    for (int r = 0; r < w->eventRows()->rowCount(); ++r)
        QVERIFY(!w->eventRows()->cell(r, 0).contains(QLatin1String("pw of")));
    const auto calls = m_f->ssh.calls();
    QCOMPARE(calls.first().password, QStringLiteral("pw of adm"));
    QCOMPARE(calls.first().arguments.at(calls.first().arguments.indexOf("-l") + 1), QStringLiteral("adm"));
    for (const auto& call : calls)
        QVERIFY(!(call.arguments + call.environment).join(' ').contains(QLatin1String("pw of")));

    // a refused key: the window says so in the platform's words
    QTest::mouseClick(w->Disconnect, Qt::LeftButton);
    m_f->ssh.failEveryCall(255, "web1: Permission denied (publickey).\n");
    QTest::mouseClick(w->Option1, Qt::LeftButton);
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    QVERIFY(!w->isConnected);
    QCOMPARE(w->ProgressLabel1->text(), QStringLiteral("Access is denied."));
    QCOMPARE(w->panelText(1), QStringLiteral("Unable to connect"));
    QCOMPARE(w->panelText(2), QStringLiteral("Access is denied."));

    // a name the check refuses, and one that does not resolve: the cause in panel 2 too
    m_f->ssh.failEveryCall(255, "ssh: Could not resolve hostname web9: Name or service not known\n");
    for (const QString& name : {QStringLiteral("web1;id"), QStringLiteral("web9")}) {
        w->ComboServer->setEditText(name);
        QTest::mouseClick(w->butConnect, Qt::LeftButton);
        QCOMPARE(w->panelText(1), QStringLiteral("Unable to connect"));
        QCOMPARE(w->panelText(2),
                 name == QLatin1String("web9")
                     ? QStringLiteral("The RPC server is unavailable. The name web9 does not resolve.")
                     : QStringLiteral("Not a valid server name: web1;id"));
    }
}

QTEST_MAIN(tst_RemoteServiceManager)
#include "tst_RemoteServiceManager.moc"
