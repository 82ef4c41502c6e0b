#include "editors/AlertEditor.h"

#include "common/AppFolder.h"
#include "common/MachineFacts.h"
#include "editors/AlertRow.h"
#include "editors/AlertStore.h"
#include "editors/EditorCheck.h"
#include "editors/EditorProfiles.h"
#include "editors/ScriptPath.h"
#include "optional/OptionalValues.h"
#include "platform/Ui.h"
#include "schedule/SchedulePicker.h"
#include "schedule/StatusChoice.h"
#include "schedule/ValueCheckBox.h"
#include "widgets/ComboBoxes.h"
#include "widgets/NamedControls.h"
#include "widgets/TextLength.h"
#include "widgets/WindowRegistry.h"
#include "widgets/XpPanels.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace kv {

namespace {

// Return in a field must not press a button of the window.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    QPushButton* b = makeButton(parent, QLatin1String(name), caption);
    b->setAutoDefault(false);
    return b;
}

} // namespace

AlertEditor::AlertEditor(const EditorProfile& profile, QWidget* parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_connection(QStringLiteral("AlertEditor")) {
    setObjectName(m_profile.name);
    setWindowTitle(m_profile.title);
    buildWindow();
    Form_Load();
}

AlertEditor::~AlertEditor() = default;

AlertEditor* AlertEditor::loaded(const QString& name) {
    WindowRegistry& registry = WindowRegistry::instance();
    if (auto* open = registry.find<AlertEditor>(name))
        return open;
    const EditorProfile* profile = EditorProfiles::find(name);
    if (!profile)
        return nullptr;
    auto* editor = new AlertEditor(*profile);
    registry.add(editor, name);
    return editor;
}

AlertEditor* AlertEditor::handOff(const QString& name, const Carriers& carriers) {
    // an editor that watches no resource (the scheduler) is on no chooser's road
    const EditorProfile* profile = EditorProfiles::find(name);
    if (!profile || !profile->resourceCarrier)
        return nullptr;
    AlertEditor* editor = loaded(name);
    if (!editor)
        return nullptr;
    editor->Text1()->setText(carriers.domain);
    editor->Text2()->setText(carriers.server);
    editor->Text3()->setText(carriers.resource);
    if (editor->Text4())
        editor->Text4()->setText(carriers.rule);
    if (editor->Text10())
        editor->Text10()->setText(carriers.alarmValue);
    // loaded() has registered it already: open() only shows it and brings it to the front
    WindowRegistry::instance().open(name, []() -> QWidget* { return nullptr; });
    return editor;
}

void AlertEditor::buildWindow() {
    auto* root = new QVBoxLayout(this);

    m_header = makeXpHeader(this, m_profile.imageName, m_profile.headerLabelName, m_profile.header);
    root->addWidget(m_header.panel);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildServerFrame());
    if (!statusCaptions(m_profile.kind).isEmpty()) {
        m_status = new StatusChoice(m_profile.kind, this);
        m_text9 = m_status->text9();
        left->addWidget(m_status);
    } else {
        m_text9 = makeLineEdit(this, QStringLiteral("Text9"));
        m_text9->setText(m_profile.fixedStatus);
        m_text9->hide();
    }
    left->addWidget(buildFamilyFrame());
    left->addStretch();
    body->addLayout(left, 1);

    m_schedule = new SchedulePicker(m_profile.schedule, this);
    m_checkSql = new ValueCheckBox(QStringLiteral("Update SQL with Alarm "), m_schedule->everyFrame());
    m_checkSql->setObjectName(QStringLiteral("CheckSQL"));
    if (m_schedule->everyFrame() && m_schedule->everyFrame()->layout())
        m_schedule->everyFrame()->layout()->addWidget(m_checkSql);
    m_checkSql->hide(); // nothing offers it to the operator
    auto* right = new QVBoxLayout;
    right->addWidget(m_schedule);
    m_optional = new OptionalValues(this);
    right->addWidget(m_optional);
    body->addLayout(right, 1);
    root->addLayout(body, 1);

    if (m_profile.family == AlertFamily::Mail) {
        m_checkSmtpControl = new ValueCheckBox(QStringLiteral("Verify SMTP server"), this);
        m_checkSmtpControl->setObjectName(QStringLiteral("CheckSMTPControl"));
        m_checkSmtpControl->hide();
        m_pingSmtp = makeLineEdit(this, QStringLiteral("PingSMTP"));
        m_pingSmtp->hide();
    }

    const XpBottom bottom = makeXpBottom(this);
    m_bottom = bottom.panel;
    m_cmdVerify = button("CmdVerify", QStringLiteral("Verify"), bottom.panel);
    m_cmdValidate = button("CmdValidate", QStringLiteral("Validate"), bottom.panel);
    m_cmdCancel = button("CmdCancel", m_profile.cancelCaption, bottom.panel);
    bottom.row->addStretch();
    bottom.row->addWidget(m_cmdVerify);
    bottom.row->addWidget(m_cmdValidate);
    bottom.row->addWidget(m_cmdCancel);
    root->addWidget(bottom.panel);

    connect(m_cmdVerify, &QPushButton::clicked, this, &AlertEditor::CmdVerify_Click);
    connect(m_cmdValidate, &QPushButton::clicked, this, &AlertEditor::CmdValidate_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &AlertEditor::CmdCancel_Click);
    liftLengthLimits(this);
}

QWidget* AlertEditor::buildServerFrame() {
    auto* frame = new QGroupBox(m_profile.serverFrame, this);
    auto* grid = new QGridLayout(frame);
    auto carrier = [&](const char* name, const char* labelName, const QString& caption, int row) {
        QLineEdit* edit = makeLineEdit(frame, QLatin1String(name));
        // filled by the chooser only; the row stores what it wrote
        edit->setReadOnly(true);
        grid->addWidget(makeLabel(frame, QLatin1String(labelName), caption, edit), row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    m_text1 = carrier("Text1", "LbParam1", m_profile.domainLabel, 0);
    m_text2 = carrier("Text2", "LbParam2", m_profile.serverLabel, 1);
    if (m_profile.resourceCarrier)
        m_text3 = carrier("Text3", "LbParam3", m_profile.resourceLabel, 2);
    else
        grid->addWidget(makeLabel(frame, QStringLiteral("LbParam3"), QString()), 2, 0);
    if (m_profile.kind == Kind::Perfmon) {
        m_text4 = carrier("Text4", "LbParam4", QStringLiteral("Rule"), 3);
        m_text10 = carrier("Text10", "Label42", QStringLiteral("Alarm value"), 4);
    }
    return frame;
}

QWidget* AlertEditor::buildFamilyFrame() {
    QGroupBox* frame = makeFrame(this, QStringLiteral("xpFrame6"), m_profile.familyFrame);
    auto* grid = new QGridLayout(frame);
    switch (m_profile.family) {
    case AlertFamily::Mail: {
        auto combo = [&](const char* name) {
            auto* c = makeNamed<QComboBox>(QLatin1String(name), frame);
            c->setEditable(true);
            prepareComboBox(c);
            return c;
        };
        m_text5 = combo("Text5");
        m_text6 = combo("Text6");
        m_text7 = combo("Text7");
        m_text8 = makeLineEdit(frame, QStringLiteral("Text8"));
        auto* save5 = button("regtext5", QStringLiteral("Save"), frame);
        auto* save6 = button("Regtext6", QStringLiteral("Save"), frame);
        auto* save7 = button("regtext7", QStringLiteral("Save"), frame);
        grid->addWidget(makeLabel(frame, QStringLiteral("Lbparam5"), QStringLiteral("Gateway"), m_text5), 0,
                        0);
        grid->addWidget(save5, 0, 1);
        grid->addWidget(m_text5, 0, 2);
        grid->addWidget(makeLabel(frame, QStringLiteral("Lbparam6"), QStringLiteral("Sender"), m_text6), 1,
                        0);
        grid->addWidget(save6, 1, 1);
        grid->addWidget(m_text6, 1, 2);
        grid->addWidget(makeLabel(frame, QStringLiteral("LbParam7"), m_profile.recipientLabel, m_text7), 2,
                        0);
        grid->addWidget(save7, 2, 1);
        grid->addWidget(m_text7, 2, 2);
        grid->addWidget(makeLabel(frame, QStringLiteral("Lbparam8"), m_profile.subjectLabel, m_text8), 3, 0);
        grid->addWidget(m_text8, 3, 1, 1, 2);
        m_gateways =
            std::make_unique<SideListBinding>(Known::SideListSmtpServer, QList<QComboBox*>{m_text5}, this);
        m_addresses = std::make_unique<SideListBinding>(Known::SideListSmtpAddress,
                                                        QList<QComboBox*>{m_text6, m_text7}, this);
        nameAfterField(save5, QStringLiteral("Gateway"));
        nameAfterField(save6, QStringLiteral("Sender"));
        nameAfterField(save7, m_profile.recipientLabel);
        connect(save5, &QPushButton::clicked, this, &AlertEditor::regtext5_Click);
        connect(save6, &QPushButton::clicked, this, &AlertEditor::Regtext6_Click);
        connect(save7, &QPushButton::clicked, this, &AlertEditor::regtext7_Click);
        break;
    }
    case AlertFamily::Script: {
        auto* select = button("SelectCMD", QStringLiteral("Script..."), frame);
        m_text8 = makeLineEdit(frame, QStringLiteral("Text8"));
        m_text11 = makeLineEdit(frame, QStringLiteral("Text11"));
        grid->addWidget(select, 0, 0);
        grid->addWidget(m_text8, 0, 1);
        grid->addWidget(makeLabel(frame, QStringLiteral("Label10"), m_profile.subjectLabel, m_text11), 1, 0);
        grid->addWidget(m_text11, 1, 1);
        connect(select, &QPushButton::clicked, this, &AlertEditor::SelectCMD_Click);
        break;
    }
    case AlertFamily::Log:
        m_text8 = makeLineEdit(frame, QStringLiteral("Text8"));
        grid->addWidget(makeLabel(frame, QStringLiteral("Lbparam8"), m_profile.subjectLabel, m_text8), 0, 0);
        grid->addWidget(m_text8, 0, 1);
        break;
    }
    return frame;
}

void AlertEditor::Form_Load() {
    styleXpHeader(m_header);
    m_bottom->setToolTip(QStringLiteral("Select action "));
    if (m_profile.localCarriers) {
        m_text1->setText(QStringLiteral("Local"));
        m_text2->setText(GetComputerNameText());
    }

    m_optional->initialise();
    if (m_checkSmtpControl)
        m_checkSmtpControl->setValue(0);
    m_cmdValidate->hide();
    m_schedule->startSequence();
    if (m_status)
        m_status->start();
    if (m_profile.family == AlertFamily::Mail) {
        LoadSMTPServerList();
        LoadSMTPAddressList();
    }
}

QString AlertEditor::fieldText(const QString& objectName) const {
    if (auto* combo = findChild<QComboBox*>(objectName))
        return combo->currentText();
    if (auto* edit = findChild<QLineEdit*>(objectName))
        return edit->text();
    return {};
}

bool AlertEditor::VerifyInput() {
    m_optional->copyToMirrors();
    const auto refusal = EditorCheck::firstRefusal(
        m_profile, [this](const QString& name) { return fieldText(name); }, AppFolder::path(Known::Script),
        m_schedule->fixedTimeChosen());
    if (refusal) {
        if (auto* field = findChild<QWidget*>(refusal->field))
            field->setFocus(Qt::OtherFocusReason);
        m_cmdValidate->hide();
        ui::MsgBox(this, refusal->message);
        return false;
    }
    return true;
}

void AlertEditor::CmdVerify_Click() {
    if (!VerifyInput())
        return;
    m_cmdValidate->show();
    m_cmdVerify->hide();
}

void AlertEditor::CmdValidate_Click() {
    try {
        // what was changed after "Verify" is checked again before anything is stored
        if (!VerifyInput()) {
            m_cmdVerify->show();
            return;
        }
        if (!SaveAlert())
            return;
        ClearFields();
        m_cmdValidate->hide();
        ui::MsgBox(this, EditorProfiles::saved(), QMessageBox::Ok, QMessageBox::Information);
        WindowRegistry::closeWindow(this);
    } catch (const std::exception& e) {
        ui::MsgBox(this, QString::fromLocal8Bit(e.what()), QMessageBox::Ok, QMessageBox::Critical);
    }
}

bool AlertEditor::SaveAlert() {
    AlertInput in;
    in.family = m_profile.family;
    in.kind = m_profile.kind;
    // without status options Text9 keeps the editor's own word
    in.status = m_status ? m_status->deriveWord() : m_text9->text();
    in.domain = m_text1->text();
    in.server = m_text2->text();
    if (m_text3)
        in.resource = m_text3->text();
    if (m_text4)
        in.rule = m_text4->text();
    if (m_text10)
        in.alarmValue = m_text10->text();
    switch (m_profile.family) {
    case AlertFamily::Mail:
        m_pingSmtp->setText(m_checkSmtpControl->value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        in.smtpControl = m_pingSmtp->text();
        in.gateway = m_text5->currentText();
        in.sender = m_text6->currentText();
        in.recipient = m_text7->currentText();
        in.subject = m_text8->text();
        break;
    case AlertFamily::Script:
        in.script = ScriptPath::storedForm(m_text8->text());
        in.subject = m_text11->text();
        break;
    case AlertFamily::Log:
        in.subject = m_text8->text();
        break;
    }
    in.month = m_schedule->monthSelection();
    in.day = m_schedule->daySelection();
    in.hour = m_schedule->hourSelection();
    in.minute = m_schedule->minuteSelection();
    in.optional = m_optional->storedValues();
    in.sqlPush = m_checkSql->value() == 1;

    QString error;
    if (AlertStore(m_connection).append(AlertRow::compose(in), &error))
        return true;
    ui::MsgBox(this, error, QMessageBox::Ok, QMessageBox::Critical);
    return false;
}

void AlertEditor::ClearFields() {
    for (QLineEdit* edit : {m_text1, m_text2, m_text3, m_text4, m_text10, m_text8, m_text11})
        if (edit)
            edit->clear();
    for (QComboBox* combo : {m_text5, m_text6, m_text7})
        if (combo)
            combo->setEditText(QString());
    if (m_profile.clearsText9)
        m_text9->clear();
    m_optional->clearMirrors();
}

void AlertEditor::CmdCancel_Click() {
    WindowRegistry::closeWindow(this);
}

void AlertEditor::SelectCMD_Click() {
    const QString folder = AppFolder::path(Known::Script);
    const QString chosen = ui::GetOpenFileName(this, QString(), folder, QStringLiteral("*.bat"));
    if (chosen.isEmpty())
        return;
    const ScriptPath scripts(folder);
    const QString name = scripts.fromChosen(chosen);
    // refused at the pick with the message "Verify" would give; the field keeps what it held
    if (const auto refused = scripts.refusal(name)) {
        ui::MsgBox(this, *refused);
        return;
    }
    m_text8->setText(name);
}

void AlertEditor::regtext5_Click() {
    m_gateways->save(m_text5, QStringLiteral("Gateway"));
}
void AlertEditor::Regtext6_Click() {
    m_addresses->save(m_text6, QStringLiteral("Sender"));
}
void AlertEditor::regtext7_Click() {
    m_addresses->save(m_text7, QStringLiteral("Recipient"));
}
void AlertEditor::LoadSMTPServerList() {
    if (m_gateways)
        m_gateways->load();
}
void AlertEditor::LoadSMTPAddressList() {
    if (m_addresses)
        m_addresses->load();
}

} // namespace kv
