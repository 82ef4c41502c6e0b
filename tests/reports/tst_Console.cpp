/*
 * Drives the reporting hub as a user would, by mouse, keyboard and menu, and checks the windows
 * that result. The hub and the report windows are looked up by name in the shared WindowRegistry,
 * so what one test leaves open would be seen by the next; cleanup therefore closes them all.
 * Report windows are registered once, before the first test, while the temporary folder and the UI
 * recorder are made anew for each.
 */
#include "common/Settings.h"
#include "reports/Console.h"
#include "reports/ReportWindows.h"
#include "shell/MDIConsole.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/LabelLink.h"
#include "widgets/WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace kv;

class tst_Console final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;
    std::unique_ptr<test::UiRecorder> m_ui;

    Console* openHub() { return WindowRegistry::instance().open<Console>(QStringLiteral("Console")); }
    // Links are found by object name, LabelLink0 to LabelLink5; the same number indexes the
    // caption and window lists in the tests.
    LabelLink* link(Console* hub, int i) {
        return test::child<LabelLink>(hub, QStringLiteral("LabelLink%1").arg(i));
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void linksAndTooltips();

    // One window per link, brought forward on a second click; the link stays red until the hub reopens.
    void eachLinkOpensItsWindow();
    void helpPageAndMenuItem();
};

void tst_Console::initTestCase() {
    RegisterReportWindows();
}

void tst_Console::init() {
    m_home = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
    // Becomes the front part of the help address expected in helpPageAndMenuItem.
    Settings::setMakerSite(QStringLiteral("https://kestrova.example"));
}

void tst_Console::cleanup() {
    // Windows go first, while the recorder and the folder they were opened under still exist.
    test::closeAllWindows();
    m_ui.reset();
    m_home.reset();
}

void tst_Console::linksAndTooltips() {
    Console* hub = openHub();
    QVERIFY(hub);
    // The leading space belongs to the title, as the trailing one does to the panel's tooltip
    // below.
    QCOMPARE(hub->windowTitle(), QStringLiteral(" Global Reporting"));
    const QStringList captions{"Perfmon graphical reporting", "Service graphical reporting",
                               "Process graphical reporting", "Share graphical reporting",
                               "Printer graphical reporting", "Socket graphical reporting"};
    for (int i = 0; i < captions.size(); ++i) {
        QCOMPARE(link(hub, i)->text(), captions.at(i));
        QCOMPARE(link(hub, i)->toolTip(), "Manage " + captions.at(i));
    }
    QCOMPARE(test::child<QWidget>(hub, "xpPanelB")->toolTip(), QStringLiteral("Select action "));
}

void tst_Console::eachLinkOpensItsWindow() {
    const QStringList windows{"Perfmongraph", "ServiceGraph", "ProcessGraph",
                              "ShareGraph",   "PrinterGraph", "WinsockGraph"};
    Console* hub = openHub();
    for (int i = 0; i < windows.size(); ++i) {
        QTest::mouseClick(link(hub, i), Qt::LeftButton);
        QWidget* w = WindowRegistry::instance().find(windows.at(i));
        QVERIFY2(w, qPrintable(windows.at(i)));
        QCOMPARE(w->objectName(), windows.at(i));
        QVERIFY(link(hub, i)->visited());
        QCOMPARE(link(hub, i)->linkColour(), LabelLink::visitedColour());
    }
    QWidget* service = WindowRegistry::instance().find("ServiceGraph");
    // Taken once all six reports are open, so that a second ServiceGraph would show up as a higher
    // count.
    const int open = WindowRegistry::instance().windows().size();
    QTest::keyClick(link(hub, 1), Qt::Key_Return); // from the keyboard too
    QCOMPARE(WindowRegistry::instance().find("ServiceGraph"), service);
    QCOMPARE(WindowRegistry::instance().windows().size(), open);
    QVERIFY(WindowRegistry::instance().find("Console")); // the hub stays

    hub->CmdExit_Click();
    // Runs the pending deletions, so that openHub builds a new hub instead of finding the closed
    // one. The old pointer must not be used after this, which is why hub is assigned again.
    test::flushDeletes();
    QVERIFY(WindowRegistry::instance().find("ServiceGraph")); // closing the hub closes no report
    hub = openHub();
    for (int i = 0; i < windows.size(); ++i)
        QVERIFY(!link(hub, i)->visited());
}

void tst_Console::helpPageAndMenuItem() {
    test::OpenerRecorder opener;
    Console* hub = openHub();
    QTest::mouseClick(test::child<QToolButton>(hub, "Image2"), Qt::LeftButton);
    QCOMPARE(opener.opened.size(), 1);
    QCOMPARE(opener.opened.first().toString(),
             QStringLiteral("https://kestrova.example/help.php?page=help/prereq_monitor_001.php"));
    // The hub has to be gone before the menu is tried, or the last check would find this one and
    // pass without the menu doing anything.
    hub->close();
    test::flushDeletes();

    auto* main = new MDIConsole;
    main->show();
    main->DispatchSideMenu(3, 1); // Reporting > Graphical Reports
    QVERIFY(WindowRegistry::instance().find<Console>("Console"));
}

QTEST_MAIN(tst_Console)
#include "tst_Console.moc"
