/*
 * Tests the main window as a whole: the order of its start-up steps, its menus and shortcuts, and
 * how it closes itself and the windows it holds. console() only constructs and shows the window; a
 * test that wants the start-up sequence calls MDIForm_Load() itself, usually with a StartPageProbe
 * in place to take a snapshot midway. Three plain windows registered once for the run stand in for
 * real ones, and m_log records the order in which watched windows close. The tests share the
 * process-wide registry, settings and URL opener, so each must leave them ready for the next.
 */
#include "common/AppFolder.h"
#include "common/Settings.h"
#include "platform/UrlOpener.h"
#include "shell/MDIConsole.h"
#include "tests/support/ui/CloseLog.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/SideMenu.h"
#include "widgets/WindowRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>
#include <stdexcept>

using namespace kv;

namespace {

// What the console looked like when it asked for the start page.
class StartPageProbe final : public platform::UrlOpener {
public:
    // Installs itself as the process-wide opener, and the destructor puts the default back by
    // passing null. Declare it after the console is made and before MDIForm_Load(), in the scope
    // of the test, so that it is gone again before cleanup() runs.
    explicit StartPageProbe(MDIConsole* console, bool fail = false)
        : m_console(console)
        , m_fail(fail) {
        platform::setUrlOpener(this);
    }
    ~StartPageProbe() override { platform::setUrlOpener(nullptr); }
    bool open(const QUrl& url) override {
        opened << url;
        // Start-up is still in the middle of its sequence here, so what the registry and menu hold
        // at this moment shows which steps have already run.
        QWidget* splash = WindowRegistry::instance().find("Loading");
        splashShown = splash && splash->isVisible();
        menuGroups = m_console->xpSideMenu1->groupCount();
        gettingStarted = WindowRegistry::instance().find("rules") != nullptr;
        // Thrown after the snapshot is taken, so the recorded state is valid in the failing case
        // too.
        if (m_fail)
            throw std::runtime_error("no browser");
        return true;
    }
    QList<QUrl> opened;
    // These three start with the opposite of what a correct start-up gives (true, 0 and false). If
    // open() is never called, the order test fails instead of passing on untouched defaults.
    bool splashShown = false;
    int menuGroups = -1;
    bool gettingStarted = true;

private:
    MDIConsole* m_console;
    bool m_fail;
};

} // namespace

class tst_MDIConsole final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;
    std::unique_ptr<test::UiRecorder> m_ui;
    QPointer<MDIConsole> m_console;
    // A member and not a local, because the factories registered in initTestCase() go on using it
    // for the whole run.
    test::CloseLog m_log;

    // The log must watch the console before anything can close it. The side menu has no groups yet
    // at this point; MDIForm_Load() adds them.
    MDIConsole* console() {
        m_console = new MDIConsole;
        m_log.watch(m_console);
        m_console->show();
        return m_console;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startUpRunsInItsOrder();
    void startUpWithoutAMakerSiteOpensNothing();
    void aFailingStepIsShownAndStartUpGoesOn();
    void menuBarCaptions_data();
    // the captions as they are; each may carry an underlined letter, a menu title must
    void menuBarCaptions();
    void menuBarOrder();

    // F6 goes between the side menu and the working window; Tab walks the menu from there.
    void keyboardReachesTheSideMenuFromGettingStarted();

    // As large as before, or as the screen's free part where that is smaller.
    void opensWithinTheScreen();
    void keysOfTheWorkingArea_data();
    void keysOfTheWorkingArea();
    void escapeClosesTheShellsWindows_data();
    void escapeClosesTheShellsWindows();
    void ctrlQExitsTheConsole();
    void statusBarToggle();
    void shutdownClosesTheNewestFirst();
    void exitWithNoOtherWindowClosesOnlyTheMainWindow();
    void infosShowsTheOneGettingStarted();
    void aboutAndLicense();
    void manageListsTheOpenWindows();
    void graphModeIsAPublicMember();
};

void tst_MDIConsole::initTestCase() {
    // Each factory copies its name, since the loop variables are gone by the time a window is
    // opened. The title is the name plus " window", which the Manage menu test relies on.
    for (const char* name : {"First", "Second", "Third"}) {
        const QString n = QLatin1String(name);
        WindowRegistry::instance().registerFactory(n, [this, n] {
            auto* w = new QWidget;
            w->setObjectName(n);
            w->setWindowTitle(n + QStringLiteral(" window"));
            m_log.watch(w);
            return w;
        });
    }
}

void tst_MDIConsole::init() {
    m_home = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
    // Written after the temporary folder is set up, because the settings file is located through
    // AppFolder.
    Settings::setMakerSite(QStringLiteral("https://kestrova.example"));
}

void tst_MDIConsole::cleanup() {
    if (m_console)
        m_console->close();
    test::closeAllWindows();
    // Demands that the console is really gone, not just hidden, after each test; a survivor would
    // still be around when the next test makes its own.
    QVERIFY(!m_console);
    // Closing the windows above adds entries of its own, so the log is emptied last to let the
    // next test start from nothing.
    m_log.closed.clear();
    m_ui.reset();
    m_home.reset();
}

void tst_MDIConsole::startUpRunsInItsOrder() {
    MDIConsole* main = console();
    StartPageProbe probe(main);
    int groupsWhenGettingStartedCame = -1;
    bool splashWhenGettingStartedCame = false;
    auto watch = connect(&WindowRegistry::instance(), &WindowRegistry::windowsChanged, this, [&] {
        // The -1 marks "not seen yet", so the values are taken at the first change that finds
        // Getting started in the registry. Later changes, such as the splash going away, must not
        // overwrite them.
        if (groupsWhenGettingStartedCame < 0 && WindowRegistry::instance().find("rules")) {
            groupsWhenGettingStartedCame = main->xpSideMenu1->groupCount();
            splashWhenGettingStartedCame = WindowRegistry::instance().find("Loading") != nullptr;
        }
    });
    main->MDIForm_Load();
    // The lambda refers to locals of this function, so it must be disconnected before they go out
    // of scope.
    disconnect(watch);

    // the start page was asked for with the splash up, before the menu and Getting started
    QCOMPARE(probe.opened, QList<QUrl>{QUrl("https://kestrova.example/start_kestrova.php")});
    QVERIFY(probe.splashShown);
    // No groups here and four when Getting started appears: together these place the building of
    // the menu between the two steps.
    QCOMPARE(probe.menuGroups, 0);
    QVERIFY(!probe.gettingStarted);
    // Getting started came after the menu, while the splash was still there
    QCOMPARE(groupsWhenGettingStartedCame, 4);
    QVERIFY(splashWhenGettingStartedCame);
    // and the splash is gone at the end
    QVERIFY(!WindowRegistry::instance().find("Loading"));
    QWidget* rules = WindowRegistry::instance().find("rules");
    QVERIFY(rules && rules->isVisible());
    QCOMPARE(rules->windowTitle(), QStringLiteral("Getting started"));

    QCOMPARE(main->windowTitle(), QStringLiteral("Kestrova Administrator"));
    QCOMPARE(main->statusText(1), QStringLiteral("Kestrova Vuduzur"));
    QCOMPARE(main->statusText(2), QString());
    QCOMPARE(main->statusText(3), QString());
    // The second and third panels are empty but must exist, hence the count of labels beside their
    // texts.
    QCOMPARE(main->BarStatus->findChildren<QLabel*>().size(), 3);
    QVERIFY(m_ui->shown().isEmpty());
}

void tst_MDIConsole::startUpWithoutAMakerSiteOpensNothing() {
    // Replaces the address written by init(). Start-up then skips the page without a message,
    // whereas the License action reports a missing site.
    Settings::setMakerSite(QString());
    MDIConsole* main = console();
    StartPageProbe probe(main);
    main->MDIForm_Load();
    QVERIFY(probe.opened.isEmpty());
    QVERIFY(WindowRegistry::instance().find("rules"));
    QVERIFY(!WindowRegistry::instance().find("Loading"));
    QVERIFY(m_ui->shown().isEmpty());
}

void tst_MDIConsole::aFailingStepIsShownAndStartUpGoesOn() {
    MDIConsole* main = console();
    // The exception leaves open() in the middle of start-up. It must become exactly one message,
    // with the menu, Getting started and the removal of the splash still following.
    StartPageProbe probe(main, true);
    main->MDIForm_Load();
    QCOMPARE(m_ui->messages().size(), 1);
    QVERIFY(m_ui->lastMessage().contains("no browser"));
    QCOMPARE(main->xpSideMenu1->groupCount(), 4);
    QVERIFY(WindowRegistry::instance().find("rules"));
    QVERIFY(!WindowRegistry::instance().find("Loading"));
    QCOMPARE(main->statusText(1), QStringLiteral("Kestrova Vuduzur"));
}

void tst_MDIConsole::menuBarCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Select") << "Select"
                            << "Console";
    QTest::newRow("Close") << "Close"
                           << "Exit Console";
    QTest::newRow("mnuView") << "mnuView"
                             << "Dis&play";
    QTest::newRow("mnuViewStatusBar") << "mnuViewStatusBar"
                                      << "Status B&ar";
    QTest::newRow("Real_Time") << "Real_Time"
                               << "Manage";
    QTest::newRow("Informations") << "Informations"
                                  << "?";
    // The trailing space counts: only the ampersands are stripped before the texts are compared.
    QTest::newRow("About") << "About"
                           << "About ";
    QTest::newRow("License") << "License"
                             << "License";
    QTest::newRow("Infos") << "Infos"
                           << "Infos";
}

void tst_MDIConsole::menuBarCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    MDIConsole* main = console();
    // Captions are compared without their mnemonic marks, so "Dis&play" in the table matches any
    // placing of the mark in "Display". The mark itself is counted separately.
    const auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
    // Menus are looked up first, then actions, because both are named in one table. Either way the
    // text must hold exactly one ampersand, so a literal "&&" in a caption would fail.
    if (auto* menu = main->menuBar()->findChild<QMenu*>(name)) {
        QCOMPARE(plain(menu->title()), plain(caption));
        QCOMPARE(menu->title().count(QLatin1Char('&')), 1);
    } else if (auto* action = main->findChild<QAction*>(name)) {
        QCOMPARE(plain(action->text()), plain(caption));
        QCOMPARE(action->text().count(QLatin1Char('&')), 1);
    } else {
        QFAIL("no such menu item");
    }
}

void tst_MDIConsole::menuBarOrder() {
    MDIConsole* main = console();
    QStringList titles;
    for (QAction* a : main->menuBar()->actions())
        titles << a->text();
    // Unlike the caption test, this compares the marks too, so moving a mnemonic to another letter
    // fails here.
    QCOMPARE(titles, (QStringList{"&Console", "Dis&play", "&Manage", "&?"}));
    QStringList help;
    for (QAction* a : main->Informations->actions())
        help << a->objectName();
    QCOMPARE(help, (QStringList{"About", "License", "Infos"}));
}

void tst_MDIConsole::keyboardReachesTheSideMenuFromGettingStarted() {
    MDIConsole* main = console();
    StartPageProbe probe(main);
    main->MDIForm_Load();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    QWidget* rules = WindowRegistry::instance().find("rules");
    auto* close = test::child<QPushButton>(rules, "CmdClose");
    // Gives F6 a known control to return to; the last check expects the focus on this very button.
    close->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(main->xpSideMenu1->isAncestorOf(QApplication::focusWidget()));
    QAbstractButton* manageAlerts = main->xpSideMenu1->itemButton(2, 1);
    // Stops after 20 steps, so a Tab chain that never reaches the item ends in a failed comparison
    // and not in an endless loop.
    for (int step = 0; step < 20 && QApplication::focusWidget() != manageAlerts; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), manageAlerts);
    // and back to the control that had the focus
    QTest::keyClick(manageAlerts, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), close);
}

void tst_MDIConsole::opensWithinTheScreen() {
    MDIConsole* main = console();
    const QSize room = main->screen()->availableGeometry().size();
    // Width and height are limited separately: free space of 1366 x 728 gives 1100 x 728, and 1920
    // x 1040 gives the full 1100 x 760.
    QCOMPARE(main->size(), QSize(1100, 760).boundedTo(room));
}

void tst_MDIConsole::keysOfTheWorkingArea_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("openAfter"); // of the two working windows
    QTest::addColumn<QString>("active");
    // Second is opened last and is therefore the active one. Closing it leaves one window, First;
    // switching keeps both and also ends on First.
    QTest::newRow("Ctrl+F4 closes the active one") << QKeyCombination(Qt::CTRL, Qt::Key_F4) << 1 << "First";
    QTest::newRow("Ctrl+Tab goes to the other") << QKeyCombination(Qt::CTRL, Qt::Key_Tab) << 2 << "First";
}

void tst_MDIConsole::keysOfTheWorkingArea() {
    QFETCH(QKeyCombination, key);
    QFETCH(int, openAfter);
    QFETCH(QString, active);
    MDIConsole* main = console();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    WindowRegistry::instance().open("First");
    QWidget* second = WindowRegistry::instance().open("Second");
    // Placed inside Second so that the key press starts within the active subwindow, as it would
    // for someone typing there.
    auto* field = new QLineEdit(second); // something to hold the focus
    field->show();
    field->setFocus();
    QTest::keyClick(field, key.key(), key.keyboardModifiers());
    // A closed subwindow may still be waiting for deletion; flushing makes the count below reflect
    // what is left.
    test::flushDeletes();
    QCOMPARE(main->mdiArea->subWindowList().size(), openAfter);
    QCOMPARE(main->mdiArea->activeSubWindow()->widget()->objectName(), active);
}

void tst_MDIConsole::escapeClosesTheShellsWindows_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("About") << "aboute";
    QTest::newRow("Getting started") << "rules";
}

void tst_MDIConsole::escapeClosesTheShellsWindows() {
    QFETCH(QString, window);
    MDIConsole* main = console();
    main->activateWindow();
    // The guarded pointer turns null when the window is deleted, which is how the test tells
    // closing from mere hiding.
    QPointer<QWidget> w = WindowRegistry::instance().open(window);
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->window()));
    // Escape has to start inside the window under test. If nothing in it holds the focus, or
    // nothing has the focus at all, its first button is given it.
    if (!w->isAncestorOf(QApplication::focusWidget()))
        w->findChild<QPushButton*>()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    test::flushDeletes();
    QVERIFY(!w);
    QVERIFY(m_console); // the main window stays
}

void tst_MDIConsole::ctrlQExitsTheConsole() {
    MDIConsole* main = console();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    // Checking the binding first separates a wrong shortcut from one that is set but does not
    // reach the action.
    QCOMPARE(main->Close->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
    test::flushDeletes();
    QVERIFY(!m_console);
}

void tst_MDIConsole::statusBarToggle() {
    MDIConsole* main = console();
    QVERIFY(main->mnuViewStatusBar->isChecked());
    QVERIFY(main->BarStatus->isVisible());
    // Goes through the action and not the bar, so the tick and the visibility must change together
    // in both directions.
    main->mnuViewStatusBar->trigger();
    QVERIFY(!main->mnuViewStatusBar->isChecked());
    QVERIFY(!main->BarStatus->isVisible());
    main->mnuViewStatusBar->trigger();
    QVERIFY(main->mnuViewStatusBar->isChecked());
    QVERIFY(main->BarStatus->isVisible());
    QCOMPARE(main->statusBar(), main->BarStatus);
    // Both rectangles are in the main window's coordinates. The bar shown again must end no higher
    // than the central widget, that is, sit back at the bottom.
    QVERIFY(main->BarStatus->geometry().bottom() >= main->centralWidget()->geometry().bottom());
}

void tst_MDIConsole::shutdownClosesTheNewestFirst() {
    MDIConsole* main = console();
    WindowRegistry& reg = WindowRegistry::instance();
    reg.open("First");
    reg.open("Second");
    reg.open("Third");
    // Opening order is First, Second, Third; closing and reopening First makes it Second, Third,
    // First. Shutdown then closes them in reverse after the console: First, Third, Second.
    reg.find("First")->close(); // opened again below: it counts from then
    reg.open("First");
    // Drops the entry left by closing First above, so that the log holds the shutdown alone.
    m_log.closed.clear();
    main->Close->trigger();
    // Compared before the pending deletes are flushed: the closing happens within trigger(), while
    // the objects may go later.
    QCOMPARE(m_log.closed, (QStringList{"MDIConsole", "First", "Third", "Second"}));
    test::flushDeletes();
    QVERIFY(!m_console);
    QVERIFY(reg.windows().isEmpty());
}

void tst_MDIConsole::exitWithNoOtherWindowClosesOnlyTheMainWindow() {
    MDIConsole* main = console();
    main->Close->trigger();
    QCOMPARE(m_log.closed, QStringList{"MDIConsole"});
    test::flushDeletes();
    QVERIFY(!m_console);
}

void tst_MDIConsole::infosShowsTheOneGettingStarted() {
    MDIConsole* main = console();
    main->Infos->trigger();
    QWidget* first = WindowRegistry::instance().find("rules");
    QVERIFY(first && first->isVisible());
    main->Infos->trigger();
    // The same pointer shows that the window was reused; the count below also catches a second one
    // that find() would not return.
    QCOMPARE(WindowRegistry::instance().find("rules"), first);
    QCOMPARE(main->findChildren<QWidget*>("rules").size(), 1);
}

void tst_MDIConsole::aboutAndLicense() {
    MDIConsole* main = console();
    test::OpenerRecorder opener;
    main->About->trigger();
    QWidget* about = WindowRegistry::instance().find("aboute");
    QVERIFY(about && about->isVisible());
    // The leading space is part of the expected title.
    QCOMPARE(about->windowTitle(), QStringLiteral(" About"));
    main->License->trigger();
    QCOMPARE(opener.opened, QList<QUrl>{QUrl("https://kestrova.example/kestrova_eula.php")});
    QVERIFY(m_ui->shown().isEmpty());
    // Taking the site away between two triggers shows that the address is read each time: the
    // second one opens no further page, so the count stays at 1, and a message names the settings
    // file instead.
    Settings::setMakerSite(QString());
    main->License->trigger();
    QCOMPARE(opener.opened.size(), 1);
    QCOMPARE(
        m_ui->messages(),
        QStringList{QStringLiteral("No web site is set: add MakerSite (or DocumentationSite) to [Web] in ") +
                    QDir::toNativeSeparators(AppFolder::path(Known::Settings))});
}

void tst_MDIConsole::manageListsTheOpenWindows() {
    MDIConsole* main = console();
    WindowRegistry::instance().open("Second");
    WindowRegistry::instance().open("Third");
    // The list of windows is refreshed on aboutToShow. Emitting the signal by hand does that
    // without popping up the menu, which would wait for input.
    QMetaObject::invokeMethod(main->Real_Time, "aboutToShow");
    QStringList texts;
    for (QAction* a : main->Real_Time->actions())
        texts << a->text();
    QCOMPARE(texts, (QStringList{"&1 Second window", "&2 Third window"}));
    // Third was opened last and is active, so ending on Second shows that the entry really
    // switched windows.
    main->Real_Time->actions().at(0)->trigger();
    QCOMPARE(main->mdiArea->activeSubWindow()->widget(), WindowRegistry::instance().find("Second"));

    WindowRegistry::instance().find("Third")->close();
    QMetaObject::invokeMethod(main->Real_Time, "aboutToShow");
    QCOMPARE(main->Real_Time->actions().size(), 1);
}

void tst_MDIConsole::graphModeIsAPublicMember() {
    MDIConsole* main = console();
    QCOMPARE(main->GraphMode, QString());
    // how the report windows write it, without knowing the class
    QWidget* found = WindowRegistry::instance().find("MDIConsole");
    QCOMPARE(found, main);
    // setProperty() returns true only for a property declared in the class. A misspelt or
    // undeclared name would create a dynamic property, return false and leave the member
    // unchanged.
    QVERIFY(found->setProperty("GraphMode", QStringLiteral("Socket")));
    QCOMPARE(main->GraphMode, QStringLiteral("Socket"));
}

QTEST_MAIN(tst_MDIConsole)
#include "tst_MDIConsole.moc"
