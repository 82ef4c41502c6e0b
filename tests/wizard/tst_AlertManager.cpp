/*
 * Checks the hub from which new alerts are created and the whole road behind it: hub, picker,
 * chooser, editor. Each window opens the next through WindowRegistry and then closes, so the tests
 * find the current window by name and compare the list of names to see that no other is left.
 * Every test gets a fresh temporary application folder and a fresh message recorder. The road runs
 * against a FakeManagement, which supplies the services, processes, printers and shares that the
 * pickers list.
 */
#include "common/Settings.h"
#include "editors/AlertEditor.h"
#include "editors/EditorProfiles.h"
#include "editors/EditorWindows.h"
#include "tests/support/machine/FakeManagement.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/LabelLink.h"
#include "widgets/WindowRegistry.h"
#include "wizard/AlarmModeChooser.h"
#include "wizard/AlertManager.h"
#include "wizard/ResourcePicker.h"
#include "wizard/WizardWindows.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kv;
using test::child;

class tst_AlertManager final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;
    std::unique_ptr<test::UiRecorder> m_ui;

    // The typed open() returns the hub as an AlertManager, so the tests can use its links
    // directly.
    static AlertManager* openHub() { return WindowRegistry::instance().open<AlertManager>("AlertManager"); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startState();
    void links_data();
    void links();
    void helpPage();
    void road_data();
    void road();
};

void tst_AlertManager::initTestCase() {
    // Both sets are needed: the road starts in the wizard windows and ends in an editor.
    RegisterEditorWindows();
    RegisterWizardWindows();
}

void tst_AlertManager::init() {
    m_home = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
}

void tst_AlertManager::cleanup() {
    // Windows go first, while the recorder can still take a message they may raise; the folder
    // goes last.
    test::closeAllWindows();
    m_ui.reset();
    m_home.reset();
}

void tst_AlertManager::startState() {
    AlertManager* hub = openHub();
    QVERIFY(hub);
    QCOMPARE(hub->windowTitle(), QString());
    QCOMPARE(child<QLabel>(hub, "Label1")->text(), QStringLiteral("Alert Manager"));
    // All six links have the same caption and tooltip, so a user can tell them apart only by the
    // frame around them.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(hub->link(i)->text(), QStringLiteral("Create a new alert"));
        QCOMPARE(hub->link(i)->toolTip(), QStringLiteral("Manage Create a new alert"));
        QCOMPARE(hub->link(i)->linkColour(), LabelLink::normalColour());
    }
    QCOMPARE(child<QPushButton>(hub, "CmdNext")->text(), QStringLiteral("Close"));
    QCOMPARE(child<QWidget>(hub, "xpPanelB")->toolTip(), QStringLiteral("Select action "));
    // The button named CmdNext is captioned "Close" and closes the hub.
    QTest::mouseClick(child<QPushButton>(hub, "CmdNext"), Qt::LeftButton);
    test::flushDeletes();
    QVERIFY(!WindowRegistry::instance().find("AlertManager"));
}

// One row for each link: its index, the registry name of the picker it opens, and the title of the
// frame it stands in.
void tst_AlertManager::links_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("frame");
    QTest::newRow("0 counters") << 0 << "PerfmonManager"
                                << "Monitoring Performance";
    QTest::newRow("1 services") << 1 << "WMISelectService"
                                << "Monitoring a Windows Service";
    QTest::newRow("2 processes") << 2 << "WMISelectProcess"
                                 << "Monitoring a Process";
    QTest::newRow("3 ports") << 3 << "WMISelectSocket"
                             << "Monitoring a Port";
    QTest::newRow("4 printers") << 4 << "WMISelectPrinter"
                                << "Monitoring a Printer";
    QTest::newRow("5 shares") << 5 << "WMISelectShare"
                              << "Monitoring a Share";
}

// A link turns red and opens its picker, which outlives the hub.
void tst_AlertManager::links() {
    QFETCH(int, index);
    QFETCH(QString, picker);
    QFETCH(QString, frame);
    QPointer<AlertManager> hub = openHub();
    LabelLink* link = hub->link(index);
    // The link takes its description from the frame title, so this also proves that the index
    // belongs to the right frame.
    QCOMPARE(link->accessibleDescription(), frame);
    QCOMPARE(AlertManager::pickerName(index), picker);
    // Tells a picker that was not registered from a click that failed to open it.
    QVERIFY(WindowRegistry::instance().hasFactory(picker));
    QTest::mouseClick(link, Qt::LeftButton);
    // The hub is closed by now but not yet deleted, so its link can still be read until
    // flushDeletes() runs.
    QCOMPARE(link->linkColour(), LabelLink::visitedColour());
    test::flushDeletes();
    QVERIFY(!hub);
    // Exactly one name: the picker is open and the hub has left the registry.
    QCOMPARE(WindowRegistry::instance().names(), QStringList{AlertManager::pickerName(index)});
    WindowRegistry::closeWindow(WindowRegistry::instance().find(AlertManager::pickerName(index)));
    test::flushDeletes();
    QCOMPARE(WindowRegistry::instance().names(), QStringList()); // the hub does not come back
}

void tst_AlertManager::helpPage() {
    test::OpenerRecorder opener;
    Settings::setMakerSite("https://kestrova.example");
    AlertManager* hub = openHub();
    QTest::mouseClick(child<QToolButton>(hub, "Image3"), Qt::LeftButton);
    QCOMPARE(opener.opened,
             QList<QUrl>{QUrl("https://kestrova.example/help.php?page=help/prereq_monitor_001.php")});
    QVERIFY(WindowRegistry::instance().find("AlertManager"));
    // The help button is not one of the links, so none of them may turn to the visited colour.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(hub->link(i)->linkColour(), LabelLink::normalColour());
    // an empty site opens nothing; the opener says why, and the hub stays as it was
    Settings::setMakerSite(QString());
    QTest::mouseClick(child<QToolButton>(hub, "Image3"), Qt::LeftButton);
    // Still the one page from the first click; the second click added a message instead.
    QCOMPARE(opener.opened.size(), 1);
    QCOMPARE(m_ui->shown().size(), 1);
    QVERIFY(WindowRegistry::instance().find("AlertManager"));
}

void tst_AlertManager::road_data() {
    QTest::addColumn<int>("hubLink");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("mode");
    // The number is the hub link, the text the value expected in the editor. Four kinds with three
    // modes each make twelve rows. For link 2 the expected text is "svchost", while the fake
    // machine runs "svchost.exe": the ending is dropped on the way.
    const QList<std::pair<int, QString>> kinds{{1, "Spooler"}, {2, "svchost"}, {4, "HP 1"}, {5, "data"}};
    const char* modes[] = {"mail", "log", "script"};
    for (const auto& [link, resource] : kinds)
        for (int mode = 0; mode < 3; ++mode)
            QTest::newRow(qPrintable(AlertManager::pickerName(link) + QLatin1Char(' ') + modes[mode]))
                << link << resource << mode;
}

// Hub, picker, chooser, editor: the editor holds the picked values and is the only window left.
void tst_AlertManager::road() {
    QFETCH(int, hubLink);
    QFETCH(QString, resource);
    QFETCH(int, mode);
    // Declared before the first click so that it stays in place for the whole road.
    test::FakeManagement net;
    auto& srv = net.machine("srv1");
    // One entry of each kind, so that the picker's list must hold exactly one item whichever kind
    // is tested.
    srv.services = {"Spooler"};
    srv.processes = {"svchost.exe"};
    srv.printers = {"HP 1"};
    srv.shares = {"data"};

    QTest::mouseClick(openHub()->link(hubLink), Qt::LeftButton);
    const QString pickerName = AlertManager::pickerName(hubLink);
    auto* picker = WindowRegistry::instance().find<ResourcePicker>(pickerName);
    QVERIFY(picker);
    // The later window names are looked up from the picker's kind and the chooser's row, so the
    // test follows the same tables as the program.
    const QString chooserName = picker->kind().chooser;
    const QString editorName = ChooserRows::find(chooserName)->editors[mode];
    QVERIFY2(EditorProfiles::find(editorName), qPrintable(editorName));

    // Typed in rather than chosen from the list, so these two boxes need not be filled first.
    child<QComboBox>(picker, "ComboDomaine")->setEditText("DOM");
    child<QComboBox>(picker, "ComboServer")->setEditText("srv1");
    auto* combo = child<QComboBox>(picker, picker->kind().comboName);
    // Entering the box is what fills its list. The event is sent directly, so the test does not
    // depend on the window being active.
    QFocusEvent entry(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(combo, &entry);
    QCOMPARE(combo->count(), 1);
    combo->setCurrentIndex(0);
    // The plain pointer dangles after the deletion below; this one turns null and can be checked.
    QPointer<ResourcePicker> pickerLeft = picker;
    QTest::mouseClick(child<QPushButton>(picker, "Command1"), Qt::LeftButton);
    test::flushDeletes();
    QVERIFY(!pickerLeft);

    auto* chooser = WindowRegistry::instance().find<AlarmModeChooser>(chooserName);
    QVERIFY(chooser);
    QTest::mouseClick(chooser->link(mode), Qt::LeftButton);
    test::flushDeletes();

    // Picker and chooser are both gone, and the editor for the chosen mode is the only entry left.
    QCOMPARE(WindowRegistry::instance().names(), QStringList{editorName});
    auto* editor = WindowRegistry::instance().find<AlertEditor>(editorName);
    // Domain, server and resource arrive in Text1 to Text3. The row for link 5 ends as "DOM",
    // "srv1", "data".
    QCOMPARE((QStringList{editor->Text1()->text(), editor->Text2()->text(), editor->Text3()->text()}),
             (QStringList{"DOM", "srv1", resource}));
    // The whole road must pass without a single message or dialog.
    QVERIFY(m_ui->shown().isEmpty());
}

QTEST_MAIN(tst_AlertManager)
#include "tst_AlertManager.moc"
