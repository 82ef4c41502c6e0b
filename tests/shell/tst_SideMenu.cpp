#include "common/AppFolder.h"
#include "common/Settings.h"
#include "shell/MDIConsole.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/SideMenu.h"
#include "widgets/WindowRegistry.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

using namespace kv;

namespace {

// The position in the list is the number less one: kMenu.at(2).second.at(1) is group 3, item 2. A
// doubled ampersand is how a button caption shows a single one.
const QList<QPair<QString, QStringList>> kMenu{
    {"Administration",
     {"Performance Counters", "Windows Services", "Windows Processes", "Windows Sockets", "Windows Printers",
      "Windows Shares"}},
    {"Monitoring", {"Manage Alerts", "Schedule Action"}},
    {"Reporting", {"Graphical Reports", "Alert Manager", "Alarms && Logs"}},
    {"Kestrova online", {"Online help", "Online request", "Optional services", "Open support request"}},
};

// One name for each item of groups 1 to 3 in menu order, 6 + 2 + 3 = 11, so the order must follow
// kMenu. The items of the last group open web pages and have no entry.
const QStringList kWindows{"PerfCounter",       "ServiceManagerNow",  "ProcessManagerNow",
                           "WinsockManagerNow", "PrinterManagerNow",  "ShareManagerNow",
                           "AlertManager",      "CreateActionSCRIPT", "Console",
                           "ViewAlerts",        "Console_Main"};

// Searches depth first and requires the button role as well as the name, so a label with the same
// text does not count. Returns null when nothing matches or the root is null.
QAccessibleInterface* findAccessible(QAccessibleInterface* root, const QString& name) {
    if (!root)
        return nullptr;
    if (root->text(QAccessible::Name) == name && root->role() == QAccessible::Button)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* found = findAccessible(root->child(i), name))
            return found;
    return nullptr;
}

} // namespace

class tst_SideMenu final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;
    std::unique_ptr<test::UiRecorder> m_ui;
    QPointer<MDIConsole> m_console;
    // How often each factory ran, by window name; it tells a reused window from one loaded again.
    // Cleared in init().
    QHash<QString, int> m_loads;

    // Must come before click(), which goes through m_console. Factories may be registered before
    // it or after it, as long as that happens before the click that needs them.
    SideMenu* menu() {
        m_console = new MDIConsole;
        m_console->show();
        m_console->BuildSideMenu();
        return m_console->xpSideMenu1;
    }
    void click(int group, int item) {
        QTest::mouseClick(m_console->xpSideMenu1->itemButton(group, item), Qt::LeftButton);
    }
    // Registering a name again replaces its factory, so a test that swaps one in must do so after
    // this call. Nothing here removes them, which is why the test for unbuilt windows has to stay
    // first among the slots.
    void registerWindows() {
        for (const QString& name : kWindows)
            WindowRegistry::instance().registerFactory(name, [this, name] {
                ++m_loads[name];
                auto* w = new QWidget;
                w->setWindowTitle(name);
                return w;
            });
    }

private Q_SLOTS:
    void init();
    void cleanup();

    // Runs before any factory is registered: the windows of later work do not exist yet.
    void anItemWhoseWindowIsNotBuiltDoesNothing();
    void groupsAndItemsInOrder();
    void pointedItemsUseTheUnderlinedFont();
    void itemsOpenTheirWindowOnce_data();
    void itemsOpenTheirWindowOnce();
    void theAlertManagerItemIsTheCatalogue();
    void onlineItemsOpenPagesAndNoWindow_data();
    void onlineItemsOpenPagesAndNoWindow();
    void onlineItemsWithoutASiteSaySo();
    void aPairOutsideTheTableDoesNothing();
    void aWindowThatFailsToOpenGivesAShortMessage_data();
    void aWindowThatFailsToOpenGivesAShortMessage();

    // An item not given a colour is dark on the strip's pale background, under a dark palette too.
    void itemsReadUnderADarkPalette();

    // A header or item that takes the focus while scrolled away comes into view; F6 comes back to it.
    void aFocusedItemComesIntoView();
    void aScreenReaderFindsAndPressesEveryItem();

    // What the header shows and tells: the arrow and the state agree with the items shown.
    static void checkFoldSign(SideMenu* m, int group, bool expanded) {
        // Qt Test runs only slots without parameters, so this helper is not taken for a test. A
        // failed check returns from the helper alone; the calling test is marked as failed but
        // goes on.
        QAbstractButton* header = m->groupButton(group);
        QCOMPARE(m->groupExpanded(group), expanded);
        // The first item stands for the whole group. Its real visibility is compared, so the
        // console must be shown.
        QCOMPARE(m->itemButton(group, 1)->isVisible(), expanded);
        const QAccessible::State state = QAccessible::queryAccessibleInterface(header)->state();
        QVERIFY(state.expandable);
        QCOMPARE(bool(state.expanded), expanded);
        QCOMPARE(bool(state.collapsed), !expanded);
        QVERIFY(!header->icon().isNull());
        QCOMPARE(header->text(), m->groupCaption(group)); // the caption itself is unchanged
    }

    void groupsFoldAndUnfoldAndShowIt();
    void aDoubleClickOnAHeaderLeavesTheGroupOpen();

    // What the alarms and logs console does, knowing only the object name and the numbers.
    void theFurtherSettingIsReachedByNumbers();
};

void tst_SideMenu::init() {
    m_home = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
    Settings::setMakerSite(QStringLiteral("https://kestrova.example"));
    m_loads.clear();
}

void tst_SideMenu::cleanup() {
    if (m_console)
        m_console->close();
    test::closeAllWindows();
    m_ui.reset();
    m_home.reset();
}

void tst_SideMenu::anItemWhoseWindowIsNotBuiltDoesNothing() {
    menu();
    // Clicks all of group 1 and "Schedule Action" while no factory exists: the registry must still
    // hold the console alone, and no message may appear.
    for (int item = 1; item <= 6; ++item)
        click(1, item);
    click(2, 2);
    QCOMPARE(WindowRegistry::instance().windows(), QList<QWidget*>{m_console.data()});
    QVERIFY(m_ui->shown().isEmpty());
}

void tst_SideMenu::groupsAndItemsInOrder() {
    SideMenu* m = menu();
    QCOMPARE(m->groupCount(), 4);
    for (int g = 1; g <= 4; ++g) {
        const auto& [caption, items] = kMenu.at(g - 1);
        QCOMPARE(m->groupCaption(g), caption);
        QCOMPARE(m->itemCount(g), items.size());
        QCOMPARE(m->groupButton(g)->text(), caption);
        QVERIFY(m->groupCaptionFont(g).bold());
        QCOMPARE(m->groupCaptionFont(g).family(), QStringLiteral("Arial"));
        QCOMPARE(m->groupCaptionFont(g).pointSize(), 9);
        QCOMPARE(m->groupColour(g), QColor(Qt::white));
        QVERIFY(m->groupExpanded(g));
        QVERIFY(!m->groupSpecial(g));
        for (int i = 1; i <= items.size(); ++i) {
            QCOMPARE(m->itemCaption(g, i), items.at(i - 1));
            // The accessible name is the caption with its ampersand pairs reduced, so it differs
            // from the caption for "Alarms && Logs".
            QCOMPARE(m->itemButton(g, i)->accessibleName(), SideMenu::displayText(items.at(i - 1)));
            const QFont f = m->itemFont(g, i);
            QCOMPARE(f.family(), QStringLiteral("Arial"));
            QCOMPARE(f.pointSize(), 9);
            QVERIFY(!f.underline());
            QVERIFY(!f.bold());
            // The normal font is plain and the hot font underlined, so the underline can appear
            // only while an item is being pointed at.
            QVERIFY(m->itemHotFont(g, i).underline());
            QVERIFY(m->itemHotTracking(g, i));
            QCOMPARE(m->itemColour(g, i), QColor(0, 0, 255));
            QVERIFY(!m->itemVisited(g, i));
        }
    }
    QCOMPARE(m->menuFont().family(), QStringLiteral("Arial"));
    QCOMPARE(m->menuFont().pointSize(), 9);
    // the ampersand pair is drawn as one
    QCOMPARE(m->itemButton(3, 3)->text(), QStringLiteral("Alarms && Logs"));
    QCOMPARE(m->itemButton(3, 3)->accessibleName(), QStringLiteral("Alarms & Logs"));
}

void tst_SideMenu::pointedItemsUseTheUnderlinedFont() {
    SideMenu* m = menu();
    QAbstractButton* b = m->itemButton(1, 2);
    // Sending the events directly makes the result independent of where the real pointer is, and
    // delivery is immediate, so the font can be read on the next line.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(b, &enter);
    QVERIFY(b->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(b, &leave);
    QVERIFY(!b->font().underline());
}

void tst_SideMenu::itemsOpenTheirWindowOnce_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("window");
    // Runs on across the groups to pair menu positions with kWindows: group 3, item 2 gets index 6
    // + 2 + 1 = 9, "ViewAlerts".
    int n = 0;
    for (int g = 1; g <= 3; ++g)
        for (int i = 1; i <= kMenu.at(g - 1).second.size(); ++i, ++n)
            QTest::addRow("%d,%d %s", g, i, qPrintable(kWindows.at(n))) << g << i << kWindows.at(n);
}

void tst_SideMenu::itemsOpenTheirWindowOnce() {
    QFETCH(int, group);
    QFETCH(int, item);
    QFETCH(QString, window);
    registerWindows();
    menu();
    click(group, item);
    QPointer<QWidget> w = WindowRegistry::instance().find(window);
    QVERIFY(w && w->isVisible());
    // Two windows: the console, which is in the registry itself, and the one just opened.
    QCOMPARE(WindowRegistry::instance().windows().size(), 2);
    // again while open: the same window, not loaded again
    click(group, item);
    QCOMPARE(WindowRegistry::instance().find(window), w.data());
    QCOMPARE(m_loads.value(window), 1);
    // closed, then clicked: loaded afresh
    WindowRegistry::closeWindow(w);
    click(group, item);
    QCOMPARE(m_loads.value(window), 2);
    // If the old window has been deleted, w.data() is null, and the check then requires that
    // find() returns a window at all.
    QVERIFY(WindowRegistry::instance().find(window) != w.data());
    QVERIFY(m_ui->shown().isEmpty());
}

void tst_SideMenu::theAlertManagerItemIsTheCatalogue() {
    registerWindows();
    menu();
    // The caption and the window name do not correspond: "Alert Manager" opens ViewAlerts, while
    // the window named AlertManager belongs to "Manage Alerts" in group 2.
    click(3, 2);
    QVERIFY(WindowRegistry::instance().find("ViewAlerts"));
    QVERIFY(!WindowRegistry::instance().find("AlertManager"));
    click(2, 1);
    QVERIFY(WindowRegistry::instance().find("AlertManager"));
}

void tst_SideMenu::onlineItemsOpenPagesAndNoWindow_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("url");
    QTest::newRow("Online help") << 1 << "https://kestrova.example/help.php?page=help/prereq_001.php";
    QTest::newRow("Online request") << 2 << "https://kestrova.example/request.php";
    QTest::newRow("Optional services") << 3 << "https://kestrova.example/services_pricing.php";
    QTest::newRow("Open support request") << 4 << "https://kestrova.example/support_request.php";
}

void tst_SideMenu::onlineItemsOpenPagesAndNoWindow() {
    QFETCH(int, item);
    QFETCH(QString, url);
    test::OpenerRecorder opener;
    menu();
    click(4, item);
    QCOMPARE(opener.opened, QList<QUrl>{QUrl(url)});
    // The one window is the console, so the page was opened without a registered window.
    QCOMPARE(WindowRegistry::instance().windows().size(), 1);
    QVERIFY(m_ui->shown().isEmpty());
}

void tst_SideMenu::onlineItemsWithoutASiteSaySo() {
    Settings::setMakerSite(QString());
    test::OpenerRecorder opener;
    menu();
    for (int item = 1; item <= 4; ++item)
        click(4, item);
    QVERIFY(opener.opened.isEmpty());
    // Four copies of the same text, one for each click: the message is repeated and not shown just
    // once.
    QCOMPARE(m_ui->messages(),
             QStringList(
                 4, QStringLiteral("No web site is set: add MakerSite (or DocumentationSite) to [Web] in ") +
                        QDir::toNativeSeparators(AppFolder::path(Known::Settings))));
}

void tst_SideMenu::aPairOutsideTheTableDoesNothing() {
    registerWindows();
    test::OpenerRecorder opener;
    menu();
    // Calls the dispatcher directly, since no button exists for these pairs. They cover one past
    // the last item (2,3 and 1,7), one past the last group (5,1), zero and a negative group.
    for (auto [g, i] : {std::pair{2, 3}, {0, 0}, {1, 7}, {5, 1}, {-1, 2}})
        m_console->DispatchSideMenu(g, i);
    QCOMPARE(WindowRegistry::instance().windows().size(), 1);
    QVERIFY(opener.opened.isEmpty());
    QVERIFY(m_ui->shown().isEmpty());
}

void tst_SideMenu::aWindowThatFailsToOpenGivesAShortMessage_data() {
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QString>("message");
    QTest::newRow("factory throws") << true
                                    << "Graphical Reports could not be opened: the chart library is missing";
    QTest::newRow("no window") << false << "Graphical Reports could not be opened.";
}

void tst_SideMenu::aWindowThatFailsToOpenGivesAShortMessage() {
    QFETCH(bool, throws);
    QFETCH(QString, message);
    registerWindows();
    WindowRegistry::instance().registerFactory("Console", [throws]() -> QWidget* {
        if (throws)
            throw std::runtime_error("the chart library is missing");
        return nullptr;
    });
    menu();
    click(3, 1);
    // The message names the item by its caption, "Graphical Reports", and not by its window name,
    // "Console".
    QCOMPARE(m_ui->messages(), QStringList{message});
    QVERIFY(!WindowRegistry::instance().find("Console"));
    // the menu goes on working
    click(3, 3);
    QVERIFY(WindowRegistry::instance().find("Console_Main"));
    QCOMPARE(m_ui->messages().size(), 1);
}

void tst_SideMenu::itemsReadUnderADarkPalette() {
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    // The palette applies to the whole application and must be set before the strip is built, so
    // that the item gets its default colour while the dark palette is in force.
    QApplication::setPalette(dark);
    SideMenu strip;
    const int group = strip.addGroup(QStringLiteral("Sorting..."));
    const int item = strip.addItem(group, QStringLiteral("Services"));
    // Restored before the check, because a failing QVERIFY returns at once and would leave the
    // dark palette to later tests.
    QApplication::setPalette(before);
    // Lightness runs from 0 to 255. The palette's own text colour, 0xE0 in each channel, has 224
    // and would fail, so the item cannot simply have inherited it.
    QVERIFY(strip.itemColour(group, item).lightness() < 64);
}

void tst_SideMenu::aFocusedItemComesIntoView() {
    SideMenu* m = menu();
    // Low enough that the menu no longer fits its strip; without scrolling the checks below would
    // prove nothing.
    m_console->resize(m_console->width(), 260);
    m_console->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_console));
    auto* scroll = m->findChild<QScrollArea*>();
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0); // the menu is taller than its strip
    // The last item, the first header and then one in between, so the view has to move both down
    // and up. The final target is also the one that focusMenu() must return to.
    for (QAbstractButton* target : {m->itemButton(4, 4), m->groupButton(1), m->itemButton(3, 2)}) {
        target->setFocus(Qt::TabFocusReason);
        const QRect shown(target->mapTo(scroll->viewport(), QPoint(0, 0)), target->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(target->text()));
    }
    // Moves the focus out of the menu first; otherwise it would still be on the item and the
    // return would not be tested.
    m_console->mdiArea->setFocus();
    m->focusMenu();
    QCOMPARE(QApplication::focusWidget(), m->itemButton(3, 2));
}

void tst_SideMenu::aScreenReaderFindsAndPressesEveryItem() {
    SideMenu* m = menu();
    QSignalSpy clicks(m, &SideMenu::itemClick);
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(m);
    QVERIFY(root);
    for (int g = 1; g <= 4; ++g) {
        QVERIFY(findAccessible(root, kMenu.at(g - 1).first));
        for (int i = 1; i <= kMenu.at(g - 1).second.size(); ++i) {
            // The lookup needs the spoken form, "Alarms & Logs", because findAccessible() compares
            // with the accessible name.
            const QString name = SideMenu::displayText(kMenu.at(g - 1).second.at(i - 1));
            QAccessibleInterface* button = findAccessible(root, name);
            QVERIFY2(button, qPrintable(name));
            QVERIFY(button->actionInterface());
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // The press may be carried out only when events run, so this waits for the signal.
            // takeFirst() then empties the spy, so each item is again expected to bring exactly
            // one click.
            QTRY_COMPARE(clicks.size(), 1);
            QCOMPARE(clicks.takeFirst(), (QList<QVariant>{g, i}));
        }
    }
}

void tst_SideMenu::groupsFoldAndUnfoldAndShowIt() {
    SideMenu* m = menu();
    QAbstractButton* header = m->groupButton(2);
    checkFoldSign(m, 2, true);
    // The cache key identifies the icon's contents, so a different key after folding shows that
    // another arrow was set.
    const qint64 openArrow = header->icon().cacheKey();
    QTest::mouseClick(header, Qt::LeftButton);
    checkFoldSign(m, 2, false);
    QVERIFY(header->icon().cacheKey() != openArrow);
    checkFoldSign(m, 1, true); // the others stay
    // a screen reader presses it like any button
    QAccessible::queryAccessibleInterface(header)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    checkFoldSign(m, 2, true);
    // With the mouse and the accessible action before it, this makes four ways to toggle. Each
    // starts from the state the previous one left, so a press that does nothing or counts twice
    // fails the next check.
    QTest::keyClick(header, Qt::Key_Return);
    checkFoldSign(m, 2, false);
    QTest::keyClick(header, Qt::Key_Space);
    checkFoldSign(m, 2, true);
}

void tst_SideMenu::aDoubleClickOnAHeaderLeavesTheGroupOpen() {
    SideMenu* m = menu();
    QAbstractButton* header = m->groupButton(3);
    // The group starts open. Taken as two toggles, the double click folds and unfolds it again,
    // and arrow, state and items must all agree on open at the end.
    QTest::mouseDClick(header, Qt::LeftButton);
    checkFoldSign(m, 3, true);
}

void tst_SideMenu::theFurtherSettingIsReachedByNumbers() {
    menu();
    // Uses nothing but object names and a method name, so renaming either object, or changing
    // setItemVisited from (int, int, bool) returning bool, breaks this path without a compile
    // error.
    QObject* found = WindowRegistry::instance().find("MDIConsole")->findChild<QObject*>("xpSideMenu1");
    QVERIFY(found);
    for (int item = 1; item <= 3; ++item) {
        bool ok = false;
        QVERIFY(QMetaObject::invokeMethod(found, "setItemVisited", Q_RETURN_ARG(bool, ok), Q_ARG(int, 3),
                                          Q_ARG(int, item), Q_ARG(bool, true)));
        // The flag starts as false, so this passes only if the method ran and itself returned
        // true.
        QVERIFY(ok);
    }
    SideMenu* m = m_console->xpSideMenu1;
    QVERIFY(m->itemVisited(3, 1) && m->itemVisited(3, 2) && m->itemVisited(3, 3));
    QVERIFY(!m->itemVisited(2, 1));
    // Group 3 has three items and there is no group 9. Both calls must return false, and the count
    // below shows that no item was added by the attempt.
    QVERIFY(!m->setItemVisited(3, 4, true));
    QVERIFY(!m->setItemVisited(9, 1, true));
    QCOMPARE(m->itemCount(3), 3);
}

QTEST_MAIN(tst_SideMenu)
#include "tst_SideMenu.moc"
