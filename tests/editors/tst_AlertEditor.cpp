/*
 * Drives the alert editors and the script scheduler as an operator would and checks the messages,
 * the focus, the buttons and the stored row. Most tests open an editor with openActive(), fill it
 * with fillRequired() or setField(), press CmdVerify and then CmdValidate, and read the Alert
 * table back with alertRows(). Verify checks the fields and, if they pass, gives way to Validate,
 * which checks again, stores one row and closes the window. A temporary application folder holds
 * the database for each test, and a recording backend stands in for message boxes and file
 * dialogs.
 */
#include "common/AppFolder.h"
#include "common/Db.h"
#include "common/MachineFacts.h"
#include "editors/AlertEditor.h"
#include "editors/EditorCheck.h"
#include "editors/EditorProfiles.h"
#include "schedule/ValueCheckBox.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace kv;

using Columns = QMap<QString, QVariant>;

namespace {

// Three families, mail, script and log, for six kinds of resource each. The scheduler,
// CreateActionSCRIPT, is left out, as it is no alert on a resource and tests add it where it
// applies. The spelling varies between alert and Alert and serves as the window's object name, so
// it has to be kept.
const QStringList kEditors{
    "CreateServicesSMTPalert",  "CreatePerfmonSMTPalert",    "CreateSocketSMTPAlert",
    "CreateShareSMTPAlert",     "CreateServicesSCRIPTalert", "CreatePerfmonSCRIPTalert",
    "CreateSocketSCRIPTAlert",  "CreateShareSCRIPTAlert",    "CreateServicesLOGalert",
    "CreatePerfmonLOGalert",    "CreateSocketLogAlert",      "CreateShareLogAlert",
    "CreatePrinterLogAlert",    "CreatePrinterSMTPAlert",    "CreateProcessSMTPAlert",
    "CreatePrinterSCRIPTAlert", "CreateProcessSCRIPTAlert",  "CreateProcessLogAlert"};

// In order: domain, server, resource, rule and alarm value. They land in Text1, Text2, Text3,
// Text4 and Text10; the last two fields exist in the Perfmon editors only.
const AlertEditor::Carriers kCarriers{"CORP", "srv01", "res", ">", "90"};

using test::child;

// The same field name can be a combo box in one editor and a line edit in another: Text8 is a line
// edit, Text5 to Text7 of the mail editors are combos. The combo is looked for first, with
// findChild, since not finding one is a normal answer. Setting the text in code also works on the
// read-only carriers, which valuesOnOneLine() relies on.
void setField(QWidget* editor, const QString& name, const QString& text) {
    if (auto* combo = editor->findChild<QComboBox*>(name))
        combo->setEditText(text);
    else
        child<QLineEdit>(editor, name)->setText(text);
}

QString fieldText(QWidget* editor, const QString& name) {
    if (auto* combo = editor->findChild<QComboBox*>(name))
        return combo->currentText();
    return child<QLineEdit>(editor, name)->text();
}

// Fills the family's required fields with values that pass.
void fillRequired(AlertEditor* editor) {
    // Values for the mail editors' own fields. Whatever is not listed gets "subj", which will do
    // for any subject.
    const QMap<QString, QString> values{
        {"Text5", "smtp.example.com"}, {"Text6", "from@example.com"}, {"Text7", "to@example.com"}};
    for (const QString& field : EditorCheck::requiredFields(editor->profile())) {
        QString v = values.value(field, QStringLiteral("subj"));
        // Text8 is the subject in the mail and log editors but the script's file name in the
        // script ones. There it gets a plain relative name, which stays inside the script folder.
        if (editor->profile().family == AlertFamily::Script && field == QLatin1String("Text8"))
            v = QStringLiteral("run.bat");
        setField(editor, field, v);
    }
}

void click(QWidget* editor, const char* button) {
    QPushButton* b = child<QPushButton>(editor, QLatin1String(button));
    QVERIFY(b);
    // Clicking a hidden button would test nothing an operator can do. So a test that has to pass
    // Verify first fails here when Validate has not come up. The check returns from this helper
    // only; the failure is recorded and the test goes on.
    QVERIFY2(b->isVisible(), button);
    QTest::mouseClick(b, Qt::LeftButton);
}

bool shown(QWidget* editor, const char* button) {
    // Asks whether the button itself was hidden, not whether it is on the screen. That gives the
    // right answer for an editor that is loaded but whose window is not shown.
    return !child<QPushButton>(editor, QLatin1String(button))->isHidden();
}

// The text of every named field and editable combo of the window, by name.
QMap<QString, QString> fieldTexts(const QWidget* editor) {
    QMap<QString, QString> texts;
    // An editable combo box has a line edit of its own inside; it is skipped here, because the
    // combo is entered under its own name below. Fields without a name could not be told apart in
    // the map.
    for (const QLineEdit* edit : editor->findChildren<QLineEdit*>())
        if (!edit->objectName().isEmpty() && !qobject_cast<QComboBox*>(edit->parentWidget()))
            texts.insert(edit->objectName(), edit->text());
    for (const QComboBox* combo : editor->findChildren<QComboBox*>())
        if (combo->isEditable())
            texts.insert(combo->objectName(), combo->currentText());
    return texts;
}

// Answers every message with Ok and keeps what the window's fields held while it was up.
class FieldsUnderMessages final : public ui::Backend {
public:
    // Makes itself the backend for all dialogs from here on, so it takes the place of a UiRecorder
    // and a test uses one or the other.
    explicit FieldsUnderMessages(const QWidget* editor)
        : m_editor(editor) {
        ui::setBackend(this);
    }
    // The registered pointer must not outlive this object.
    ~FieldsUnderMessages() override { ui::setBackend(nullptr); }
    QStringList texts;
    // Runs parallel to texts: entry i holds the fields as they were while message i was up.
    QList<QMap<QString, QString>> fields;

    QMessageBox::StandardButton message(const ui::MessageRequest& request) override {
        texts << request.text;
        // Read inside the call, when the operator would be looking at the box. After it returns
        // the window closes and its fields are gone.
        fields << (m_editor ? fieldTexts(m_editor) : QMap<QString, QString>{});
        return QMessageBox::Ok;
    }
    // Inputs and file or printer choices are answered as if the operator had cancelled.
    std::optional<QString> input(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString openFile(const ui::FileRequest&) override { return {}; }
    QString saveFile(const ui::FileRequest&) override { return {}; }
    bool printer(QWidget*, QPrinter*) override { return false; }
    bool defaultPrinter(QPrinter*) override { return false; }

private:
    // Turns null when the editor is deleted, so a message that comes after that records an empty
    // map instead of reading a dead window.
    QPointer<const QWidget> m_editor;
};

// Reads the database file itself, so the tests see what was stored and not what the editor
// believes it stored.
QList<Columns> alertRows() {
    return test::tableRows(AppFolder::path(Known::ScheduleDb), QStringLiteral("Alert"));
}

// As a chooser opens it; the scheduler, which no chooser fills, as its menu item does.
AlertEditor* openActive(const QString& name) {
    AlertEditor* editor = AlertEditor::handOff(name, kCarriers);
    // handOff() gives nothing for the scheduler, so it is loaded and then opened by name. The
    // registry already knows a loaded editor, as startState() checks, and the factory that returns
    // null is only there to fill the parameter.
    if (!editor && (editor = AlertEditor::loaded(name)))
        WindowRegistry::instance().open(name, []() -> QWidget* { return nullptr; });
    if (editor) {
        editor->activateWindow();
        // The tests compare QApplication::focusWidget(), which is null while none of the
        // application's windows is active. A timeout is only logged, to explain a focus check that
        // fails later.
        if (!QTest::qWaitForWindowActive(editor))
            qWarning("editor not active");
    }
    return editor;
}

} // namespace

class tst_AlertEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void startState_data();
    void startState();
    void missingFields_data();
    void missingFields();
    void validateAppendsOneRow_data();
    void validateAppendsOneRow();
    void statusWords_data();
    void statusWords();
    void closeStoresNothing_data();
    void closeStoresNothing();
    void emptiedAfterVerifyIsRefused_data();
    void emptiedAfterVerifyIsRefused();
    void theSavedFormIsEmptiedUnderTheMessage_data();
    void theSavedFormIsEmptiedUnderTheMessage();
    void failedSaveKeepsTheWindow();
    void aLockedDatabaseIsReportedAndTheFormKept();
    void scriptMustStayInsideTheFolder();
    void scriptChooser();
    void valuesOnOneLine_data();
    void valuesOnOneLine();
    void longValuesAreStoredWhole();
    void mailSideLists();
    void handOffToAnOpenEditor();
    void schedulerStartState();
    void schedulerChecks_data();
    void schedulerChecks();
    void schedulerStoresItsRow_data();
    void schedulerStoresItsRow();
};

// An editor is kept as one instance per name, so a window left open would be handed to the next
// test with its old fields and its old database.
void tst_AlertEditor::cleanup() {
    test::closeAllWindows();
}

void tst_AlertEditor::startState_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("labels"); // LbParam1..3
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("recipient"); // LbParam7 of the mail editors
    // Keeps a table row short: the editor's name doubles as the row's tag, and the recipient label
    // needs giving only where it differs from the usual one.
    auto row = [](const char* name, const char* title, const char* header, QStringList labels,
                  const char* frame, int options, const char* cancel, const char* recipient = "Recipient") {
        QTest::newRow(name) << QString(name) << QString(title) << QString(header) << labels << QString(frame)
                            << options << QString(cancel) << QString(recipient);
    };
    // The texts are compared character by character, with their leading, trailing and double
    // blanks. The number is the count of status options: three for services, none for Perfmon, two
    // for the others.
    row("CreateServicesSMTPalert", " Smtp Alert for Service", "E-mail alert for Service",
        {"Domain", "Server", "Service"}, "Smtp Parameters", 3, "Close");
    row("CreatePerfmonSMTPalert", " Smtp Alert for Perfmon ", "E-mail alert for Performance",
        {"Domain", "Server", "Counter"}, "Smtp Parameters", 0, "Close");
    row("CreateSocketSMTPAlert", " Smtp Alert for Socket", "E-mail alert for Port",
        {"Domain", "Server ", "Socket"}, "SMTP Parameters", 2, "Cancel");
    row("CreateShareSMTPAlert", " Smtp Alert for Share", "E-mail alert for Share",
        {"Domain", "Server ", "Share"}, "Smtp Parameters", 2, "Cancel");
    row("CreateServicesSCRIPTalert", " Script Alert for Service", "Script alert for Service",
        {"Domain", "Server", "Service"}, "Script Parameters", 3, "Close");
    row("CreatePerfmonSCRIPTalert", " Script Alert for Perfmon", "Script alert for Performance",
        {"Domain", "Server:", "Counter"}, "Script Parameters", 0, "Close");
    row("CreateSocketSCRIPTAlert", " Script Alert for Socket", "Script alert for Port",
        {"Domain", "Server", "Socket"}, "Script Parameters", 2, "Cancel");
    row("CreateShareSCRIPTAlert", " Script Alert for Share", "Script  alert for Share",
        {"Domain", "Server", "Share"}, "Script Parameters", 2, "Cancel");
    row("CreateServicesLOGalert", " Log Alert for Service", "Log alert for Service",
        {"Domain", "Server ", "Service"}, "Subject", 3, "Close");
    row("CreatePerfmonLOGalert", " Log Alert for Perfmon", "Log alert for Performance",
        {"Domain", "Server:", "Counter"}, "Subject Parameters", 0, "Close");
    row("CreateSocketLogAlert", " Log Alert for Socket", "Log alert for Port", {"Domain", "Server", "Socket"},
        "Subject", 2, "Cancel");
    row("CreateShareLogAlert", " Log Alert for Share", "Log alert for Share", {"Domain ", "Server", "Share "},
        "Subject", 2, "Cancel");
    row("CreatePrinterLogAlert", " Log Alert for printer", "Log alert for Printer",
        {"Domain", "Server", "Printer"}, "Subject", 2, "Close");
    // This label ends in a blank, in the printer and process mail editors only.
    row("CreatePrinterSMTPAlert", " Smtp Alert for Printer", "E-mail alert for Printer",
        {"Domain ", "Server", "Printer"}, "Smtp Parameters", 2, "Close", "Recipient ");
    row("CreateProcessSMTPAlert", " Smtp Alert for Process", "E-mail alert for Process",
        {"Domain", "Server", "Process"}, "Smtp Parameters", 2, "Close", "Recipient ");
    row("CreatePrinterSCRIPTAlert", " Script Alert for Printer", "Script alert for Printer",
        {"Domain", "Server ", "Printer"}, "Script Parameters", 2, "Close");
    row("CreateProcessSCRIPTAlert", " Script Alert for Process", "Script alert for Process",
        {"Domain ", "Server", "Process"}, "Script Parameters", 2, "Close");
    row("CreateProcessLogAlert", " Log Alert for Process", "Log alert for Process",
        {"Domain", "Server ", "Process"}, "Subject", 2, "Close");
}

void tst_AlertEditor::startState() {
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, header);
    QFETCH(QStringList, labels);
    QFETCH(QString, frame);
    QFETCH(int, options);
    QFETCH(QString, cancel);
    QFETCH(QString, recipient);
    test::TempAppFolder folder;
    test::UiRecorder ui;
    // Loaded without a hand-off, so the carrier fields are still empty and the start state can be
    // checked before anything fills them.
    QPointer<AlertEditor> editor = AlertEditor::loaded(name);
    QVERIFY(editor);
    QCOMPARE(editor->objectName(), name);
    // Loading registers the editor at once; openActive() depends on it for the scheduler.
    QCOMPARE(WindowRegistry::instance().find(name), editor.data());
    QCOMPARE(AlertEditor::loaded(name), editor.data()); // one instance per editor
    QCOMPARE(editor->windowTitle(), title);
    // The header label's object name is taken from the editor's profile and not written down here.
    QCOMPARE(child<QLabel>(editor, editor->profile().headerLabelName)->text(), header);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(child<QLabel>(editor, QString("LbParam%1").arg(i + 1))->text(), labels.at(i));
    QCOMPARE(child<QGroupBox>(editor, "xpFrame6")->title(), frame);
    QCOMPARE(child<QPushButton>(editor, "CmdCancel")->text(), cancel);
    QCOMPARE(child<QPushButton>(editor, "CmdVerify")->text(), QString("Verify"));
    QVERIFY(shown(editor, "CmdVerify"));
    QVERIFY(!shown(editor, "CmdValidate"));
    QCOMPARE(child<QWidget>(editor, "xpPanelB")->toolTip(), QString("Select action "));
    // every control is told apart by a screen reader ("Save Gateway", "Customer (list)")
    const QStringList spoken = test::spokenNames(editor);
    // An empty entry would be a control that a screen reader cannot name.
    QVERIFY(!spoken.contains(QString()));
    QVERIFY2(test::sharedNames(spoken).isEmpty(), qPrintable(test::sharedNames(spoken).join(" | ")));

    QCOMPARE(child<QLabel>(editor, "LblSelectionMois")->text(), QString("all"));
    QCOMPARE(child<QLabel>(editor, "LblSelectionJours")->text(), QString("all"));
    QCOMPARE(child<QLabel>(editor, "LblSelectionHeures")->text(), QString("all"));
    // The default is a list of every fifth minute with 0 at the end and a comma behind the last
    // entry. The same text goes into the Minute column when nothing is chosen.
    QCOMPARE(child<QLabel>(editor, "LblSelectionMinutes")->text(),
             QString("5,10,15,20,25,30,35,40,45,50,55,0,"));
    QVERIFY(child<QWidget>(editor, "CheckSQL")->isHidden());

    for (int i = 1; i <= 3; ++i) {
        // Looked up with findChild because a missing option is an expected result: a service
        // editor has Option1 to Option3, a socket editor the first two, a Perfmon editor none.
        // Where options exist, the first is checked.
        auto* option = editor->findChild<QRadioButton*>(QString("Option%1").arg(i));
        QCOMPARE(option != nullptr, i <= options);
        if (option)
            QCOMPARE(option->isChecked(), i == 1);
    }
    // Only the Perfmon editors have no status option; they show a rule and an alarm value instead,
    // in two more carriers.
    const bool perfmon = options == 0;
    QStringList carriers{"Text1", "Text2", "Text3"};
    if (perfmon)
        carriers << "Text4"
                 << "Text10";
    // The accessors give null in editors without these fields, so a caller has to test them.
    QCOMPARE(editor->Text4() != nullptr, perfmon);
    QCOMPARE(editor->Text10() != nullptr, perfmon);
    for (const QString& c : carriers) {
        QVERIFY2(child<QLineEdit>(editor, c)->isReadOnly(), qPrintable(c));
        QCOMPARE(child<QLineEdit>(editor, c)->text(), QString());
    }
    if (perfmon) {
        QCOMPARE(child<QLabel>(editor, "LbParam4")->text(), QString("Rule"));
        QCOMPARE(child<QLabel>(editor, "Label42")->text(), QString("Alarm value"));
    }
    const bool mail = editor->profile().family == AlertFamily::Mail;
    QCOMPARE(editor->findChild<QWidget*>("CheckSMTPControl") != nullptr, mail);
    if (mail) {
        QVERIFY(child<QWidget>(editor, "CheckSMTPControl")->isHidden());
        QCOMPARE(child<QLabel>(editor, "LbParam7")->text(), recipient);
    }
    // No severity is chosen at the start; left like that, the row stores "None".
    QCOMPARE(child<QComboBox>(editor, "TextSeverity")->currentIndex(), -1);
    QVERIFY(ui.shown().isEmpty());
}

void tst_AlertEditor::missingFields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("messages");
    const QString gateway = "Address SMTP server missing, format (smtp.example.com) or IP";
    const QString sender = "Sender missing, format (alerts@example.com)";
    const QString subject = "Subject missing";
    // The five mail editors that share the same wording. Perfmon has its own row because its
    // recipient message lacks the blank after the comma.
    for (const char* name : {"CreateServicesSMTPalert", "CreateSocketSMTPAlert", "CreateShareSMTPAlert",
                             "CreatePrinterSMTPAlert", "CreateProcessSMTPAlert"})
        QTest::newRow(name) << QString(name) << QStringList{"Text5", "Text6", "Text7", "Text8"}
                            << QStringList{gateway, sender, "Recipient missing, format (alerts@example.com)",
                                           subject};
    QTest::newRow("CreatePerfmonSMTPalert")
        << "CreatePerfmonSMTPalert" << QStringList{"Text5", "Text6", "Text7", "Text8"}
        << QStringList{gateway, sender, "Recipient missing,format (alerts@example.com)", subject};
    // The double blank in "Executable file  missing" belongs to the text and is compared as it
    // stands. Perfmon says "Script missing" instead.
    for (const char* name : {"CreateServicesSCRIPTalert", "CreateSocketSCRIPTAlert", "CreateShareSCRIPTAlert",
                             "CreatePrinterSCRIPTAlert", "CreateProcessSCRIPTAlert"})
        QTest::newRow(name) << QString(name) << QStringList{"Text8", "Text11"}
                            << QStringList{"Executable file  missing", subject};
    QTest::newRow("CreatePerfmonSCRIPTalert") << "CreatePerfmonSCRIPTalert" << QStringList{"Text8", "Text11"}
                                              << QStringList{"Script missing", subject};
    for (const char* name : {"CreateServicesLOGalert", "CreatePerfmonLOGalert", "CreateSocketLogAlert",
                             "CreateShareLogAlert", "CreatePrinterLogAlert", "CreateProcessLogAlert"})
        QTest::newRow(name) << QString(name) << QStringList{"Text8"} << QStringList{subject};
}

void tst_AlertEditor::missingFields() {
    QFETCH(QString, name);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, messages);
    test::TempAppFolder folder;
    test::UiRecorder ui;
    AlertEditor* editor = openActive(name);
    QVERIFY(editor);
    // Ties the table above to the profile: the order of the required fields is also the order in
    // which Verify asks for them.
    QCOMPARE(EditorCheck::requiredFields(editor->profile()), fields);
    // In round i the first i fields are filled and the rest are empty. For a mail editor round 2
    // has a gateway and a sender, so the recipient message must come, and it alone: Verify stops
    // at the first gap instead of listing them all.
    for (int i = 0; i < fields.size(); ++i) {
        ui.clear();
        click(editor, "CmdVerify");
        QCOMPARE(ui.messages(), QStringList{messages.at(i)});
        // Refers to the recorder's current entry, which is why it is fetched anew in each round
        // after clear().
        const auto& box = ui.shown().first();
        QCOMPARE(box.title, QString("Kestrova Vuduzur"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                 fields.at(i));
        // A refused Verify leaves the buttons as they were, so nothing can be stored yet.
        QVERIFY(shown(editor, "CmdVerify"));
        QVERIFY(!shown(editor, "CmdValidate"));
        // a field of blanks only counts as filled
        setField(editor, fields.at(i),
                 editor->profile().family == AlertFamily::Script && i == 0 ? "run.bat" : " ");
    }
    // With each field filled, Verify says nothing, swaps the two buttons and still writes no row.
    ui.clear();
    click(editor, "CmdVerify");
    QVERIFY(ui.shown().isEmpty());
    QVERIFY(!shown(editor, "CmdVerify"));
    QVERIFY(shown(editor, "CmdValidate"));
    QVERIFY(alertRows().isEmpty());
}

void tst_AlertEditor::validateAppendsOneRow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Columns>("expected");
    // What a family stores whatever the resource. An empty QVariant in these tables stands for
    // NULL, which is checked apart from an empty text.
    const Columns mail{{"modeALERT", "SMTP"},
                       {"ServerSMTP", "smtp.example.com"},
                       {"EmailSender", "from@example.com"},
                       {"EmailRcpt", "to@example.com"},
                       {"SMTPControl", "0"}};
    // A script alert keeps the script's name in the recipient column and fixed words in the
    // gateway and sender columns.
    const Columns script{{"modeALERT", "SCRIPT"},
                         {"ServerSMTP", "Local"},
                         {"EmailSender", "Kestrova Service Account"},
                         {"EmailRcpt", "run.bat"},
                         {"SMTPControl", QVariant()}};
    // EmailRcpt is missing here, as each log alert stores the name of its own log there; the rows
    // below add it.
    const Columns log{{"modeALERT", "LOG"},
                      {"ServerSMTP", "Local"},
                      {"EmailSender", "Kestrova Service Account"},
                      {"SMTPControl", QVariant()}};
    // Merges two tables on a copy of the first. On the same key the second wins, which lets a row
    // refine a family's values.
    auto with = [](Columns a, const Columns& b) {
        for (auto it = b.begin(); it != b.end(); ++it)
            a.insert(it.key(), it.value());
        return a;
    };
    const Columns service{{"SystemControl", "SystemService"}, {"Service", "res"}, {"Status", "Stopped"}};
    // There is no status option in a Perfmon editor, so its status stays NULL and the rule and the
    // value are stored instead.
    const Columns perfmon{{"SystemControl", "PerfCounter"},
                          {"counter", "res"},
                          {"Rule", ">"},
                          {"PerfValue", "90"},
                          {"Status", QVariant()}};
    // Here the server goes into the Socket column as well and the resource into Port. The status
    // word is False where other kinds say Stopped.
    const Columns socket{{"SystemControl", "SystemWinsock"},
                         {"Socket", "srv01"},
                         {"Port", "res"},
                         {"Status", "False"},
                         {"Service", QVariant()}};
    const Columns share{{"SystemControl", "SystemShare"}, {"Share", "res"}, {"Status", "Stopped"}};
    const Columns printer{{"SystemControl", "SystemPrinter"}, {"Printer", "res"}, {"Status", "Stopped"}};
    const Columns process{{"SystemControl", "SystemProcess"},
                          {"Process", "res"},
                          {"Status", "Stopped"},
                          {"Printer", QVariant()}};
    QTest::newRow("CreateServicesSMTPalert") << "CreateServicesSMTPalert" << with(mail, service);
    QTest::newRow("CreatePerfmonSMTPalert") << "CreatePerfmonSMTPalert" << with(mail, perfmon);
    QTest::newRow("CreateSocketSMTPAlert") << "CreateSocketSMTPAlert" << with(mail, socket);
    QTest::newRow("CreateShareSMTPAlert") << "CreateShareSMTPAlert" << with(mail, share);
    QTest::newRow("CreateServicesSCRIPTalert") << "CreateServicesSCRIPTalert" << with(script, service);
    QTest::newRow("CreatePerfmonSCRIPTalert") << "CreatePerfmonSCRIPTalert" << with(script, perfmon);
    QTest::newRow("CreateSocketSCRIPTAlert") << "CreateSocketSCRIPTAlert" << with(script, socket);
    QTest::newRow("CreateShareSCRIPTAlert") << "CreateShareSCRIPTAlert" << with(script, share);
    QTest::newRow("CreateServicesLOGalert")
        << "CreateServicesLOGalert" << with(with(log, service), {{"EmailRcpt", "ServiceLog"}});
    QTest::newRow("CreatePerfmonLOGalert")
        << "CreatePerfmonLOGalert" << with(with(log, perfmon), {{"EmailRcpt", "PerfmonLog"}});
    QTest::newRow("CreateSocketLogAlert")
        << "CreateSocketLogAlert" << with(with(log, socket), {{"EmailRcpt", "SocketLog"}});
    QTest::newRow("CreateShareLogAlert")
        << "CreateShareLogAlert" << with(with(log, share), {{"EmailRcpt", "ShareLog"}});
    QTest::newRow("CreatePrinterLogAlert")
        << "CreatePrinterLogAlert" << with(with(log, printer), {{"EmailRcpt", "PrinterLog"}});
    QTest::newRow("CreatePrinterSMTPAlert") << "CreatePrinterSMTPAlert" << with(mail, printer);
    QTest::newRow("CreateProcessSMTPAlert") << "CreateProcessSMTPAlert" << with(mail, process);
    QTest::newRow("CreatePrinterSCRIPTAlert") << "CreatePrinterSCRIPTAlert" << with(script, printer);
    QTest::newRow("CreateProcessSCRIPTAlert") << "CreateProcessSCRIPTAlert" << with(script, process);
    QTest::newRow("CreateProcessLogAlert")
        << "CreateProcessLogAlert" << with(with(log, process), {{"EmailRcpt", "ProcessLog"}});
}

void tst_AlertEditor::validateAppendsOneRow() {
    QFETCH(QString, name);
    QFETCH(Columns, expected);
    test::TempAppFolder folder;
    test::UiRecorder ui;
    QPointer<AlertEditor> editor = openActive(name);
    QVERIFY(editor);
    fillRequired(editor);
    // The blanks around the site show that the value is stored as typed, without trimming.
    child<QComboBox>(editor, "TextSite")->setEditText(" North ");
    click(editor, "CmdVerify");
    click(editor, "CmdValidate");

    QCOMPARE(ui.messages(), QStringList{" Alert registred & active "});
    QCOMPARE(ui.shown().first().icon, QMessageBox::Information);
    QCOMPARE(ui.shown().first().title, QString("Kestrova Vuduzur"));
    // The window is deleted through the event loop, not during the click, so the test has to wait
    // for it. The row is already in the table by then.
    QTRY_VERIFY(editor.isNull());
    QVERIFY(!WindowRegistry::instance().find(name));

    const QList<Columns> rows = alertRows();
    QCOMPARE(rows.size(), 1);
    const Columns& row = rows.first();
    // every one of the 32 stored columns: the resource columns of other kinds stay NULL
    Columns want{{"domains", "CORP"},     {"server", "srv01"},
                 {"Year", "all"},         {"Date", "all"},
                 {"Month", "all"},        {"Day", "all"},
                 {"Hour", "all"},         {"Minute", "5,10,15,20,25,30,35,40,45,50,55,0,"},
                 {"Subject", "subj"},     {"Customer", "None"},
                 {"Manager", "None"},     {"Severity", "None"},
                 {"Dashboard", "None"},   {"Site", " North "},
                 {"SQL_Push", 0},         {"Program", QVariant()},
                 {"Service", QVariant()}, {"counter", QVariant()},
                 {"Rule", QVariant()},    {"PerfValue", QVariant()},
                 {"Socket", QVariant()},  {"Port", QVariant()},
                 {"Share", QVariant()},   {"Printer", QVariant()},
                 {"Process", QVariant()}, {"EmailRcpt", QVariant()}};
    // The base holds 26 columns, and the row's own table brings in the other six: mode, control,
    // gateway, sender, mail check and status. Entries already there, such as Service, are
    // overwritten.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        want.insert(it.key(), it.value());
    QCOMPARE(want.size(), 32);
    // Both maps are sorted by key, so this compares the full set of column names. A column added
    // to the table or dropped from it fails here before any value is looked at.
    QCOMPARE(row.keys(), want.keys());
    for (auto it = want.begin(); it != want.end(); ++it) {
        const QVariant got = row.value(it.key());
        // NULL and an empty text both turn into an empty string, so NULL has to be asked for
        // explicitly.
        if (it.value().isNull())
            QVERIFY2(got.isNull(), qPrintable(it.key() + " = " + got.toString()));
        else
            QCOMPARE(got.toString(), it.value().toString());
    }
}

void tst_AlertEditor::statusWords_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("word");
    QTest::newRow("service paused") << "CreateServicesLOGalert" << 3 << "Paused";
    QTest::newRow("service running") << "CreateServicesSMTPalert" << 2 << "Running";
    // Ports have words of their own, True and False; the other kinds share Running and Stopped,
    // and services add Paused.
    QTest::newRow("port running") << "CreateSocketSMTPAlert" << 2 << "True";
    QTest::newRow("port stopped") << "CreateSocketLogAlert" << 1 << "False";
    QTest::newRow("share running") << "CreateShareSCRIPTAlert" << 2 << "Running";
    QTest::newRow("printer running") << "CreatePrinterLogAlert" << 2 << "Running";
    QTest::newRow("process running") << "CreateProcessSCRIPTAlert" << 2 << "Running";
}

void tst_AlertEditor::statusWords() {
    QFETCH(QString, name);
    QFETCH(int, option);
    QFETCH(QString, word);
    test::TempAppFolder folder;
    test::UiRecorder ui;
    AlertEditor* editor = openActive(name);
    // Option1 is checked from the start, and clicking a checked radio button changes nothing, so
    // the way leads over Option2 and back.
    if (option == 1) // the load's choice writes no word; the operator picks another and back
        child<QRadioButton>(editor, "Option2")->click();
    // as the operator's click: a wide option is hit only over its indicator and caption
    child<QRadioButton>(editor, QString("Option%1").arg(option))->click();
    // The click alone puts the word into the hidden carrier; the save must then store the same
    // one.
    QCOMPARE(child<QLineEdit>(editor, "Text9")->text(), word);
    fillRequired(editor);
    click(editor, "CmdVerify");
    click(editor, "CmdValidate");
    const QList<Columns> rows = alertRows();
    QCOMPARE(rows.size(), 1);
    // Text9 and the Status column are compared with the same word, so a save that works the status
    // out anew has to agree with the click.
    QCOMPARE(rows.first().value("Status").toString(), word);
}

void tst_AlertEditor::closeStoresNothing_data() {
    QTest::addColumn<QString>("name");
    // One or more editors of each family, and the scheduler, since the closing button has to work
    // alike in all of them.
    for (const char* name : {"CreateServicesSMTPalert", "CreateShareSCRIPTAlert", "CreatePrinterLogAlert",
                             "CreatePrinterSMTPAlert", "CreateActionSCRIPT"})
        QTest::newRow(name) << QString(name);
}

void tst_AlertEditor::closeStoresNothing() {
    QFETCH(QString, name);
    test::TempAppFolder folder;
    test::UiRecorder ui;
    QPointer<AlertEditor> editor = openActive(name);
    fillRequired(editor);
    // The form is taken as far as it can go without a save. Closing then has to drop it silently:
    // no row, no question.
    click(editor, "CmdVerify");
    click(editor, "CmdCancel");
    QTRY_VERIFY(editor.isNull());
    QVERIFY(alertRows().isEmpty());
    QVERIFY(ui.shown().isEmpty());
}

void tst_AlertEditor::emptiedAfterVerifyIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("mail gateway") << "CreatePerfmonSMTPalert"
                                  << "Text5"
                                  << "Address SMTP server missing, format (smtp.example.com) or IP";
    QTest::newRow("mail subject") << "CreateShareSMTPAlert"
                                  << "Text8"
                                  << "Subject missing";
    QTest::newRow("script name") << "CreateSocketSCRIPTAlert"
                                 << "Text8"
                                 << "Executable file  missing";
    QTest::newRow("script subject") << "CreatePerfmonSCRIPTalert"
                                    << "Text11"
                                    << "Subject missing";
    QTest::newRow("log subject") << "CreateServicesLOGalert"
                                 << "Text8"
                                 << "Subject missing";
    QTest::newRow("process log subject") << "CreateProcessLogAlert"
                                         << "Text8"
                                         << "Subject missing";
    // The scheduler's message has one blank where the script alerts have two, so it is a text of
    // its own.
    QTest::newRow("scheduler script") << "CreateActionSCRIPT"
                                      << "Text8"
                                      << "Executable file missing";
}

void tst_AlertEditor::emptiedAfterVerifyIsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, message);
    test::TempAppFolder folder;
    test::UiRecorder ui;
    AlertEditor* editor = openActive(name);
    fillRequired(editor);
    click(editor, "CmdVerify");
    // Fields can still be edited after Verify has passed, so Validate cannot lean on the earlier
    // check and has to run it again.
    setField(editor, field, QString());
    click(editor, "CmdValidate");
    QCOMPARE(ui.messages(), QStringList{message});
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), field);
    // The refusal takes the form back to its first step: Verify shows again and Validate is
    // hidden.
    QVERIFY(shown(editor, "CmdVerify"));
    QVERIFY(!shown(editor, "CmdValidate"));
    QVERIFY(alertRows().isEmpty());
    // filled again, the whole road runs
    fillRequired(editor);
    // Verify cannot be skipped this time, as Validate is hidden and click() insists on a visible
    // button.
    click(editor, "CmdVerify");
    click(editor, "CmdValidate");
    QCOMPARE(alertRows().size(), 1);
}

void tst_AlertEditor::theSavedFormIsEmptiedUnderTheMessage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("clearsStatus"); // Text9, the status carrier
    // Only two of the editors also empty the status field after a save; the others keep the word
    // in it.
    for (const QString& name : kEditors)
        QTest::newRow(qPrintable(name))
            << name << (name == "CreatePerfmonSMTPalert" || name == "CreatePrinterLogAlert");
    QTest::newRow("CreateActionSCRIPT") << QString("CreateActionSCRIPT") << false; // keeps "NO_RULE"
}

void tst_AlertEditor::theSavedFormIsEmptiedUnderTheMessage() {
    QFETCH(QString, name);
    QFETCH(bool, clearsStatus);
    test::TempAppFolder folder;
    QPointer<AlertEditor> editor = openActive(name);
    QVERIFY(editor);
    // Must exist before the click on Validate, because the state it records lasts only as long as
    // the message is up.
    FieldsUnderMessages ui(editor);
    fillRequired(editor);
    // Gives the optional combos a text that names them, such as v-TextSite. If they were empty
    // from the start, nothing could show whether the save keeps them.
    for (const char* combo : {"TextCustomer", "TextManager", "TextDashboard", "TextSite"})
        setField(editor, combo, QStringLiteral("v-") + combo);
    click(editor, "CmdVerify");
    // Taken after Verify and right before the save, so that each difference found later comes from
    // Validate.
    const QMap<QString, QString> before = fieldTexts(editor);
    click(editor, "CmdValidate");
    QCOMPARE(ui.texts, QStringList{" Alert registred & active "});
    const QMap<QString, QString>& under = ui.fields.first();
    // One list for all editors; a name an editor does not have never comes up in the loop. The
    // Field entries are emptied, while the Text combos filled above, such as TextSite, are not
    // listed and must keep their text.
    QStringList emptied{"Text1",         "Text2",        "Text3",         "Text4",          "Text10",
                        "Text5",         "Text6",        "Text7",         "Text8",          "Text11",
                        "FieldCustomer", "FieldManager", "FieldSeverity", "FieldDashboard", "FieldSite"};
    if (clearsStatus)
        emptied << "Text9";
    // the save itself writes the status word and the mail check into their carriers
    const QStringList written{"Text9", "PingSMTP"};
    QCOMPARE(under.keys(), before.keys());
    // Each field falls into one of three groups: emptied, written by the save, or untouched. The
    // written ones are left out here, and the status is compared with the stored row further down.
    for (auto it = before.begin(); it != before.end(); ++it) {
        const QString shown = under.value(it.key());
        if (emptied.contains(it.key()))
            QVERIFY2(shown.isEmpty(), qPrintable(it.key() + " = " + shown));
        else if (!written.contains(it.key()))
            QVERIFY2(shown == it.value(), qPrintable(it.key() + " = " + shown));
    }
    const QList<Columns> rows = alertRows();
    QCOMPARE(rows.size(), 1);
    // The word still in the form has to be the one in the row. For a Perfmon editor both sides are
    // empty, as its status is NULL.
    if (!clearsStatus)
        QCOMPARE(under.value("Text9"), rows.first().value("Status").toString());
    QTRY_VERIFY(editor.isNull());
}

void tst_AlertEditor::failedSaveKeepsTheWindow() {
    test::TempAppFolder folder;
    test::UiRecorder ui;
    const QString path = AppFolder::path(Known::ScheduleDb);
    // With the database moved away, the save fails on a missing file while the rest of the editor
    // works as usual.
    QVERIFY(QFile::rename(path, path + ".away"));
    QPointer<AlertEditor> editor = openActive("CreateShareLogAlert");
    fillRequired(editor);
    click(editor, "CmdVerify");
    click(editor, "CmdValidate");
    QCOMPARE(ui.messages().size(), 1);
    // The message has to name the file that is missing.
    QVERIFY2(ui.lastMessage().contains(QLatin1String("Schedule.mdb")), qPrintable(ui.lastMessage()));
    QCOMPARE(ui.shown().last().icon, QMessageBox::Critical);
    QCOMPARE(ui.shown().last().title, QString("Kestrova Vuduzur"));
    // SQLite creates a missing file when it opens one for writing. The save must not do so, or an
    // empty database would take the place of the real one.
    QVERIFY(!QFileInfo::exists(path));
    // Carries out any deletion that is pending. Without it a window that was wrongly closed would
    // still be alive at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor);
    QVERIFY(shown(editor, "CmdValidate"));
    QCOMPARE(editor->Text3()->text(), QString("res"));
    QCOMPARE(fieldText(editor, "Text8"), QString("subj"));

    // QFile::rename() does not overwrite, so this also needs the path to have stayed free.
    QVERIFY(QFile::rename(path + ".away", path));
    ui.clear();
    // Validate is still up after a failed save, so one more click is enough and Verify need not
    // run again.
    click(editor, "CmdValidate");
    QCOMPARE(ui.messages(), QStringList{" Alert registred & active "});
    QCOMPARE(alertRows().size(), 1);
    QTRY_VERIFY(editor.isNull());
}

// Another program holds the write lock: the save waits its short while, then says why and keeps
// everything typed.
void tst_AlertEditor::aLockedDatabaseIsReportedAndTheFormKept() {
    test::TempAppFolder folder;
    test::UiRecorder ui;
    // Shortens the wait for the lock, which otherwise would make up most of the test's time.
    Db::setBusyTimeoutMs(100);
    // The timeout is shared by the whole process, and a failed check leaves the function early.
    // The guard puts the normal value back on every way out.
    auto restore = qScopeGuard([] { Db::setBusyTimeoutMs(Db::BusyTimeoutMs); });
    DbConnection engine(QStringLiteral("engine"));
    QVERIFY(engine.open(AppFolder::path(Known::ScheduleDb), nullptr));
    QSqlQuery lock(engine.database());
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take it only with the first
    // write, and the save would go through.
    QVERIFY2(lock.exec("BEGIN IMMEDIATE"), qPrintable(lock.lastError().text()));

    QPointer<AlertEditor> editor = openActive("CreateServicesSMTPalert");
    fillRequired(editor);
    click(editor, "CmdVerify");
    const QMap<QString, QString> typed = fieldTexts(editor);
    click(editor, "CmdValidate");
    QCOMPARE(ui.messages().size(), 1);
    QVERIFY2(ui.lastMessage().startsWith("The alert was not saved."), qPrintable(ui.lastMessage()));
    // The cause reported by the database has to be part of the message, not just the fact that
    // saving failed.
    QVERIFY2(ui.lastMessage().contains("locked"), qPrintable(ui.lastMessage()));
    QCOMPARE(ui.shown().last().icon, QMessageBox::Critical);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor);
    QVERIFY(shown(editor, "CmdValidate"));
    // what was typed stays (the save attempt writes its derived carriers, the status and the mirrors)
    const QMap<QString, QString> kept = fieldTexts(editor);
    // Only fields that held something are compared, since the failed save may fill carriers that
    // were empty before.
    for (auto it = typed.begin(); it != typed.end(); ++it)
        if (!it.value().isEmpty())
            QCOMPARE(kept.value(it.key()), it.value());

    // the lock gone, the same click saves
    QVERIFY(lock.exec("ROLLBACK"));
    // Clears the first message, so that the comparison after the second click sees only the new
    // one.
    ui.clear();
    click(editor, "CmdValidate");
    QCOMPARE(ui.messages(), QStringList{" Alert registred & active "});
    QCOMPARE(alertRows().size(), 1);
    QTRY_VERIFY(editor.isNull());
}

void tst_AlertEditor::scriptMustStayInsideTheFolder() {
    test::TempAppFolder folder;
    test::UiRecorder ui;
    AlertEditor* editor = openActive("CreateServicesSCRIPTalert");
    fillRequired(editor);
    // Three ways out of the folder: a parent step with a backslash, an absolute path, and a path
    // that goes down first. The last one, sub/../../x.bat, enters sub, comes back and then goes
    // one step too far up.
    for (const QString& bad : {QString("..\\evil.bat"), QString("/bin/sh"), QString("sub/../../x.bat")}) {
        ui.clear();
        setField(editor, "Text8", bad);
        // With the subject empty too, two rules are broken at once, and the one message that comes
        // shows which is checked first.
        setField(editor, "Text11", QString()); // the script rule comes first
        click(editor, "CmdVerify");
        QCOMPARE(ui.messages(), QStringList{"Script must be inside the script folder"});
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text8"));
        QVERIFY(!shown(editor, "CmdValidate"));
    }
    // passed, then changed to a name outside: refused at "Validate"
    fillRequired(editor);
    click(editor, "CmdVerify");
    // The same kind of name with a forward slash, put in after Verify has passed.
    setField(editor, "Text8", "../run.bat");
    ui.clear();
    click(editor, "CmdValidate");
    QCOMPARE(ui.messages(), QStringList{"Script must be inside the script folder"});
    QVERIFY(shown(editor, "CmdVerify"));
    QVERIFY(alertRows().isEmpty());
    // a typed name may use either separator; the row keeps backslashes
    setField(editor, "Text8", "tools/run.bat");
    click(editor, "CmdVerify");
    click(editor, "CmdValidate");
    // value(0) gives an empty row when nothing was stored, so a failed save ends in a readable
    // mismatch and not in an index out of range.
    QCOMPARE(alertRows().value(0).value("EmailRcpt").toString(), QString("tools\\run.bat"));
}

void tst_AlertEditor::scriptChooser() {
    test::TempAppFolder folder;
    test::UiRecorder ui;
    const QString scripts = AppFolder::path(Known::Script);
    // A sub-folder is needed to see that the chosen path is kept relative to the script folder and
    // not cut down to the file name.
    QVERIFY(QDir().mkpath(scripts + "/nightly"));
    AlertEditor* editor = openActive("CreatePerfmonSCRIPTalert");
    QLineEdit* text8 = child<QLineEdit>(editor, "Text8");

    // Prepares the answer for one file dialog. A dialog with no answer waiting counts as
    // cancelled, as the second click shows.
    ui.answerFile(scripts + "/nightly/clean.bat");
    click(editor, "SelectCMD");
    // The field gets the path below the script folder, with backslashes, in the same form as the
    // row stores it.
    QCOMPARE(text8->text(), QString("nightly\\clean.bat"));
    QCOMPARE(ui.shown().last().kind, QString("open"));
    // The dialog has to start in the script folder and offer batch files only.
    QCOMPARE(ui.shown().last().directory, scripts);
    QCOMPARE(ui.shown().last().filter, QString("*.bat"));

    click(editor, "SelectCMD"); // cancelled: nothing changes
    QCOMPARE(text8->text(), QString("nightly\\clean.bat"));

    ui.answerFile(scripts + "/run.bat");
    click(editor, "SelectCMD");
    QCOMPARE(text8->text(), QString("run.bat"));

    ui.answerFile(folder.path("kestrova.ini")); // outside: refused at the pick, the field as it was
    // Drops the earlier dialogs from the record, so that what remains is the refusal alone.
    ui.clear();
    click(editor, "SelectCMD");
    QCOMPARE(ui.messages(), QStringList{"Script must be inside the script folder"});
    QCOMPARE(text8->text(), QString("run.bat"));
}

// A line break in a stored text is refused at "Verify", naming the field, with the focus on it.
void tst_AlertEditor::valuesOnOneLine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The carriers are checked as well, although an operator cannot type in them: their text comes
    // from elsewhere and lands in the same row.
    QTest::newRow("carrier domain") << "CreateServicesSMTPalert"
                                    << "Text1"
                                    << "CORP\nLAB"
                                    << "Domain must be on one line: remove the line break";
    // The message uses the field's label without its colon: the label reads "Server:" here. A
    // carriage return on its own counts as a line break too.
    QTest::newRow("carrier server, label with a colon")
        << "CreatePerfmonLOGalert"
        << "Text2"
        << "srv\r01"
        << "Server must be on one line: remove the line break";
    QTest::newRow("counter rule") << "CreatePerfmonSMTPalert"
                                  << "Text4"
                                  << ">\n<"
                                  << "Rule must be on one line: remove the line break";
    // A break at the very end counts as well, as it easily comes along with a pasted value.
    QTest::newRow("gateway") << "CreateServicesSMTPalert"
                             << "Text5"
                             << "smtp.example.com\r\n"
                             << "Gateway must be on one line: remove the line break";
    QTest::newRow("recipient") << "CreateShareSMTPAlert"
                               << "Text7"
                               << "a@example.com\nb@example.com"
                               << "Recipient must be on one line: remove the line break";
    QTest::newRow("mail subject") << "CreateSocketSMTPAlert"
                                  << "Text8"
                                  << "down\nnow"
                                  << "Subject must be on one line: remove the line break";
    QTest::newRow("script subject") << "CreateShareSCRIPTAlert"
                                    << "Text11"
                                    << "a\rb"
                                    << "Subject must be on one line: remove the line break";
    // The script's name is caught by the rule for file names, with a message of its own that gives
    // the character's code: a line feed is U+000A.
    QTest::newRow("script name") << "CreateServicesSCRIPTalert"
                                 << "Text8"
                                 << "run\n.bat"
                                 << "Script name must not hold the control character U+000A";
    QTest::newRow("log subject") << "CreatePrinterLogAlert"
                                 << "Text8"
                                 << "jam\n"
                                 << "Subject must be on one line: remove the line break";
    // Optional fields are not asked for, but once filled they have to keep the rule like the
    // others.
    QTest::newRow("optional site") << "CreateShareLogAlert"
                                   << "TextSite"
                                   << "north\nsouth"
                                   << "Site must be on one line: remove the line break";
    QTest::newRow("optional customer") << "CreateServicesSMTPalert"
                                       << "TextCustomer"
                                       << "Acme\r\nCorp"
                                       << "Customer must be on one line: remove the line break";
    QTest::newRow("process recipient") << "CreateProcessSMTPAlert"
                                       << "Text7"
                                       << "a@example.com\nb@example.com"
                                       << "Recipient must be on one line: remove the line break";
    QTest::newRow("scheduler script") << "CreateActionSCRIPT"
                                      << "Text8"
                                      << "run\r.bat"
                                      << "Script name must not hold the control character U+000D";
    QTest::newRow("scheduler subject") << "CreateActionSCRIPT"
                                       << "Text11"
                                       << "nightly\n"
                                       << "Subject must be on one line: remove the line break";
}

void tst_AlertEditor::valuesOnOneLine() {
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    test::TempAppFolder folder;
    test::UiRecorder ui;
    AlertEditor* editor = openActive(name);
    QVERIFY(editor);
    fillRequired(editor);
    setField(editor, field, text);
    click(editor, "CmdVerify");
    QCOMPARE(ui.messages(), QStringList{message});
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), field);
    QVERIFY(!shown(editor, "CmdValidate"));
    // The refused text stays in the field for the operator to correct.
    QCOMPARE(fieldText(editor, field), text);
    // passed, then broken: "Validate" refuses it as well and stores nothing
    setField(editor, field, QStringLiteral("one line"));
    ui.clear();
    click(editor, "CmdVerify");
    QVERIFY(ui.shown().isEmpty());
    // The break returns after Verify has passed, so only the second check, in Validate, can stop
    // it.
    setField(editor, field, text);
    click(editor, "CmdValidate");
    QCOMPARE(ui.messages(), QStringList{message});
    QVERIFY(alertRows().isEmpty());
}

// Line edits and editable combo boxes keep a pasted value longer than Qt's 32,767 characters whole.
void tst_AlertEditor::longValuesAreStoredWhole() {
    test::TempAppFolder folder;
    test::UiRecorder ui;
    AlertEditor* editor = openActive("CreateServicesSMTPalert");
    QVERIFY(editor);
    fillRequired(editor);
    // Both lengths are above Qt's default limit of 32,767 characters and differ from each other,
    // so a cut or a mix-up of the fields shows in the row.
    const QString subject(40000, QLatin1Char('s'));
    const QString site(50000, QLatin1Char('n'));
    QLineEdit* text8 = child<QLineEdit>(editor, "Text8");
    // Emptied first, because insert() adds at the cursor and "subj" would stay in the value.
    text8->clear();
    text8->insert(subject); // as a paste inserts
    QComboBox* recipient = child<QComboBox>(editor, "Text7");
    recipient->clearEditText();
    recipient->lineEdit()->insert(subject);
    child<QComboBox>(editor, "TextSite")->lineEdit()->insert(site);
    // Goes over all line edits of the window, those inside the combo boxes included, so a field
    // this test does not fill is covered too.
    for (QLineEdit* edit : editor->findChildren<QLineEdit*>())
        QVERIFY2(edit->maxLength() > 50000, qPrintable(edit->objectName()));
    click(editor, "CmdVerify");
    click(editor, "CmdValidate");
    QCOMPARE(ui.messages(), QStringList{" Alert registred & active "});
    const QList<Columns> rows = alertRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value("Subject").toString(), subject);
    QCOMPARE(rows.first().value("EmailRcpt").toString(), subject);
    QCOMPARE(rows.first().value("Site").toString(), site);
}

void tst_AlertEditor::mailSideLists() {
    test::TempAppFolder folder;
    test::UiRecorder ui;
    {
        QFile f(folder.path("SMTPAddress.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The last address has no line end. Loading has to accept that, and saving must not join
        // the next address to it.
        f.write("a@example.com\r\nb@example.com\r\nc@example.com");
    }
    AlertEditor* editor = openActive("CreateServicesSMTPalert");
    auto* gateway = child<QComboBox>(editor, "Text5");
    auto* sender = child<QComboBox>(editor, "Text6");
    auto* recipient = child<QComboBox>(editor, "Text7");
    auto items = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    const QStringList three{"a@example.com", "b@example.com", "c@example.com"};
    // Sender and recipient share one address file, so both lists start alike. The gateway has a
    // file of its own, which does not exist yet, so its list is empty.
    QCOMPARE(items(sender), three);
    QCOMPARE(items(recipient), three);
    QCOMPARE(gateway->count(), 0);
    // Filling the list must not choose an entry: the field stays empty until the operator picks or
    // types one.
    QCOMPARE(sender->currentText(), QString());

    sender->setEditText("typed@example.com");
    recipient->setEditText("d@example.com");
    // Saves the recipient: the address is appended to the file and to both lists, and the
    // recipient field is emptied for the next one.
    click(editor, "regtext7");
    QCOMPARE(items(sender), three + QStringList{"d@example.com"});
    QCOMPARE(items(recipient), three + QStringList{"d@example.com"});
    QCOMPARE(recipient->currentText(), QString());
    QCOMPARE(sender->currentText(), QString("typed@example.com")); // never lost to the other Save
    QFile f(folder.path("SMTPAddress.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file now ends each address with CRLF, the formerly open last one included.
    QCOMPARE(f.readAll(), QByteArray("a@example.com\r\nb@example.com\r\nc@example.com\r\nd@example.com\r\n"));

    click(editor, "regtext5"); // empty: nothing
    // Saving an empty field does nothing, so not even an empty file may appear.
    QVERIFY(!QFileInfo::exists(folder.path("SMTPServer.txt")));
    gateway->setEditText("smtp.example.com");
    // Typed before the gateway is saved, to show that this save clears neither the recipient's
    // text nor adds it to the address list.
    recipient->setEditText("kept@example.com");
    click(editor, "regtext5");
    QCOMPARE(items(gateway), QStringList{"smtp.example.com"});
    QCOMPARE(recipient->currentText(), QString("kept@example.com"));
    // Still the three addresses of the file and the one saved above.
    QCOMPARE(items(recipient).size(), 4);
    QVERIFY(ui.shown().isEmpty());
}

void tst_AlertEditor::handOffToAnOpenEditor() {
    test::TempAppFolder folder;
    test::UiRecorder ui;
    QPointer<AlertEditor> editor = AlertEditor::handOff("CreatePerfmonLOGalert", kCarriers);
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->Text1()->text(), QString("CORP"));
    QCOMPARE(editor->Text4()->text(), QString(">"));
    QCOMPARE(editor->Text10()->text(), QString("90"));
    QVERIFY(editor->Text10()->isReadOnly());
    // A required field and an optional one are typed between the two hand-offs, as an operator
    // would who goes back to the chooser for another counter.
    setField(editor, "Text8", "subj");
    child<QComboBox>(editor, "TextCustomer")->setEditText("Acme");

    // The second hand-off meets a window that is already open. It has to use that one, replace all
    // five carriers and leave what was typed alone.
    AlertEditor* again =
        AlertEditor::handOff("CreatePerfmonLOGalert", {"LAB", "srv02", "\\Memory\\Pages/sec", "<", "5"});
    QCOMPARE(again, editor.data());
    QCOMPARE(editor->Text2()->text(), QString("srv02"));
    QCOMPARE(editor->Text3()->text(), QString("\\Memory\\Pages/sec"));
    QCOMPARE(editor->Text4()->text(), QString("<"));
    QCOMPARE(editor->Text10()->text(), QString("5"));
    QCOMPARE(fieldText(editor, "Text8"), QString("subj"));
    QCOMPARE(child<QComboBox>(editor, "TextCustomer")->currentText(), QString("Acme"));

    click(editor, "CmdVerify");
    click(editor, "CmdValidate");
    const auto rows = alertRows();
    QCOMPARE(rows.size(), 1);
    // The row holds the second counter and the earlier typing, so the save reads the fields as
    // they are now and not the values of the first hand-off.
    QCOMPARE(rows.first().value("counter").toString(), QString("\\Memory\\Pages/sec"));
    QCOMPARE(rows.first().value("Customer").toString(), QString("Acme"));

    // A name no editor has gives null, and no window is opened for it.
    QVERIFY(!AlertEditor::handOff("NoSuchEditor", kCarriers));
}

namespace {

// The operator's way: Space on the "Schedule" box, typing an entry's text into a pick-only list.
void tickSchedule(QWidget* editor) {
    auto* box = child<ValueCheckBox>(editor, "CheckBoxSched");
    // The key press needs the box to have the focus, as it would for an operator using the
    // keyboard.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
}

// An empty text means the list is to be left alone, which the data tables use for a choice not
// made.
void pick(QWidget* editor, const char* list, const QString& text) {
    if (text.isEmpty())
        return;
    auto* combo = child<QComboBox>(editor, QLatin1String(list));
    // The lists are hidden until "Schedule" is ticked, so tickSchedule() has to come first.
    QVERIFY(combo->isVisible());
    QTest::keyClicks(combo, text);
    // Typing into a pick-only list jumps to the entry that begins with the text. The comparison
    // catches a jump that ended on another one.
    QCOMPARE(combo->currentText(), text);
}

} // namespace

void tst_AlertEditor::schedulerStartState() {
    test::TempAppFolder folder;
    test::UiRecorder ui;
    AlertEditor* editor = openActive("CreateActionSCRIPT");
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QString("Script Scheduler"));
    QCOMPARE(child<QLabel>(editor, "Label1")->text(), QString("Script Scheduler"));
    // The scheduler has no resource, so both the accessor and the field are absent and the label
    // that would name it is empty.
    QVERIFY(!editor->Text3());
    QVERIFY(!editor->findChild<QLineEdit*>("Text3"));
    QCOMPARE(child<QLabel>(editor, "LbParam3")->text(), QString());
    QCOMPARE(editor->Text1()->text(), QString("Local"));
    // No chooser hands over a server, so the editor fills in this computer's name, and "Local" as
    // the domain.
    QCOMPARE(editor->Text2()->text(), GetComputerNameText());
    QVERIFY(!editor->Text2()->text().isEmpty());
    QVERIFY(editor->Text1()->isReadOnly() && editor->Text2()->isReadOnly());
    QCOMPARE(child<QLabel>(editor, "LbParam1")->text(), QString("Domain"));
    QCOMPARE(child<QLabel>(editor, "LbParam2")->text(), QString("Server"));
    QCOMPARE(child<QPushButton>(editor, "SelectCMD")->text(), QString("Script..."));
    QCOMPARE(child<QLabel>(editor, "Label10")->text(), QString("Subject"));
    QVERIFY(!editor->findChild<QRadioButton*>("Option1"));
    // There is no status to choose, so the hidden carrier holds a fixed word, which ends up in the
    // Status column.
    QCOMPARE(child<QLineEdit>(editor, "Text9")->text(), QString("NO_RULE"));
    QVERIFY(child<QLineEdit>(editor, "Text9")->isHidden());
    // The box starts unticked, which is the interval mode: the hour list is hidden and the
    // defaults "all" and every fifth minute apply.
    QCOMPARE(child<ValueCheckBox>(editor, "CheckBoxSched")->value(), 0);
    QVERIFY(child<QComboBox>(editor, "ComboHours")->isHidden());
    QCOMPARE(child<QLabel>(editor, "LblSelectionHeures")->text(), QString("all"));
    QCOMPARE(child<QLabel>(editor, "LblSelectionMinutes")->text(),
             QString("5,10,15,20,25,30,35,40,45,50,55,0,"));
    QVERIFY(!shown(editor, "CmdValidate"));
    QCOMPARE(child<QPushButton>(editor, "CmdCancel")->text(), QString("Close"));
    // no chooser fills it: a hand-off finds nothing and leaves the open window alone
    QVERIFY(!AlertEditor::handOff("CreateActionSCRIPT", kCarriers));
    QCOMPARE(editor->Text1()->text(), QString("Local"));
    QVERIFY(ui.shown().isEmpty());
}

void tst_AlertEditor::schedulerChecks_data() {
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("message"); // empty: "Verify" passes
    QTest::addColumn<QString>("focus");
    const QString outside = "Script must be inside the script folder";
    QTest::newRow("all empty") << false << ""
                               << ""
                               << ""
                               << ""
                               << "Executable file missing"
                               << "Text8";
    // Script, hour, minute and subject are all missing. The script message comes first, and the
    // following rows fill one more field each to bring up the next.
    QTest::newRow("fixed, the script first") << true << ""
                                             << ""
                                             << ""
                                             << ""
                                             << "Executable file missing"
                                             << "Text8";
    QTest::newRow("fixed, no hour") << true << "run.bat"
                                    << ""
                                    << ""
                                    << ""
                                    << "Hours for Schedule missing"
                                    << "ComboHours";
    QTest::newRow("fixed, no minute") << true << "run.bat"
                                      << "7"
                                      << ""
                                      << "s"
                                      << "Minutes for Schedule missing"
                                      << "ComboMinutes";
    QTest::newRow("fixed, the subject last") << true << "run.bat"
                                             << "7"
                                             << "30"
                                             << ""
                                             << "Subject missing"
                                             << "Text11";
    QTest::newRow("fixed, all given") << true << "run.bat"
                                      << "7"
                                      << "30"
                                      << "s"
                                      << ""
                                      << "";
    // Without "Schedule" the hour and minute lists are not asked for, so leaving them empty is no
    // error.
    QTest::newRow("interval mode never tests the lists") << false << "run.bat"
                                                         << ""
                                                         << ""
                                                         << "s"
                                                         << ""
                                                         << "";
    QTest::newRow("outside the folder") << false << "..\\x.bat"
                                        << ""
                                        << ""
                                        << "s" << outside << "Text8";
    // Everything else is empty too, so this shows that the name itself is checked before the time
    // lists and the subject.
    QTest::newRow("a character the shell reads") << true << "run&.bat"
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "Script name must not hold the character &"
                                                 << "Text8";
    QTest::newRow("outside, before the lists") << true << "/bin/sh"
                                               << ""
                                               << ""
                                               << "" << outside << "Text8";
}

void tst_AlertEditor::schedulerChecks() {
    QFETCH(bool, fixed);
    QFETCH(QString, script);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, subject);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    test::TempAppFolder folder;
    test::UiRecorder ui;
    AlertEditor* editor = openActive("CreateActionSCRIPT");
    QVERIFY(editor);
    // Ticked before anything is picked, because pick() requires the lists to be visible.
    if (fixed)
        tickSchedule(editor);
    pick(editor, "ComboHours", hour);
    pick(editor, "ComboMinutes", minute);
    setField(editor, "Text8", script);
    setField(editor, "Text11", subject);
    click(editor, "CmdVerify");
    QCOMPARE(ui.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // The two buttons exclude each other: a message leaves Verify up, and silence means Validate
    // has taken its place.
    QCOMPARE(shown(editor, "CmdValidate"), message.isEmpty());
    QCOMPARE(shown(editor, "CmdVerify"), !message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(ui.shown().first().icon, QMessageBox::NoIcon);
        QCOMPARE(ui.shown().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    }
    // Whatever the outcome, Verify alone must not write a row.
    QVERIFY(alertRows().isEmpty());
}

void tst_AlertEditor::schedulerStoresItsRow_data() {
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("hourStored");
    QTest::addColumn<QString>("minuteStored");
    QTest::addColumn<QString>("program");
    // In interval mode the row takes over the default texts, trailing comma included.
    QTest::newRow("defaults") << false << "run.bat"
                              << "all"
                              << "5,10,15,20,25,30,35,40,45,50,55,0,"
                              << "run.bat";
    // A fixed time stores the picked entries alone, 7 and 30, with no list and no comma. The
    // script keeps its sub-folder.
    QTest::newRow("fixed time 7:30, in a sub-folder") << true << "sub\\name.bat"
                                                      << "7"
                                                      << "30"
                                                      << "sub\\name.bat";
}

void tst_AlertEditor::schedulerStoresItsRow() {
    QFETCH(bool, fixed);
    QFETCH(QString, script);
    QFETCH(QString, hourStored);
    QFETCH(QString, minuteStored);
    QFETCH(QString, program);
    test::TempAppFolder folder;
    test::UiRecorder ui;
    QPointer<AlertEditor> editor = openActive("CreateActionSCRIPT");
    QVERIFY(editor);
    if (fixed) {
        tickSchedule(editor);
        pick(editor, "ComboHours", "7");
        pick(editor, "ComboMinutes", "30");
    }
    setField(editor, "Text8", script);
    setField(editor, "Text11", "nightly");
    click(editor, "CmdVerify");
    click(editor, "CmdValidate");
    QCOMPARE(ui.messages(), QStringList{" Alert registred & active "});
    QTRY_VERIFY(editor.isNull());

    const QList<Columns> rows = alertRows();
    QCOMPARE(rows.size(), 1);
    // Differs from a script alert in where the script goes: here Program holds it and EmailRcpt
    // stays NULL, while an alert does it the other way round. The sender is "None" instead of the
    // service account.
    const Columns expected{{"domains", "Local"},
                           {"server", GetComputerNameText()},
                           {"Year", "all"},
                           {"Month", "all"},
                           {"Day", "all"},
                           {"Date", "all"},
                           {"Hour", hourStored},
                           {"Minute", minuteStored},
                           {"modeALERT", "SCRIPT"},
                           {"SystemControl", "SystemAction"},
                           {"ServerSMTP", "Local"},
                           {"EmailSender", "None"},
                           {"Program", program},
                           {"EmailRcpt", QVariant()},
                           {"Subject", "nightly"},
                           {"Status", "NO_RULE"},
                           {"SMTPControl", QVariant()},
                           {"Printer", QVariant()},
                           {"Process", QVariant()},
                           {"Service", QVariant()},
                           {"counter", QVariant()},
                           {"Rule", QVariant()},
                           {"PerfValue", QVariant()},
                           {"Socket", QVariant()},
                           {"Port", QVariant()},
                           {"Share", QVariant()},
                           {"Customer", "None"},
                           {"Manager", "None"},
                           {"Severity", "None"},
                           {"Dashboard", "None"},
                           {"Site", "None"},
                           {"SQL_Push", 0}};
    // every one of the 32 stored columns: the scheduler writes no resource column
    QCOMPARE(expected.size(), 32);
    // Compares the sorted column names first, so that a changed table layout is reported as such
    // and not as a wrong value.
    QCOMPARE(rows.first().keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QVariant got = rows.first().value(it.key());
        // Asked for separately because toString() makes NULL and an empty text look the same.
        if (it.value().isNull())
            QVERIFY2(got.isNull(), qPrintable(it.key() + " = " + got.toString()));
        else
            QCOMPARE(got.toString(), it.value().toString());
    }
}

// The editors are widgets, so this test needs a full QApplication.
QTEST_MAIN(tst_AlertEditor)
#include "tst_AlertEditor.moc"
