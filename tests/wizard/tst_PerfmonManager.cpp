/*
 * Checks the picker for performance counter alerts, from browsing for a counter to the filled
 * editor. The user enters a domain, a counter path, a rule and an alarm value; CmdVerify checks
 * them and then gives way to Command1, which checks again and opens the chooser. Counter dialogs
 * are answered in advance through the UiRecorder, and the CounterRecorder notes which queries were
 * opened, added to and closed. Both are made anew for each test, together with a temporary
 * application folder, and the windows are closed before they go.
 */
#include "common/NetServerEnum.h"
#include "editors/AlertEditor.h"
#include "editors/EditorProfiles.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/LabelLink.h"
#include "widgets/WindowRegistry.h"
#include "wizard/AlarmModeChooser.h"
#include "wizard/PerfmonManager.h"
#include "wizard/WizardWindows.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kv;
using test::child;

namespace {
// With the escapes resolved it starts with two backslashes and SRV01, followed by the counter
// object and the counter name. The tests expect SRV01 as the server.
const QString kPicked = QStringLiteral("\\\\SRV01\\Processor(_Total)\\% Processor Time");

void click(const QWidget* w, const char* name) {
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}
// Stands in for the user tabbing into a box, which is when the picker fills its lists. The event
// is delivered before the call returns, and the window need not be active.
void enter(QWidget* box) {
    QFocusEvent entry(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &entry);
}
// Reads a box by name whether it is a combo box or a line edit. The combo box is tried first, and
// only when there is none of that name is a line edit expected.
QString text(const QWidget* w, const char* name) {
    if (auto* combo = w->findChild<QComboBox*>(QLatin1String(name)))
        return combo->currentText();
    return child<QLineEdit>(w, name)->text();
}
} // namespace

class tst_PerfmonManager final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startState();
    void aScriptedPick();
    void aCancelledPickClosesItsQuery();
    void openQueryFailedEndsTheStepOnly();
    void serverOfAPath_data();
    void serverOfAPath();
    void checkOrder_data();
    void checkOrder();
    void createAlertChecksAgain();
    void ruleListAfterThreeEntries();
    void handOffIntoTheCounterEditors_data();
    void handOffIntoTheCounterEditors();

private:
    PerfmonManager* openPicker() {
        return WindowRegistry::instance().open<PerfmonManager>(QStringLiteral("PerfmonManager"));
    }
    // Every box filled through the window: a domain of the browse list, a scripted pick, a rule, a value.
    PerfmonManager* filledPicker(const QString& rule = QStringLiteral(">"), const QString& value = "90") {
        PerfmonManager* p = openPicker();
        // The list is empty until the box is entered, so index 0 can be chosen only after this.
        enter(child<QComboBox>(p, "ComboDomaine"));
        child<QComboBox>(p, "ComboDomaine")->setCurrentIndex(0);
        // Queued before the click, because the browse runs inside it and takes its answer from
        // there.
        m_ui->answerCounters({kPicked});
        click(p, "cmdAddCounter");
        enter(child<QComboBox>(p, "Combo1"));
        child<QComboBox>(p, "Combo1")->setEditText(rule);
        child<QLineEdit>(p, "Text4")->setText(value);
        // Forgets the browse and its message, so that a test using this helper counts from zero.
        m_ui->clear();
        return p;
    }

    std::unique_ptr<test::TempAppFolder> m_folder;
    std::unique_ptr<test::UiRecorder> m_ui;
    std::unique_ptr<test::CounterRecorder> m_counters;
};

void tst_PerfmonManager::initTestCase() {
    RegisterWizardWindows();
}

// Runs before every test function and every data row, so recorded queries and queued answers
// cannot leak into the next one.
void tst_PerfmonManager::init() {
    m_folder = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
    m_counters = std::make_unique<test::CounterRecorder>();
}

void tst_PerfmonManager::cleanup() {
    // The windows must go while the recorders still exist; after that the members are released in
    // the reverse order of init().
    test::closeAllWindows();
    m_counters.reset();
    m_ui.reset();
    m_folder.reset();
}

void tst_PerfmonManager::startState() {
    PerfmonManager* p = openPicker();
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), QStringLiteral("Perfmon to control "));
    QCOMPARE(child<QLabel>(p, "Label3")->text(), QStringLiteral("Select  Performance counter alert"));
    QCOMPARE(child<QLabel>(p, "Label4")->text(), QStringLiteral(" Domain"));
    QCOMPARE(child<QLabel>(p, "Label2")->text(), QStringLiteral(" Select Rule "));
    // The buddy ties the label to the rule box, so that its shortcut and its accessible name lead
    // there.
    QCOMPARE(child<QLabel>(p, "Label2")->buddy(), child<QWidget>(p, "Combo1"));
    QCOMPARE(child<QWidget>(p, "xpPanelB")->toolTip(), QStringLiteral("Select action "));
    // "Create alert" stays hidden until the entries have been verified.
    QVERIFY(child<QPushButton>(p, "Command1")->isHidden());
    QVERIFY(!child<QPushButton>(p, "CmdVerify")->isHidden());
    QVERIFY(child<QLineEdit>(p, "Text2")->isReadOnly());
    // Opening the window alone must not open a counter query.
    QCOMPARE(m_counters->opened, 0);
}

// Two paths picked: the first is announced, added, put in the path box and gives the server.
void tst_PerfmonManager::aScriptedPick() {
    PerfmonManager* p = openPicker();
    // One browse that returns two paths, not two browses.
    m_ui->answerCounters({kPicked, QStringLiteral("\\\\SRV02\\Memory\\Available MBytes")});
    click(p, "cmdAddCounter");
    // The browse itself and the one message about the added counter.
    QCOMPARE(m_ui->shown().size(), 2);
    QCOMPARE(m_ui->shown().at(0).kind, QStringLiteral("counters"));
    QCOMPARE(m_ui->shown().at(0).detailLevel, 0);
    QCOMPARE(m_ui->messages(), QStringList{"New counter will be Added " + kPicked});
    QCOMPARE(m_ui->shown().at(1).icon, QMessageBox::NoIcon);
    QCOMPARE(m_ui->shown().at(1).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(text(p, "Text1"), kPicked);
    // Taken from the picked path: the part between the two leading backslashes and the next one.
    QCOMPARE(text(p, "Text2"), QStringLiteral("SRV01"));
    QCOMPARE(p->counterPath(), kPicked);
    QCOMPARE(m_counters->added, QStringList{kPicked});
    // Each query that is opened must also be closed, here after a successful pick.
    QCOMPARE(m_counters->opened, 1);
    QCOMPARE(m_counters->closed, 1);
}

void tst_PerfmonManager::aCancelledPickClosesItsQuery() {
    PerfmonManager* p = openPicker();
    child<QLineEdit>(p, "Text1")->setText(QStringLiteral("typed"));
    click(p, "cmdAddCounter"); // no answer: the browse is cancelled
    QCOMPARE(m_ui->messages(), QStringList());
    // A cancelled browse leaves a path typed earlier untouched.
    QCOMPARE(text(p, "Text1"), QStringLiteral("typed"));
    QCOMPARE(text(p, "Text2"), QString());
    QCOMPARE(m_counters->opened, 1);
    // The query is opened before the browse, so it has to be closed on this way out too.
    QCOMPARE(m_counters->closed, 1);
    QVERIFY(m_counters->added.isEmpty());
}

void tst_PerfmonManager::openQueryFailedEndsTheStepOnly() {
    PerfmonManager* p = openPicker();
    child<QComboBox>(p, "ComboDomaine")->setEditText(QStringLiteral("DOM"));
    child<QLineEdit>(p, "Text4")->setText(QStringLiteral("90"));
    // Makes the opening of the query fail. The answer queued below must stay unused, since the
    // browse is not reached.
    m_counters->failOpen = true;
    m_ui->answerCounters({kPicked});
    click(p, "cmdAddCounter");
    QCOMPARE(m_ui->shown().size(), 1); // no browse
    QCOMPARE(m_ui->messages(), QStringList{"OpenQuery failed"});
    QCOMPARE(m_ui->shown().first().icon, QMessageBox::NoIcon);
    QCOMPARE(m_ui->shown().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The failure ends only this step: the window stays open and keeps what was typed.
    QCOMPARE(WindowRegistry::instance().find(QStringLiteral("PerfmonManager")), p);
    QCOMPARE(text(p, "ComboDomaine"), QStringLiteral("DOM"));
    QCOMPARE(text(p, "Text4"), QStringLiteral("90"));
    QCOMPARE(text(p, "Text1"), QString());
}

// The server is what stands between two leading backslashes and the next backslash or the end of
// the text. Each backslash is written twice in these literals.
void tst_PerfmonManager::serverOfAPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("server");
    QTest::newRow("full path") << kPicked << "SRV01";
    QTest::newRow("machine only") << "\\\\SRV01"
                                  << "SRV01";
    QTest::newRow("machine and backslash") << "\\\\SRV01\\"
                                           << "SRV01";
    QTest::newRow("two backslashes") << "\\\\"
                                     << "";
    // The third backslash follows at once, so the name between is empty; "Memory" must not be
    // taken for a server.
    QTest::newRow("three backslashes") << "\\\\\\Memory"
                                       << "";
    // A path with one leading backslash names no machine, so there is no server to find.
    QTest::newRow("one backslash") << "\\Memory\\Available MBytes"
                                   << "";
    QTest::newRow("no backslash") << "Memory"
                                  << "";
}
void tst_PerfmonManager::serverOfAPath() {
    QFETCH(QString, path);
    QFETCH(QString, server);
    QCOMPARE(PerfmonManager::serverOf(path), server);
}

// Each failing row names the one message expected and the box that must receive the focus. The
// checks run in the order domain, path, rule, value and stop at the first gap.
void tst_PerfmonManager::checkOrder_data() {
    QTest::addColumn<bool>("domain");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message"); // empty: all pass
    QTest::addColumn<QString>("focused");
    QTest::newRow("all") << true << kPicked << ">"
                         << "90"
                         << ""
                         << "";
    // Neither the rule "=>" nor the value "9.5x" is refused: the boxes are checked for being
    // empty, not for what they hold.
    QTest::newRow("any rule") << true << kPicked << "=>"
                              << "9.5x"
                              << ""
                              << "";
    // Two gaps at once but one message, which fixes that the domain is checked before the path.
    QTest::newRow("no domain, no path") << false << ""
                                        << ">"
                                        << "90"
                                        << "Domain name missing"
                                        << "ComboDomaine";
    QTest::newRow("no path") << true << ""
                             << ">"
                             << "90"
                             << "Perfomrmance counter missing"
                             << "Text1";
    // The blank at the end belongs to the message, and texts are compared to the letter.
    QTest::newRow("no rule") << true << kPicked << ""
                             << "90"
                             << "Rule missing "
                             << "Combo1";
    QTest::newRow("no value") << true << kPicked << ">"
                              << ""
                              << "Alarm value missing "
                              << "Text4";
}

void tst_PerfmonManager::checkOrder() {
    QFETCH(bool, domain);
    QFETCH(QString, path);
    QFETCH(QString, rule);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    PerfmonManager* p = openPicker();
    // The boxes are filled by hand, without a browse, so the checks are seen to depend on the
    // texts alone.
    child<QComboBox>(p, "ComboDomaine")->setEditText(domain ? LocalDomainName() : QString());
    child<QLineEdit>(p, "Text1")->setText(path);
    child<QComboBox>(p, "Combo1")->setEditText(rule);
    child<QLineEdit>(p, "Text4")->setText(value);
    click(p, "CmdVerify");
    auto* create = child<QPushButton>(p, "Command1");
    auto* verify = child<QPushButton>(p, "CmdVerify");
    // With everything filled in, the two buttons change places and nothing is said.
    if (message.isEmpty()) {
        QCOMPARE(m_ui->shown().size(), 0);
        QVERIFY(!create->isHidden());
        QVERIFY(verify->isHidden());
        return;
    }
    QCOMPARE(m_ui->messages(), QStringList{message});
    QCOMPARE(m_ui->shown().first().icon, QMessageBox::Information);
    // Asks the window for its own focus widget, which is remembered even while the window is not
    // active.
    QCOMPARE(p->focusWidget(), child<QWidget>(p, qPrintable(focused)));
    QVERIFY(create->isHidden());
    QVERIFY(!verify->isHidden());
}

// What was verified and emptied since is caught at "Create alert": nothing is handed on.
void tst_PerfmonManager::createAlertChecksAgain() {
    QPointer<PerfmonManager> p = filledPicker();
    click(p, "CmdVerify");
    QCOMPARE(m_ui->shown().size(), 0);
    // Emptied after the verification, when "Create alert" is already showing.
    child<QComboBox>(p, "Combo1")->setEditText(QString());
    click(p, "Command1");
    QCOMPARE(m_ui->messages(), QStringList{"Rule missing "});
    // The failed check also takes the buttons back, so the user has to verify again.
    QVERIFY(!child<QPushButton>(p, "CmdVerify")->isHidden());
    QVERIFY(child<QPushButton>(p, "Command1")->isHidden());
    test::flushDeletes();
    // Deletions have just been flushed, so a picker that had closed itself would be null by now.
    QVERIFY(p);
    QVERIFY(!WindowRegistry::instance().find(QStringLiteral("SelectPerfmonsAlerts")));
    // the server follows a path changed by hand after the pick
    child<QComboBox>(p, "Combo1")->setEditText(QStringLiteral("<"));
    child<QLineEdit>(p, "Text1")->setText(QStringLiteral("\\\\OTHER\\Memory\\Available MBytes"));
    // Needed again because the failed attempt hid "Create alert".
    click(p, "CmdVerify");
    click(p, "Command1");
    auto* chooser = WindowRegistry::instance().find<AlarmModeChooser>(QStringLiteral("SelectPerfmonsAlerts"));
    QVERIFY(chooser);
    // The pick gave SRV01, the path typed since names OTHER. The server is therefore taken from
    // the path as it stands at hand-off.
    QCOMPARE(chooser->Text2()->text(), QStringLiteral("OTHER"));
    QCOMPARE(chooser->Text4()->text(), QStringLiteral("<"));
}

void tst_PerfmonManager::ruleListAfterThreeEntries() {
    PerfmonManager* p = openPicker();
    auto* rule = child<QComboBox>(p, "Combo1");
    // A rule that is not in the list, to see whether filling the list disturbs typed text.
    rule->setEditText(QStringLiteral("=>"));
    for (int i = 0; i < 3; ++i)
        enter(rule);
    QStringList items;
    for (int i = 0; i < rule->count(); ++i)
        items << rule->itemText(i);
    // Three entries into the box must leave three items and not nine.
    QCOMPARE(items, (QStringList{">", "<", "="}));
    QCOMPARE(rule->currentText(), QStringLiteral("=>"));
    rule->setCurrentIndex(1);
    enter(rule);
    // A rule chosen from the list, here index 1, survives a further entry just as typed text does.
    QCOMPARE(rule->currentText(), QStringLiteral("<"));
    QCOMPARE(rule->count(), 3);
}

// Link 0, 1 and 2 of the chooser lead to the mail, log and script editor.
void tst_PerfmonManager::handOffIntoTheCounterEditors_data() {
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("editor");
    QTest::newRow("mail") << 0 << "CreatePerfmonSMTPalert";
    QTest::newRow("log") << 1 << "CreatePerfmonLOGalert";
    QTest::newRow("script") << 2 << "CreatePerfmonSCRIPTalert";
}

// Picker, " Manage Perfmon Alarm", editor: the rule in Text4, the alarm value in Text10.
void tst_PerfmonManager::handOffIntoTheCounterEditors() {
    QFETCH(int, link);
    QFETCH(QString, editor);
    // Rule and value differ from the helper's defaults, so a value that was merely preset would
    // show.
    QPointer<PerfmonManager> p = filledPicker(QStringLiteral("<"), QStringLiteral("75"));
    // Read now because the picker is deleted before the values are compared. The next check keeps
    // two empty texts from passing as equal.
    const QString domain = text(p, "ComboDomaine");
    QVERIFY(!domain.isEmpty());
    click(p, "CmdVerify");
    click(p, "Command1");
    test::flushDeletes();
    QVERIFY(!p);
    QPointer<AlarmModeChooser> chooser =
        WindowRegistry::instance().find<AlarmModeChooser>(QStringLiteral("SelectPerfmonsAlerts"));
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), QStringLiteral(" Manage Perfmon Alarm"));
    // The five fields carry domain, server, path, rule and alarm value, in that order.
    QCOMPARE((QStringList{chooser->Text1()->text(), chooser->Text2()->text(), chooser->Text3()->text(),
                          chooser->Text4()->text(), chooser->Text5()->text()}),
             (QStringList{domain, "SRV01", kPicked, "<", "75"}));
    // The step from picker to chooser has been checked by now; only the editor step is skipped
    // when this editor has no profile.
    if (!EditorProfiles::find(editor))
        QSKIP("that editor is not built in this tree");
    QTest::mouseClick(chooser->link(link), Qt::LeftButton);
    test::flushDeletes();
    QVERIFY(!chooser);
    auto* e = WindowRegistry::instance().find<AlertEditor>(editor);
    QVERIFY(e);
    QCOMPARE(e->Text1()->text(), domain);
    QCOMPARE(e->Text2()->text(), QStringLiteral("SRV01"));
    QCOMPARE(e->Text3()->text(), kPicked);
    QCOMPARE(e->Text4()->text(), QStringLiteral("<"));
    // The value 75 left the chooser in Text5 and arrives in Text10. Where the editor has a combo
    // box named Text5, it must stay empty, so a copy by equal names would fail here.
    QCOMPARE(e->Text10()->text(), QStringLiteral("75"));
    if (auto* gateway = e->findChild<QComboBox*>(QStringLiteral("Text5")))
        QCOMPARE(gateway->currentText(), QString());
    // Picker and chooser have both closed, and the editor is the only window registered.
    QCOMPARE(WindowRegistry::instance().names(), QStringList{editor});
}

QTEST_MAIN(tst_PerfmonManager)
#include "tst_PerfmonManager.moc"
