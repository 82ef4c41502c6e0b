#include "admin/AdminWindows.h"
#include "admin/MenuPrinterManagerNow.h"
#include "admin/PrinterManagerNow.h"
#include "admin/ReportView.h"
#include "admin/ShareManagerNow.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/machine/FakeSsh.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kv;

// The printer manager on another machine, through the real locator, the real printer interface and
// a fake ssh client.
class tst_RemotePrinterManager final : public test::AskpassTestCase {
    Q_OBJECT

    std::unique_ptr<test::SshManagerFixture> m_f;

    template <class Manager> Manager* connectedAs(const QString& name, const QString& user) {
        auto* w = WindowRegistry::instance().open<Manager>(name);
        w->ComboDomaine->setEditText(QStringLiteral("LAB"));
        w->ComboServer->setEditText(QStringLiteral("web1"));
        QTest::mouseClick(w->Option3, Qt::LeftButton);
        QTest::keyClicks(w->txtUsername, user);
        QTest::keyClicks(w->txtPassword, QStringLiteral("secret"));
        QTest::mouseClick(w->butConnect, Qt::LeftButton);
        return w;
    }
    // The login of the ssh call that ran `tool` last; empty when none did.
    QString loginOfLast(const QString& tool) const {
        const QList<test::FakeSsh::Call> calls = m_f->ssh.calls();
        for (qsizetype i = calls.size() - 1; i >= 0; --i) {
            const QStringList& arguments = calls.at(i).arguments;
            if (arguments.join(QLatin1Char(' ')).contains(tool))
                return arguments.value(arguments.indexOf(QStringLiteral("-l")) + 1);
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pauseRunsOverTheManagersOwnConnection();
};

void tst_RemotePrinterManager::initTestCase() {
    RegisterAdminWindows();
}

void tst_RemotePrinterManager::init() {
    m_f = std::make_unique<test::SshManagerFixture>();
    m_f->ssh.answer("lpstat_-p", "printer Lab is idle.  enabled since Thu 31 Dec 2026\n");
    m_f->ssh.answer("lpstat_-v", "device for Lab: ipp://10.0.0.9/ipp\n");
}

void tst_RemotePrinterManager::cleanup() {
    test::closeAllWindows();
    m_f.reset();
}

void tst_RemotePrinterManager::pauseRunsOverTheManagersOwnConnection() {
    // another window holds a connection to the same machine, opened first, under another account
    auto* shares = connectedAs<ShareManagerNow>(QStringLiteral("ShareManagerNow"), QStringLiteral("bob"));
    QVERIFY(shares->isConnected);
    auto* w = connectedAs<PrinterManagerNow>(QStringLiteral("PrinterManagerNow"), QStringLiteral("alice"));
    QVERIFY(w->isConnected);
    QCOMPARE(w->objectRows().cell(0, 0), QStringLiteral("Lab"));

    selectRow(w->lstPrinter(), 0);
    w->menuWindow()->findChild<QAction*>(QStringLiteral("PausePrinterSetting"))->trigger();
    QCOMPARE(w->ProgressLabel1->text(), QStringLiteral("End enumerating...")); // no failure code
    QCOMPARE(m_f->ssh.runs().last(), (QStringList{"cupsdisable", "Lab"}));
    QCOMPARE(loginOfLast(QStringLiteral("cupsdisable")), QStringLiteral("alice"));
}

QTEST_MAIN(tst_RemotePrinterManager)
#include "tst_RemotePrinterManager.moc"
