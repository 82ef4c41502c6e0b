#include "common/Settings.h"
#include "shell/ConsoleWindows.h"
#include "shell/MDIConsole.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/SideMenu.h"
#include "widgets/WindowRegistry.h"
#include "wizard/AlertManager.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

using namespace kv;

class tst_ConsoleWindows final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { test::closeAllWindows(); }

    // "Monitoring" > "Manage Alerts" on the real main window shows the new-alert hub, once.
    void manageAlertsShowsTheHub() {
        test::TempAppFolder home;
        test::UiRecorder ui;
        RegisterConsoleWindows();
        QPointer<MDIConsole> console = new MDIConsole;
        console->show();
        console->BuildSideMenu();
        QTest::mouseClick(console->xpSideMenu1->itemButton(2, 1), Qt::LeftButton);
        auto* hub = WindowRegistry::instance().find<AlertManager>("AlertManager");
        QVERIFY(hub);
        QVERIFY(hub->isVisible());
        QTest::mouseClick(console->xpSideMenu1->itemButton(2, 1), Qt::LeftButton);
        QCOMPARE(WindowRegistry::instance().names().count("AlertManager"), 1);
        QVERIFY(ui.shown().isEmpty());
        console->close();
    }
};

QTEST_MAIN(tst_ConsoleWindows)
#include "tst_ConsoleWindows.moc"
