#pragma once

// The block of optional classification values every alert editor carries: customer, manager,
// severity, dashboard and site, each picked in a combo box and mirrored in a read-only box. The
// mirrors are what the editor stores.

#include "optional/OptionalTexts.h"
#include "optional/SideListBinding.h"

#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv {

class OptionalValues final : public QWidget {
    Q_OBJECT
public:
    enum Value { Customer, Manager, Severity, Dashboard, Site, ValueCount };

    explicit OptionalValues(QWidget* parent = nullptr);
    ~OptionalValues() override;

    // The load's part: the severity items, then the customer, manager, dashboard and site lists.
    void initialise();

    // Before every input check: each combo box's text into its mirror.
    void copyToMirrors();

    // For the row: an empty mirror first becomes "None"; then the five mirror texts.
    OptionalTexts storedValues();

    // After a save: the mirrors are emptied, the combo boxes keep their state.
    void clearMirrors();

    QComboBox* combo(Value value) const { return m_combos.at(value); }
    QLineEdit* mirror(Value value) const { return m_mirrors.at(value); }

public Q_SLOTS:
    void LoadCustomerList();
    void LoadManagerList();
    void LoadDashboardList();
    void LoadSiteList();
    void regtextCustomer_Click();
    void regtextManager_Click();
    void regtextDashboard_Click();
    void regtextSite_Click();

private:
    void follow(Value value);

    std::array<QComboBox*, ValueCount> m_combos{};
    std::array<QLineEdit*, ValueCount> m_mirrors{};
    std::unique_ptr<SideListBinding> m_customers;
    std::unique_ptr<SideListBinding> m_managers;
    std::unique_ptr<SideListBinding> m_dashboards;
    std::unique_ptr<SideListBinding> m_sites;
};

} // namespace kv
