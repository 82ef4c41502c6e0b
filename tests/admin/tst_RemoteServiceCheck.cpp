#include "admin/AdminWindows.h"
#include "admin/ServiceManageNowOnce.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/machine/FakeSsh.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kv;

// The single service check of another machine, through the real locator and a fake ssh client.
class tst_RemoteServiceCheck final : public test::AskpassTestCase {
    Q_OBJECT

    std::unique_ptr<test::SshManagerFixture> m_f;

    static void click(QWidget* w, const char* button) {
        QTest::mouseClick(test::child<QPushButton>(w, QLatin1String(button)), Qt::LeftButton);
    }
    int opened() const { return m_f->ssh.mastersMade(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void readsStartsAndStopsThereOverOneConnection();
    void unreachableShowsNoState();
};

void tst_RemoteServiceCheck::initTestCase() {
    RegisterAdminWindows();
}

void tst_RemoteServiceCheck::init() {
    m_f = std::make_unique<test::SshManagerFixture>();
    m_f->ssh.answer("systemctl_list-units", "nginx.service loaded inactive dead A web server\n");
    m_f->ssh.answer("systemctl_list-unit-files", "nginx.service enabled enabled\n");
}

void tst_RemoteServiceCheck::cleanup() {
    test::closeAllWindows();
    m_f.reset();
}

void tst_RemoteServiceCheck::readsStartsAndStopsThereOverOneConnection() {
    auto* w = WindowRegistry::instance().open<ServiceManageNowOnce>(QStringLiteral("ServiceManageNowOnce"));
    w->ComboDomaine->setEditText(QStringLiteral("LAB"));
    w->ComboServer->setEditText(QStringLiteral("web1"));
    w->ComboService->setEditText(QStringLiteral("nginx"));
    click(w, "Command2");
    QCOMPARE(w->Label8->text(), QStringLiteral("The Service is Stopped"));
    for (const char* button : {"Command1", "ZemCommand1"}) {
        m_f->ui.answerMessage(QMessageBox::Yes);
        click(w, button);
        QTRY_COMPARE(w->panelText(4), QStringLiteral("Operation done"));
        w->BarStatus->setText(4, QString());
    }
    const QList<QStringList> runs = m_f->ssh.runs();
    QVERIFY(runs.contains(QStringList({"systemctl", "--no-ask-password", "start", "--", "nginx.service"})));
    QVERIFY(runs.contains(QStringList({"systemctl", "--no-ask-password", "stop", "--", "nginx.service"})));
    QCOMPARE(opened(), 1);
    QCOMPARE(m_f->ssh.directRequests(), 0);

    // a failing tool there is a failed operation
    m_f->ssh.answer("systemctl_start", "", 5, "Failed to start nginx.service: Access denied\n");
    m_f->ui.answerMessage(QMessageBox::Yes);
    click(w, "Command1");
    QTRY_COMPARE(w->panelText(4), QStringLiteral("Operation failed"));

    QVERIFY(m_f->ssh.masterOpen());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_f->ssh.masterOpen()); // the connection ends with the window
}

void tst_RemoteServiceCheck::unreachableShowsNoState() {
    m_f->ssh.failEveryCall(255, "ssh: connect to host web1 port 22: Connection refused\n");
    auto* w = WindowRegistry::instance().open<ServiceManageNowOnce>(QStringLiteral("ServiceManageNowOnce"));
    w->ComboServer->setEditText(QStringLiteral("web1"));
    w->ComboService->setEditText(QStringLiteral("nginx"));
    click(w, "Command2");
    QCOMPARE(w->Label8->text(), QStringLiteral("Service status"));
    QVERIFY(w->Shape1->isHidden() && w->Shape2->isHidden());
}

QTEST_MAIN(tst_RemoteServiceCheck)
#include "tst_RemoteServiceCheck.moc"
