#include "admin/AdminWindows.h"
#include "admin/PrinterManagerNow.h"
#include "admin/ShareManagerNow.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/machine/FakeSsh.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace kv;

// The share and printer managers on another machine without Samba or CUPS, or whose listing fails:
// the empty list says why.
class tst_RemoteShareManager final : public test::AskpassTestCase {
    Q_OBJECT

    std::unique_ptr<test::SshManagerFixture> m_f;

    template <class Manager> Manager* connected(const QString& name) {
        auto* w = WindowRegistry::instance().open<Manager>(name);
        w->ComboDomaine->setEditText(QStringLiteral("LAB"));
        w->ComboServer->setEditText(QStringLiteral("web1"));
        QTest::mouseClick(w->butConnect, Qt::LeftButton);
        return w;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void aMissingToolIsNamed();
    void aFailedListingSaysWhy();
};

void tst_RemoteShareManager::initTestCase() {
    RegisterAdminWindows();
}

void tst_RemoteShareManager::init() {
    m_f = std::make_unique<test::SshManagerFixture>();
}

void tst_RemoteShareManager::cleanup() {
    test::closeAllWindows();
    m_f.reset();
}

void tst_RemoteShareManager::aMissingToolIsNamed() {
    m_f->ssh.removeTool(QStringLiteral("net"));
    m_f->ssh.removeTool(QStringLiteral("lpstat"));
    auto* shares = connected<ShareManagerNow>(QStringLiteral("ShareManagerNow"));
    QVERIFY(shares->isConnected);
    QCOMPARE(shares->objectRows().rowCount(), 0);
    QCOMPARE(shares->panelText(2), QStringLiteral("Samba is not installed on web1 (net not found)"));
    QCOMPARE(shares->panelText(3), QStringLiteral("Share listing done"));
    auto* printers = connected<PrinterManagerNow>(QStringLiteral("PrinterManagerNow"));
    QCOMPARE(printers->panelText(2), QStringLiteral("CUPS is not installed on web1 (lpstat not found)"));
    QCOMPARE(printers->panelText(3), QStringLiteral(" Empty or Missing Class"));
}

void tst_RemoteShareManager::aFailedListingSaysWhy() {
    m_f->ssh.answer("net", "[public]\npath=/srv/public\ncomment=\n");
    auto* w = connected<ShareManagerNow>(QStringLiteral("ShareManagerNow"));
    QCOMPARE(w->objectRows().rowCount(), 1);
    m_f->ssh.failEveryCall(255, "ssh: connect to host web1 port 22: Connection refused\n");
    w->RefreshShare_Load();
    QCOMPARE(w->panelText(2), QStringLiteral("Connect again")); // the master is gone with it
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
}

QTEST_MAIN(tst_RemoteShareManager)
#include "tst_RemoteShareManager.moc"
