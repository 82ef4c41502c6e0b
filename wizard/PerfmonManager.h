#pragma once

// The counter picker of the new-alert road: a domain, a counter picked in the counter browse dialog
// (its server taken from the path), a rule and an alarm value, checked and then handed to the
// counter chooser.

#include "platform/PerfCounters.h"
#include "widgets/XpPanels.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv {

class PerfmonManager final : public QWidget {
    Q_OBJECT
public:
    explicit PerfmonManager(QWidget* parent = nullptr);
    ~PerfmonManager() override;

    // Adds the counter to the query and keeps its path; the add's status is not looked at.
    void AddCounter(const QString& path, platform::CounterQuery& query);
    QString counterPath() const { return m_counterPath; }

    // The server of a path "\\SERVER\...": the text after the two backslashes up to the next one, or
    // to the end.
    static QString serverOf(const QString& path);

public Q_SLOTS:
    void cmdAddCounter_Click();
    void CmdVerify_Click();
    void Command1_Click();
    void CmdCancel_Click();
    void CmdOK_Click();

private:
    void buildWindow();
    void Form_Load();
    void FillDomainList();
    void fillRules();
    bool VerifyParameters();
    void takeServerFromPath();

    XpHeader m_header;
    QWidget* m_bottom = nullptr;
    QComboBox* m_domain = nullptr; // ComboDomaine
    QLineEdit* m_path = nullptr;   // Text1
    QComboBox* m_rule = nullptr;   // Combo1
    QLineEdit* m_value = nullptr;  // Text4
    QLineEdit* m_server = nullptr; // Text2
    QPushButton* m_verify = nullptr;
    QPushButton* m_create = nullptr;
    platform::CounterHandle m_counter = 0;
    QString m_counterPath;
};

} // namespace kv
