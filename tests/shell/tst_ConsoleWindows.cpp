#include "common/AppFolder.h"
#include "common/MachineFacts.h"
#include "editors/AlertEditor.h"
#include "shell/ConsoleWindows.h"
#include "shell/MDIConsole.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/SideMenu.h"
#include "widgets/WindowRegistry.h"
#include "wizard/AlertManager.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace kv;

// The real windows behind the side menu, as the program registers them.
class tst_ConsoleWindows final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;
    std::unique_ptr<test::UiRecorder> m_ui;
    QPointer<MDIConsole> m_console;

    void scheduleAction() { QTest::mouseClick(m_console->xpSideMenu1->itemButton(2, 2), Qt::LeftButton); }
    static QList<QWidget*> schedulers() {
        QList<QWidget*> found;
        for (QWidget* w : WindowRegistry::instance().windows())
            if (w->objectName() == QLatin1String("CreateActionSCRIPT"))
                found << w;
        return found;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // "Monitoring" > "Manage Alerts" shows the new-alert hub, once.
    void manageAlertsShowsTheHub();
    void scheduleActionOpensOneScheduler();
};

void tst_ConsoleWindows::initTestCase() {
    RegisterConsoleWindows();
}

void tst_ConsoleWindows::init() {
    m_home = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
    m_console = new MDIConsole;
    m_console->show();
    m_console->BuildSideMenu();
}

void tst_ConsoleWindows::cleanup() {
    if (m_console)
        m_console->close();
    test::closeAllWindows();
    m_ui.reset();
    m_home.reset();
}

void tst_ConsoleWindows::manageAlertsShowsTheHub() {
    QTest::mouseClick(m_console->xpSideMenu1->itemButton(2, 1), Qt::LeftButton);
    auto* hub = WindowRegistry::instance().find<AlertManager>("AlertManager");
    QVERIFY(hub && hub->isVisible());
    QTest::mouseClick(m_console->xpSideMenu1->itemButton(2, 1), Qt::LeftButton);
    QCOMPARE(WindowRegistry::instance().names().count("AlertManager"), 1);
    QCOMPARE(m_console->mdiArea->subWindowList().size(), 1);
    QVERIFY(m_ui->shown().isEmpty());
}

void tst_ConsoleWindows::scheduleActionOpensOneScheduler() {
    scheduleAction();
    QPointer<AlertEditor> scheduler = WindowRegistry::instance().find<AlertEditor>("CreateActionSCRIPT");
    QVERIFY(scheduler && scheduler->isVisible());
    QCOMPARE(scheduler->windowTitle(), QString("Script Scheduler"));
    QCOMPARE(scheduler->Text2()->text(), GetComputerNameText());
    QCOMPARE(m_console->mdiArea->subWindowList().size(), 1);
    auto* subject = test::child<QLineEdit>(scheduler, "Text11");
    auto* script = test::child<QLineEdit>(scheduler, "Text8");
    subject->setText("nightly");
    script->setText("run.bat");

    // again while open: the same window, as it was
    scheduleAction();
    QCOMPARE(schedulers(), QList<QWidget*>{scheduler.data()});
    QCOMPARE(subject->text(), QString("nightly"));
    QCOMPARE(m_console->mdiArea->subWindowList().size(), 1);

    // after "Validate" the next click starts afresh
    QTest::mouseClick(test::child<QPushButton>(scheduler, "CmdVerify"), Qt::LeftButton);
    QTest::mouseClick(test::child<QPushButton>(scheduler, "CmdValidate"), Qt::LeftButton);
    QCOMPARE(m_ui->messages(), QStringList{" Alert registred & active "});
    QTRY_VERIFY(scheduler.isNull());
    QCOMPARE(test::tableRows(AppFolder::path(Known::ScheduleDb), "Alert").size(), 1);
    scheduleAction();
    scheduler = WindowRegistry::instance().find<AlertEditor>("CreateActionSCRIPT");
    QVERIFY(scheduler);
    QCOMPARE(test::child<QLineEdit>(scheduler, "Text11")->text(), QString());
    QCOMPARE(scheduler->Text1()->text(), QString("Local"));

    // and after "Close"
    QTest::mouseClick(test::child<QPushButton>(scheduler, "CmdCancel"), Qt::LeftButton);
    QTRY_VERIFY(scheduler.isNull());
    scheduleAction();
    QCOMPARE(schedulers().size(), 1);
    QCOMPARE(test::tableRows(AppFolder::path(Known::ScheduleDb), "Alert").size(), 1);
}

QTEST_MAIN(tst_ConsoleWindows)
#include "tst_ConsoleWindows.moc"
