#include "optional/OptionalValues.h"

#include "common/Kinds.h"
#include "widgets/ComboBoxes.h"
#include "widgets/NamedControls.h"
#include "widgets/TextLength.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

struct Row {
    const char* label;
    const char* combo;
    const char* save; // nullptr: the severity has no list to save into
    const char* mirror;
};

constexpr Row kRows[OptionalValues::ValueCount] = {
    {"Customer", "TextCustomer", "regtextCustomer", "FieldCustomer"},
    {"Manager", "TextManager", "regtextManager", "FieldManager"},
    {"Severity", "TextSeverity", nullptr, "FieldSeverity"},
    {"Dashboard", "TextDashboard", "regtextDashboard", "FieldDashboard"},
    {"Site", "TextSite", "regtextSite", "FieldSite"},
};

} // namespace

OptionalValues::OptionalValues(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OptionalValues"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* choices = new QGroupBox(QStringLiteral("Optional values"), this);
    choices->setObjectName(QStringLiteral("xpFrame9"));
    auto* choiceGrid = new QGridLayout(choices);
    auto* selection = new QGroupBox(this);
    selection->setObjectName(QStringLiteral("Selection"));
    auto* selectionGrid = new QGridLayout(selection);
    outer->addWidget(choices);
    outer->addWidget(selection);

    QFont mirrorFont(QStringLiteral("Verdana"));
    mirrorFont.setPointSizeF(8.25);
    mirrorFont.setBold(true);

    for (int i = 0; i < ValueCount; ++i) {
        const Row& row = kRows[i];
        auto* combo = new QComboBox(choices);
        combo->setObjectName(QLatin1String(row.combo));
        combo->setEditable(i != Severity);
        prepareComboBox(combo);
        auto* label = new QLabel(QLatin1String(row.label), choices);
        label->setBuddy(combo);
        // the block below shows the same labels: these are the lists to choose from
        combo->setAccessibleName(QStringLiteral("%1 (list)").arg(label->text()));
        choiceGrid->addWidget(label, i, 0);
        choiceGrid->addWidget(combo, i, 1);
        if (row.save) {
            auto* save = new QPushButton(QStringLiteral("Save"), choices);
            save->setObjectName(QLatin1String(row.save));
            choiceGrid->addWidget(save, i, 2);
            nameAfterField(save, label->text());
        }
        m_combos[i] = combo;

        auto* mirror = new QLineEdit(selection);
        mirror->setObjectName(QLatin1String(row.mirror));
        mirror->setReadOnly(true);
        mirror->setFont(mirrorFont);
        auto* mirrorLabel = new QLabel(QLatin1String(row.label), selection);
        mirrorLabel->setBuddy(mirror);
        selectionGrid->addWidget(mirrorLabel, i, 0);
        selectionGrid->addWidget(mirror, i, 1);
        m_mirrors[i] = mirror;

        // the _Change and _Click handlers of every box: its mirror takes its text at once
        const auto value = Value(i);
        connect(combo, &QComboBox::currentTextChanged, this, [this, value] { follow(value); });
        connect(combo, &QComboBox::editTextChanged, this, [this, value] { follow(value); });
        connect(combo, &QComboBox::activated, this, [this, value] { follow(value); });
    }

    m_customers = std::make_unique<SideListBinding>(Known::SideListCustomer,
                                                    QList<QComboBox*>{m_combos[Customer]}, this);
    m_managers =
        std::make_unique<SideListBinding>(Known::SideListManager, QList<QComboBox*>{m_combos[Manager]}, this);
    m_dashboards = std::make_unique<SideListBinding>(Known::SideListDashboard,
                                                     QList<QComboBox*>{m_combos[Dashboard]}, this);
    m_sites = std::make_unique<SideListBinding>(Known::SideListSite, QList<QComboBox*>{m_combos[Site]}, this);

    connect(findChild<QPushButton*>(QStringLiteral("regtextCustomer")), &QPushButton::clicked, this,
            &OptionalValues::regtextCustomer_Click);
    connect(findChild<QPushButton*>(QStringLiteral("regtextManager")), &QPushButton::clicked, this,
            &OptionalValues::regtextManager_Click);
    connect(findChild<QPushButton*>(QStringLiteral("regtextDashboard")), &QPushButton::clicked, this,
            &OptionalValues::regtextDashboard_Click);
    connect(findChild<QPushButton*>(QStringLiteral("regtextSite")), &QPushButton::clicked, this,
            &OptionalValues::regtextSite_Click);
    liftLengthLimits(this);
}

OptionalValues::~OptionalValues() = default;

void OptionalValues::initialise() {
    fillComboBox(m_combos[Severity], severityWords());
    LoadCustomerList();
    LoadManagerList();
    LoadDashboardList();
    LoadSiteList();
}

void OptionalValues::copyToMirrors() {
    for (int i = 0; i < ValueCount; ++i)
        follow(Value(i));
}

OptionalTexts OptionalValues::storedValues() {
    for (QLineEdit* mirror : m_mirrors)
        if (mirror->text().isEmpty())
            mirror->setText(QStringLiteral("None"));
    return {m_mirrors[Customer]->text(), m_mirrors[Manager]->text(), m_mirrors[Severity]->text(),
            m_mirrors[Dashboard]->text(), m_mirrors[Site]->text()};
}

void OptionalValues::clearMirrors() {
    for (QLineEdit* mirror : m_mirrors)
        mirror->clear();
}

void OptionalValues::follow(Value value) {
    m_mirrors[value]->setText(m_combos[value]->currentText());
}

void OptionalValues::LoadCustomerList() {
    m_customers->load();
}
void OptionalValues::LoadManagerList() {
    m_managers->load();
}
void OptionalValues::LoadDashboardList() {
    m_dashboards->load();
}
void OptionalValues::LoadSiteList() {
    m_sites->load();
}
void OptionalValues::regtextCustomer_Click() {
    m_customers->save(m_combos[Customer], QLatin1String(kRows[Customer].label));
}
void OptionalValues::regtextManager_Click() {
    m_managers->save(m_combos[Manager], QLatin1String(kRows[Manager].label));
}
void OptionalValues::regtextDashboard_Click() {
    m_dashboards->save(m_combos[Dashboard], QLatin1String(kRows[Dashboard].label));
}
void OptionalValues::regtextSite_Click() {
    m_sites->save(m_combos[Site], QLatin1String(kRows[Site].label));
}

} // namespace kv
