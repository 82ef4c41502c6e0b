#include "wizard/ResourcePicker.h"

#include "platform/Management.h"
#include "platform/Ui.h"
#include "widgets/ComboBoxes.h"
#include "widgets/ComboEntry.h"
#include "widgets/DomainServerBoxes.h"
#include "widgets/NamedControls.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"
#include "wizard/AlarmModeChooser.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

using platform::ManagedObject;
using platform::ObjectSet;

namespace {

const QString kUnreachable = QStringLiteral(" Domain unreachable or ");
const QString kNoRights =
    QStringLiteral(" no sufficient rights or connectivity to reach this domain or server...");

QComboBox* makeCombo(QWidget* parent, const QString& name) {
    auto* combo = makeNamed<QComboBox>(name, parent);
    combo->setEditable(true);
    prepareComboBox(combo);
    widenForNames(combo);
    return combo;
}

// Adds without choosing: Qt would pick the first item of an empty list.
void addNames(QComboBox* combo, const QStringList& names) {
    const bool blocked = combo->blockSignals(true);
    const int index = combo->currentIndex();
    const QString text = combo->currentText();
    combo->addItems(names);
    combo->setCurrentIndex(index);
    if (index < 0)
        combo->setEditText(text);
    combo->blockSignals(blocked);
}

} // namespace

ResourcePicker::ResourcePicker(const PickerKind& kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_busy(BusyGuard::of(this)) {
    setObjectName(m_kind.name);
    setWindowTitle(m_kind.caption);
    buildWindow();
    Form_Load();
}

ResourcePicker::~ResourcePicker() = default;

void ResourcePicker::buildWindow() {
    auto* root = new QVBoxLayout(this);
    m_header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label1"), m_kind.header);
    m_progress = makeNamed<QLabel>(QStringLiteral("ProgressLabel1"), m_header.panel);
    m_progress->setTextFormat(Qt::PlainText);
    m_header.panel->layout()->addWidget(m_progress);
    root->addWidget(m_header.panel);

    auto* grid = new QGridLayout;
    m_domain = makeCombo(this, QStringLiteral("ComboDomaine"));
    m_server = makeCombo(this, QStringLiteral("ComboServer"));
    m_resource = makeCombo(this, m_kind.comboName);
    grid->addWidget(makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Domain"), m_domain), 0, 0);
    grid->addWidget(m_domain, 0, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("Label3"), m_kind.serverLabel, m_server), 1, 0);
    grid->addWidget(m_server, 1, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("Label4"), m_kind.comboLabel, m_resource), 2, 0);
    grid->addWidget(m_resource, 2, 1);
    if (!m_kind.hint.isEmpty())
        grid->addWidget(makeLabel(this, QStringLiteral("Label5"), m_kind.hint), 2, 2);
    root->addLayout(grid);
    for (QComboBox* combo : {m_domain, m_server, m_resource})
        combo->installEventFilter(this);

    auto* frame = makeFrame(this, QStringLiteral("xpFrame1"), QStringLiteral("User credential"));
    auto* credentials = new QGridLayout(frame);
    m_option1 = makeNamed<QRadioButton>(QStringLiteral("Option1"), QStringLiteral("Current logon"), frame);
    m_option3 = makeNamed<QRadioButton>(QStringLiteral("Option3"), QStringLiteral("Other credential"), frame);
    m_user = makeLineEdit(frame, QStringLiteral("txtUsername"));
    m_password = makeLineEdit(frame, QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_userLabel = makeLabel(frame, QStringLiteral("Label6"), QStringLiteral("Username"), m_user);
    m_passwordLabel = makeLabel(frame, QStringLiteral("Label7"), QStringLiteral("Password"), m_password);
    credentials->addWidget(m_option1, 0, 0);
    credentials->addWidget(m_option3, 0, 1);
    credentials->addWidget(m_userLabel, 1, 0);
    credentials->addWidget(m_user, 1, 1);
    credentials->addWidget(m_passwordLabel, 2, 0);
    credentials->addWidget(m_password, 2, 1);
    root->addWidget(frame);
    connect(m_option1, &QRadioButton::clicked, this, &ResourcePicker::Option1_Click);
    connect(m_option3, &QRadioButton::clicked, this, &ResourcePicker::Option3_Click);

    const XpBottom bottom = makeXpBottom(this);
    m_bottom = bottom.panel;
    auto* create = makeButton(bottom.panel, QStringLiteral("Command1"), QStringLiteral("Create alert"));
    auto* close = makeButton(bottom.panel, QStringLiteral("CmdOK"), QStringLiteral("Close"));
    bottom.row->addStretch(1);
    bottom.row->addWidget(create);
    bottom.row->addWidget(close);
    root->addWidget(bottom.panel);
    connect(create, &QPushButton::clicked, this, &ResourcePicker::Command1_Click);
    connect(close, &QPushButton::clicked, this, &ResourcePicker::CmdOK_Click);

    m_status = new StatusPanels(4, this, StatusPanels::Look{0, true, true});
    root->addWidget(m_status);
}

void ResourcePicker::Form_Load() {
    styleXpHeader(m_header);
    m_bottom->setToolTip(m_kind.bottomTip);
    m_option1->setChecked(true);
    Option1_Click();
    m_connected = false;
    m_services.reset();
    if (m_kind.closesConsole) {
        // find, never open: opening would create the hub only to close it
        if (QWidget* console = WindowRegistry::instance().find(QStringLiteral("Console")))
            WindowRegistry::closeWindow(console);
    }
}

void ResourcePicker::Option1_Click() {
    m_domain->setVisible(true);
    m_server->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(m_user), static_cast<QWidget*>(m_password),
                       static_cast<QWidget*>(m_userLabel), static_cast<QWidget*>(m_passwordLabel)})
        w->setVisible(false);
}

void ResourcePicker::Option3_Click() {
    m_domain->setVisible(true);
    m_server->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(m_user), static_cast<QWidget*>(m_password),
                       static_cast<QWidget*>(m_userLabel), static_cast<QWidget*>(m_passwordLabel)})
        w->setVisible(true);
}

bool ResourcePicker::eventFilter(QObject* watched, QEvent* event) {
    // only the operator's own entries refill (see ComboEntry.h)
    if (isComboEntry(event))
        comboEntered(static_cast<QComboBox*>(watched));
    return QWidget::eventFilter(watched, event);
}

void ResourcePicker::comboEntered(QComboBox* combo) {
    // an entry during a connect (its wait serves timers) neither drops nor starts one
    if (m_busy->isBusy())
        return;
    if (combo == m_domain)
        FillDomainList();
    else if (combo == m_server)
        FillServerList();
    else if (combo == m_resource)
        fillResourceList();
}

void ResourcePicker::FillDomainList() {
    if (m_kind.dropsOnDomainEntry)
        DisconnectWmi();
    if (!fillDomainBox(m_domain))
        enumerationFailed(false);
}

void ResourcePicker::FillServerList() {
    if (m_kind.dropsOnDomainEntry)
        DisconnectWmi();
    if (!fillServerBox(m_server, m_domain))
        enumerationFailed(true);
}

void ResourcePicker::enumerationFailed(bool servers) {
    switch (m_kind.enumBox) {
    case PickerKind::EnumBox::ServiceTwoBoxes:
        if (servers) {
            ui::MsgBox(this, kUnreachable, QMessageBox::Ok, QMessageBox::Information);
            ui::MsgBox(this, kNoRights, QMessageBox::Ok, QMessageBox::Warning);
            return;
        }
        [[fallthrough]];
    case PickerKind::EnumBox::Warning:
        ui::MsgBox(this, kUnreachable + QStringLiteral("\r\n") + kNoRights, QMessageBox::Ok,
                   QMessageBox::Warning);
        return;
    case PickerKind::EnumBox::Plain:
        ui::MsgBox(this, kUnreachable + QStringLiteral("\r\n") + kNoRights);
        return;
    }
}

void ResourcePicker::fillResourceList() {
    fillComboBox(m_resource, {});
    DisconnectWmi();
    ConnectWmi();
}

void ResourcePicker::setPanel(int panel, const QString& text) {
    m_status->setText(panel, text);
}

void ResourcePicker::DisconnectWmi() {
    m_connected = false;
    m_services.reset();
    setPanel(1, QStringLiteral("Disconnected"));
    for (int p = 2; p <= 4; ++p)
        setPanel(p, QString());
}

void ResourcePicker::connectFailed(const QString& description) {
    m_progress->setText(description);
    setPanel(1, QStringLiteral("Unable to connect"));
    setPanel(2, description);
    for (int p = 3; p <= 4; ++p)
        setPanel(p, QString());
    m_connected = false;
    m_services.reset();
}

void ResourcePicker::ConnectWmi() {
    if (m_kind.emptiesPanelsAtConnect)
        for (int p = 1; p <= 3; ++p)
            setPanel(p, QString());
    if (m_server->currentText().isEmpty() && m_kind.warnsEmptyServer)
        ui::MsgBox(this, QStringLiteral("No server selected..."), QMessageBox::Ok, QMessageBox::Warning);

    const bool currentSession = m_option1->isChecked();
    if (!currentSession && !m_option3->isChecked())
        return;
    if (!currentSession)
        m_account = platform::accountName(m_domain->currentText(), m_user->text());
    BusyGuard::Scope busy(m_busy);
    setPanel(1, QStringLiteral("Connecting..."));
    setPanel(4, currentSession ? QStringLiteral("Current session") : m_account);
    m_status->repaint(); // seen during the wait, not only after it
    QString error;
    // the password goes from its box into the call and nowhere else
    m_services = platform::connectWithLogon(
        m_server->currentText(), QLatin1String(platform::requests::kNamespace),
        currentSession ? QString() : m_account, currentSession ? QString() : m_password->text(), &error);
    if (!m_services) {
        connectFailed(error);
        return;
    }
    m_connected = true;
    setPanel(1, QStringLiteral("Connected"));

    if (m_server->currentText().isEmpty() || !m_connected)
        return;
    if (!listResources(*m_services, &error))
        connectFailed(error);
}

QString ResourcePicker::processName(const QString& name) {
    const qsizetype at = name.indexOf(QLatin1String(".exe"), 3, Qt::CaseInsensitive);
    return at >= 0 ? name.left(at) : name;
}

bool ResourcePicker::listResources(platform::Services& services, QString* error) {
    using platform::ObjectWalk;
    ObjectSet set;
    switch (m_kind.listing) {
    case PickerKind::Listing::Service: {
        setPanel(2, QStringLiteral("Enumerating service(s)..."));
        if (!services.ExecQuery(QLatin1String(platform::requests::kServices), &set, error))
            return false;
        QStringList names;
        const ObjectWalk walk = forEachObject(set, [&](int, const ManagedObject* object) {
            if (!object) {
                setPanel(2, QString());
                setPanel(3, QStringLiteral(" No Service !"));
                return false;
            }
            names << object->property(QStringLiteral("Name")).toString();
            return true;
        });
        if (walk.ending == ObjectWalk::Failed) {
            *error = walk.error;
            return false;
        }
        if (walk.ending == ObjectWalk::Stopped)
            return true;
        addNames(m_resource, names);
        setPanel(2, QString());
        setPanel(3, QStringLiteral("Service listing done... "));
        return true;
    }
    case PickerKind::Listing::Share: {
        setPanel(2, QStringLiteral("Enumerating share(s)..."));
        if (!services.ExecQuery(QLatin1String(platform::requests::kShares), &set, error))
            return false;
        QStringList names;
        const ObjectWalk walk = forEachObject(set, [&](int, const ManagedObject* object) {
            if (object)
                names << object->property(QStringLiteral("Name")).toString();
            return object != nullptr;
        });
        if (walk.ending == ObjectWalk::Failed) {
            *error = walk.error;
            return false;
        }
        if (walk.ending == ObjectWalk::Stopped)
            return true; // an empty item ends the listing, nothing added, the panels as they are
        addNames(m_resource, names);
        setPanel(2, set.missingText(m_server->currentText())); // no Samba there: why nothing is offered
        setPanel(3, QStringLiteral("Listing done..."));
        return true;
    }
    case PickerKind::Listing::Process:
    case PickerKind::Listing::Printer: {
        const bool processes = m_kind.listing == PickerKind::Listing::Process;
        setPanel(2, processes ? QStringLiteral("Enumerating process(es)...")
                              : QStringLiteral("Enumerating printer(s)..."));
        const char* className =
            processes ? platform::requests::kProcessClass : platform::requests::kPrinterClass;
        if (!services.InstancesOf(QLatin1String(className), &set, error))
            return false;
        // names are added as their objects come, so a failure keeps what came before it
        const ObjectWalk walk = forEachObject(set, [&](int, const ManagedObject* object) {
            if (!object)
                return false;
            if (processes)
                addNames(m_resource, {processName(object->property(QStringLiteral("Name")).toString())});
            else
                addNames(m_resource, {object->property(QStringLiteral("Caption")).toString()});
            return true;
        });
        if (walk.ending != ObjectWalk::End) {
            *error = walk.ending == ObjectWalk::Failed
                         ? walk.error
                         : QStringLiteral("Object variable or With block variable not set");
            return false;
        }
        setPanel(2, set.missingText(m_server->currentText()));
        if (processes)
            setPanel(3, QStringLiteral("Process listing done..."));
        else
            setPanel(3, set.Count() == 0 ? QStringLiteral(" No printer...")
                                         : QStringLiteral("Printer listing done"));
        return true;
    }
    }
    return false;
}

void ResourcePicker::Command1_Click() {
    struct Field {
        QComboBox* combo;
        QString missing;
    };
    const Field fields[] = {{m_domain, QStringLiteral("Domain missing")},
                            {m_server, QStringLiteral("Server missing")},
                            {m_resource, m_kind.missing}};
    for (const Field& field : fields) {
        if (field.combo->currentText().isEmpty()) {
            // the check's focus counts as an entry: the combo is emptied and refilled
            field.combo->setFocus(Qt::OtherFocusReason);
            comboEntered(field.combo);
            ui::MsgBox(this, field.missing, QMessageBox::Ok, QMessageBox::Information);
            return;
        }
    }
    auto* chooser = WindowRegistry::instance().open<AlarmModeChooser>(m_kind.chooser);
    if (chooser) {
        chooser->Text1()->setText(m_domain->currentText());
        chooser->Text2()->setText(m_server->currentText());
        chooser->Text3()->setText(m_resource->currentText());
    }
    WindowRegistry::closeWindow(this);
}

void ResourcePicker::CmdOK_Click() {
    WindowRegistry::closeWindow(this);
}

void ResourcePicker::closeEvent(QCloseEvent* event) {
    // a close during a connect is held by the busy guard until the connect has ended
    for (int p = 1; p <= 3; ++p)
        setPanel(p, QString());
    QWidget::closeEvent(event);
}

} // namespace kv
