/*
 * Opens the program's own registered windows through side menu clicks or straight from
 * WindowRegistry and checks what a user meets there: placement, spoken names, Tab order and single
 * instances. The factories are registered once for the run, while each test gets a fresh app
 * folder, message recorder and console with its menu built. A click goes through xpSideMenu1, and
 * the resulting window is then looked up in the registry by object name. Cleanup closes the
 * windows before the recorder and folder they may use are released.
 */
#include "common/AppFolder.h"
#include "common/MachineFacts.h"
#include "editors/AlertEditor.h"
#include "shell/ConsoleWindows.h"
#include "shell/MDIConsole.h"
#include "shell/SideMenuTable.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/SideMenu.h"
#include "widgets/WindowRegistry.h"
#include "wizard/AlertManager.h"
#include "wizard/ChooserRows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

using namespace kv;

// The real windows behind the side menu, as the program registers them.
class tst_ConsoleWindows final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;
    std::unique_ptr<test::UiRecorder> m_ui;
    // A guarded pointer, because the console can be deleted by closing it; cleanup() tests it
    // before use.
    QPointer<MDIConsole> m_console;

    void scheduleAction() { QTest::mouseClick(m_console->xpSideMenu1->itemButton(2, 2), Qt::LeftButton); }
    // Collects every match, where find() hands back a single window, so a second scheduler opened
    // by mistake shows up in the list.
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
    void everySideMenuWindow_data();
    // Each opens where it can be seen whole, or scrolled to; each control Tab reaches has a name of its own.
    void everySideMenuWindow();

    // The windows the side menu's windows open: each control Tab reaches has a name of its own.
    void furtherWindowsNameTheirControls_data();
    void furtherWindowsNameTheirControls();
    void managerListsNamed_data();
    void managerListsNamed();

    // "Monitoring" > "Manage Alerts" shows the new-alert hub, once.
    void manageAlertsShowsTheHub();
    void scheduleActionOpensOneScheduler();
};

void tst_ConsoleWindows::initTestCase() {
    // The registry is a singleton that init() and cleanup() do not empty of factories, so one
    // registration serves all tests here.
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
    // The windows go first, while m_ui can still record a message shown on closing and m_home
    // still exists.
    test::closeAllWindows();
    m_ui.reset();
    m_home.reset();
}

void tst_ConsoleWindows::everySideMenuWindow_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("window");
    // Rows without a window name open no registered window, so they give no test row.
    for (const SideMenuRow& row : SideMenuTable::rows())
        if (!row.window.isEmpty())
            QTest::addRow("%s", qPrintable(row.window)) << row.group << row.item << row.window;
}

void tst_ConsoleWindows::everySideMenuWindow() {
    QFETCH(int, group);
    QFETCH(int, item);
    QFETCH(QString, window);
    QTest::mouseClick(m_console->xpSideMenu1->itemButton(group, item), Qt::LeftButton);
    QWidget* w = WindowRegistry::instance().find(window);
    QVERIFY(w && w->isVisible());
    // A window hosted in the working area has a QMdiSubWindow as its parent; one that does not is
    // measured against the screen in the else branch.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        QMdiArea* area = m_console->mdiArea;
        const QRect room = area->viewport()->rect();
        const QRect frame = sub->geometry();
        // The scroll bar checks below look at the right and bottom edges only, so the left and top
        // edges must not be negative.
        QVERIFY2(frame.left() >= 0 && frame.top() >= 0, qPrintable(window));
        // what lies beyond the area is reached by its scroll bars
        QVERIFY(frame.right() - room.right() <= area->horizontalScrollBar()->maximum());
        // For example, a frame whose bottom is at 700 in a viewport whose last row is 599 needs a
        // vertical scroll range of at least 101. A frame that fits gives a difference of zero or
        // less and passes with no scroll range at all.
        QVERIFY(frame.bottom() - room.bottom() <= area->verticalScrollBar()->maximum());
        // its buttons, reached by the keyboard, come into view
        m_console->activateWindow();
        // Focus changes take effect only in the active window, so the loop below would prove
        // nothing before activation.
        QVERIFY(QTest::qWaitForWindowActive(m_console));
        for (QPushButton* button : w->findChildren<QPushButton*>()) {
            // Hidden and disabled buttons cannot take the focus. isVisibleTo(w) asks about w and
            // what lies inside it, whatever state the windows around it are in.
            if (!button->isVisibleTo(w) || !button->isEnabled())
                continue;
            button->setFocus(Qt::TabFocusReason);
            // Measured after setFocus(), because taking the focus is what should scroll the button
            // into the viewport.
            const QRect at(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
            QVERIFY2(room.contains(at), qPrintable(button->text()));
        }
    } else {
        QVERIFY(w->screen()->availableGeometry().contains(w->frameGeometry()));
    }
    const QStringList names = test::spokenNames(w);
    // An empty entry stands for a control without a name; the joined list in the failure text
    // shows between which neighbours it sits.
    QVERIFY2(!names.contains(QString()), qPrintable(names.join(QLatin1String(" | "))));
    const QStringList twice = test::sharedNames(names);
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1String(" | "))));

    // Tab reaches every list and tree
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->window()));
    QList<QWidget*> reached;
    // constLast() needs a non-empty list, so each side menu window must contain at least one
    // button. The Tab walk starts from the last one found and relies on the focus chain wrapping
    // round to the rest.
    QWidget* start = w->findChildren<QAbstractButton*>().constLast();
    start->setFocus(Qt::TabFocusReason);
    // The bound ends the walk even if Tab gets stuck between two controls. With 10 names there are
    // 25 key presses, enough for two rounds and a little slack.
    for (qsizetype step = 0; step <= 2 * names.size() + 4; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        if (!reached.contains(focus))
            reached << focus;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // Two kinds of item view are left out: headers, which are item views themselves, and the popup
    // list of a combo box, recognised by its grandparent being the combo. The grandparent may be
    // null, which qobject_cast accepts.
    for (QAbstractItemView* view : w->findChildren<QAbstractItemView*>())
        if (view->isVisibleTo(w) && !qobject_cast<QHeaderView*>(view) &&
            !qobject_cast<QComboBox*>(view->parentWidget()->parentWidget()))
            QVERIFY2(reached.contains(view), qPrintable(view->objectName()));
}

void tst_ConsoleWindows::furtherWindowsNameTheirControls_data() {
    QTest::addColumn<QString>("window");
    // These windows are opened by name and not through a menu click; the names in the chooser
    // table are appended, so a new chooser row is tested without a change here.
    QStringList names{"WMISelectSocket",      "PerfmonManager", "CreateProcess", "Createshare",
                      "ServiceManageNowOnce", "rules",          "aboute"};
    for (const ChooserRow& row : ChooserRows::all())
        names << row.name;
    for (const QString& name : names)
        QTest::addRow("%s", qPrintable(name)) << name;
}

void tst_ConsoleWindows::furtherWindowsNameTheirControls() {
    QFETCH(QString, window);
    // Opened straight from the registry, so whatever the opening window would normally hand over
    // is absent.
    QWidget* w = WindowRegistry::instance().open(window);
    QVERIFY(w);
    const QStringList names = test::spokenNames(w);
    QVERIFY2(!names.contains(QString()), qPrintable(names.join(QLatin1String(" | "))));
    QVERIFY2(test::sharedNames(names).isEmpty(), qPrintable(names.join(QLatin1String(" | "))));
}

void tst_ConsoleWindows::managerListsNamed_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::newRow("services") << 2 << "lstService"
                              << "Services";
    QTest::newRow("processes") << 3 << "lstProcess"
                               << "Processes";
    QTest::newRow("printers") << 5 << "lstPrinter"
                              << "Printers";
    QTest::newRow("shares") << 6 << "lstShare"
                            << "Shares";
}

void tst_ConsoleWindows::managerListsNamed() {
    QFETCH(int, item);
    QFETCH(QString, list);
    QTest::mouseClick(m_console->xpSideMenu1->itemButton(1, item), Qt::LeftButton);
    QWidget* view = nullptr;
    // The row does not say which window holds the list, so the open windows are searched for a
    // view of that object name and the first hit is kept.
    for (QWidget* w : WindowRegistry::instance().windows())
        if (!view)
            view = w->findChild<QAbstractItemView*>(list);
    QVERIFY(view);
    // Reads the name as assistive software gets it, which can differ from the object name used to
    // find the view: lstService must be spoken as "Services".
    QTEST(QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name), "name");
}

void tst_ConsoleWindows::manageAlertsShowsTheHub() {
    QTest::mouseClick(m_console->xpSideMenu1->itemButton(2, 1), Qt::LeftButton);
    auto* hub = WindowRegistry::instance().find<AlertManager>("AlertManager");
    QVERIFY(hub && hub->isVisible());
    // The second click comes while the hub is open and must bring up the same one: one name in the
    // registry, one subwindow and no message.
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
    // The typed texts are markers. They must survive a click that finds the window open and be
    // gone from a window created afresh.
    subject->setText("nightly");
    script->setText("run.bat");

    // again while open: the same window, as it was
    scheduleAction();
    // Comparing the whole list proves both that the window is the same object and that no second
    // one exists.
    QCOMPARE(schedulers(), QList<QWidget*>{scheduler.data()});
    QCOMPARE(subject->text(), QString("nightly"));
    QCOMPARE(m_console->mdiArea->subWindowList().size(), 1);

    // after "Validate" the next click starts afresh
    QTest::mouseClick(test::child<QPushButton>(scheduler, "CmdVerify"), Qt::LeftButton);
    QTest::mouseClick(test::child<QPushButton>(scheduler, "CmdValidate"), Qt::LeftButton);
    QCOMPARE(m_ui->messages(), QStringList{" Alert registred & active "});
    // The editor may be deleted only once events are processed, so this waits for the guarded
    // pointer to clear. Clicking again sooner could find the old window.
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
    // Still the one row written by "Validate": neither "Close" nor opening the scheduler again
    // stores an alert.
    QCOMPARE(test::tableRows(AppFolder::path(Known::ScheduleDb), "Alert").size(), 1);
}

QTEST_MAIN(tst_ConsoleWindows)
#include "tst_ConsoleWindows.moc"
