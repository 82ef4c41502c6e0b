/*
 * Collects a domain, a counter path, a rule and an alarm value and carries them into the window
 * "SelectPerfmonsAlerts". The path is typed or picked in the counter browser, and the server box
 * is derived from it. Creating takes two steps: the verify button checks the boxes and gives way
 * to the create button, which checks again, opens the chooser, writes its five fields and closes
 * this window. The domain and rule lists are filled when their box is entered, not at load.
 */
#include "wizard/PerfmonManager.h"

#include "platform/Ui.h"
#include "widgets/ComboBoxes.h"
#include "widgets/ComboEntry.h"
#include "widgets/DomainServerBoxes.h"
#include "widgets/NamedControls.h"
#include "widgets/WindowRegistry.h"
#include "wizard/AlarmModeChooser.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    QPushButton* b = makeButton(parent, QLatin1String(name), QLatin1String(caption));
    b->setAutoDefault(false);
    return b;
}
} // namespace

PerfmonManager::PerfmonManager(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PerfmonManager"));
    setWindowTitle(QStringLiteral("Perfmon to control "));
    buildWindow();
    // Needs the finished widgets: it styles the header and hides the create button that
    // `buildWindow` made.
    Form_Load();
}

PerfmonManager::~PerfmonManager() = default;

void PerfmonManager::buildWindow() {
    auto* root = new QVBoxLayout(this);
    m_header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label13"),
                            QStringLiteral("Select Perfmon to control"));
    root->addWidget(m_header.panel);
    root->addWidget(
        makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Select  Performance counter alert")));

    m_domain = makeNamed<QComboBox>(QStringLiteral("ComboDomaine"), this);
    m_domain->setEditable(true);
    prepareComboBox(m_domain);
    m_path = makeLineEdit(this, QStringLiteral("Text1"));
    m_path->setAccessibleName(QStringLiteral("Performance counter"));
    auto* select = button(this, "cmdAddCounter", "Select");
    m_rule = makeNamed<QComboBox>(QStringLiteral("Combo1"), this);
    m_rule->setEditable(true);
    prepareComboBox(m_rule);
    m_value = makeLineEdit(this, QStringLiteral("Text4"));
    m_server = makeLineEdit(this, QStringLiteral("Text2"));
    // Closed to typing only; `takeServerFromPath` still writes it through `setText`.
    m_server->setReadOnly(true);

    auto* grid = new QGridLayout;
    grid->addWidget(makeLabel(this, QStringLiteral("Label4"), QStringLiteral(" Domain"), m_domain), 0, 0);
    grid->addWidget(m_domain, 0, 1, 1, 2);
    grid->addWidget(m_path, 1, 1);
    grid->addWidget(select, 1, 2);
    grid->addWidget(makeLabel(this, QStringLiteral("Label2"), QStringLiteral(" Select Rule "), m_rule), 2, 0);
    grid->addWidget(m_rule, 2, 1, 1, 2);
    grid->addWidget(makeLabel(this, QStringLiteral("Label7"), QStringLiteral("Alarm value"), m_value), 3, 0);
    grid->addWidget(m_value, 3, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("Label5"), QStringLiteral("No Decimal Format")), 3, 2);
    grid->addWidget(makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Server"), m_server), 4, 0);
    grid->addWidget(m_server, 4, 1, 1, 2);
    root->addLayout(grid);

    const XpBottom bottom = makeXpBottom(this);
    m_bottom = bottom.panel;
    m_verify = button(bottom.panel, "CmdVerify", "Verify parameters");
    m_create = button(bottom.panel, "Command1", "Create alert");
    auto* cancel = button(bottom.panel, "CmdCancel", "Cancel");
    auto* close = button(bottom.panel, "CmdOK", "Close");
    bottom.row->addWidget(m_verify);
    bottom.row->addWidget(m_create);
    bottom.row->addStretch(1);
    bottom.row->addWidget(cancel);
    bottom.row->addWidget(close);
    root->addWidget(bottom.panel);

    connect(select, &QPushButton::clicked, this, &PerfmonManager::cmdAddCounter_Click);
    connect(m_verify, &QPushButton::clicked, this, &PerfmonManager::CmdVerify_Click);
    connect(m_create, &QPushButton::clicked, this, &PerfmonManager::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &PerfmonManager::CmdCancel_Click);
    connect(close, &QPushButton::clicked, this, &PerfmonManager::CmdOK_Click);
    // Both lambdas hold `this`; the filters belong to boxes that are children of this window, so
    // they do not outlive it.
    onComboEntry(m_domain, [this] { FillDomainList(); });
    onComboEntry(m_rule, [this] { fillRules(); });
}

void PerfmonManager::Form_Load() {
    styleXpHeader(m_header);
    m_bottom->setToolTip(QStringLiteral("Select action "));
    // Stays hidden until `CmdVerify_Click` has found all four values filled.
    m_create->hide();
}

// A failing listing says nothing here.
void PerfmonManager::FillDomainList() {
    fillDomainBox(m_domain);
}

// The three rules written in place: what the operator typed stays, and the list never grows.
void PerfmonManager::fillRules() {
    static const QStringList rules{QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("=")};
    // Text and index are saved first because rewriting the items and setting the index can replace
    // what stands in the edit field.
    const QString typed = m_rule->currentText();
    const int chosen = m_rule->currentIndex();
    // Keeps listeners from seeing the half-written list. The earlier state is put back at the end,
    // so a block set by a caller survives.
    const bool blocked = m_rule->blockSignals(true);
    // Surplus entries go from the end: of five, indexes 4 and 3 are removed, and 0 to 2 are
    // rewritten below.
    while (m_rule->count() > rules.size())
        m_rule->removeItem(m_rule->count() - 1);
    for (int i = 0; i < rules.size(); ++i) {
        if (i < m_rule->count())
            m_rule->setItemText(i, rules[i]);
        else
            m_rule->addItem(rules[i]);
    }
    // An index beyond the three rules becomes -1, and -1 stays -1. The edit text has to follow the
    // index, which overwrites it: with index 0 and ">=" typed, the box ends with ">=" and not ">".
    m_rule->setCurrentIndex(chosen < rules.size() ? chosen : -1);
    m_rule->setEditText(typed);
    m_rule->blockSignals(blocked);
}

// For \\SRV1\Memory\Available Bytes the two leading backslashes are dropped and the part up to the
// next one is returned, "SRV1". A path without the double backslash, such as \Memory\Available
// Bytes, names no server and gives an empty string.
QString PerfmonManager::serverOf(const QString& path) {
    if (!path.startsWith(QLatin1String("\\\\")))
        return QString();
    return path.mid(2).section(QLatin1Char('\\'), 0, 0);
}

void PerfmonManager::takeServerFromPath() {
    // The prefix is tested here as well because `serverOf` answers a path without a server with an
    // empty string, and writing that would clear the box.
    if (m_path->text().startsWith(QLatin1String("\\\\")))
        m_server->setText(serverOf(m_path->text()));
}

void PerfmonManager::AddCounter(const QString& path, platform::CounterQuery& query) {
    query.add(path, &m_counter);
    m_counterPath = path;
}

// A failed opening ends this step only; a query opened for a pick that was cancelled is closed too.
void PerfmonManager::cmdAddCounter_Click() {
    QString error;
    std::unique_ptr<platform::CounterQuery> query = platform::perfCounters().openQuery(&error);
    if (!query) {
        ui::MsgBox(this, QStringLiteral("OpenQuery failed"), QMessageBox::Ok, QMessageBox::NoIcon);
        return;
    }
    const QStringList picked = ui::BrowseCounters(this, 0);
    if (picked.isEmpty()) {
        query->close();
        return;
    }
    // Only the first counter counts when several are picked.
    const QString path = picked.first();
    ui::MsgBox(this, QStringLiteral("New counter will be Added ") + path, QMessageBox::Ok,
               QMessageBox::NoIcon);
    AddCounter(path, *query);
    // The box must hold the new path before `takeServerFromPath`, which reads it from there.
    m_path->setText(path);
    takeServerFromPath();
    query->close();
}

// Stops at the first empty value, in the order domain, counter, rule, alarm value, so one call
// shows at most one message. Texts are not trimmed: a single blank counts as filled.
bool PerfmonManager::VerifyParameters() {
    struct Check {
        QWidget* box;
        QString text;
        const char* missing;
    };
    // The texts are copied before the loop, so refilling a list further down cannot change the
    // result of this call.
    const Check checks[] = {
        {m_domain, m_domain->currentText(), "Domain name missing"},
        {m_path, m_path->text(), "Perfomrmance counter missing"},
        {m_rule, m_rule->currentText(), "Rule missing "},
        {m_value, m_value->text(), "Alarm value missing "},
    };
    for (const Check& check : checks) {
        if (!check.text.isEmpty())
            continue;
        // the check's focus counts as an entry: the domain box is refilled, the rules written again
        check.box->setFocus(Qt::OtherFocusReason);
        // `Qt::OtherFocusReason` is not among the reasons the entry filter reacts to, so the lists
        // have to be filled by hand here.
        if (check.box == m_domain)
            FillDomainList();
        else if (check.box == m_rule)
            fillRules();
        // Takes back an earlier successful check. Bringing the verify button back is left to
        // `Command1_Click`; in `CmdVerify_Click` it has not been hidden yet.
        m_create->hide();
        ui::MsgBox(this, QLatin1String(check.missing), QMessageBox::Ok, QMessageBox::Information);
        return false;
    }
    return true;
}

void PerfmonManager::CmdVerify_Click() {
    if (!VerifyParameters())
        return;
    // The two buttons swap places, so the next step offered is creating the alert.
    m_create->show();
    m_verify->hide();
}

// Checked again as the editors' Validate does: what was verified may have been emptied since.
void PerfmonManager::Command1_Click() {
    if (!VerifyParameters()) {
        m_verify->show();
        return;
    }
    // The path may have been typed or edited since the last pick, so the server is derived again
    // before it is handed on.
    takeServerFromPath();
    // The typed `open` casts the result, so nullptr means either that no window opened or that it
    // is not an `AlarmModeChooser`; the fields are then skipped.
    auto* chooser = WindowRegistry::instance().open<AlarmModeChooser>(QStringLiteral("SelectPerfmonsAlerts"));
    if (chooser) {
        // The order is set by the chooser's `openEditor`, which reads Text4 as the rule and Text5
        // as the alarm value. Written in the same slot as the open, the values replace the
        // placeholder names before a link click is handled.
        chooser->Text1()->setText(m_domain->currentText());
        chooser->Text2()->setText(m_server->text());
        chooser->Text3()->setText(m_path->text());
        chooser->Text4()->setText(m_rule->currentText());
        chooser->Text5()->setText(m_value->text());
    }
    WindowRegistry::closeWindow(this);
}

void PerfmonManager::CmdCancel_Click() {
    WindowRegistry::closeWindow(this);
}

// Ends the window just as Cancel does: nothing typed is handed on.
void PerfmonManager::CmdOK_Click() {
    WindowRegistry::closeWindow(this);
}

} // namespace kv
