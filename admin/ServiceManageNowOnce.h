#pragma once

// "Check a service": one service of one machine through that machine's service control manager, its
// state and display name, started or stopped with the service tool after a question. Everything it
// acts on is chosen in the window; the hidden check fields keep the last check, which Start and Stop
// act on.

#include "widgets/XpPanels.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kv {

class StatusPanels;

class ServiceManageNowOnce final : public QWidget {
    Q_OBJECT
public:
    explicit ServiceManageNowOnce(QWidget* parent = nullptr);
    ~ServiceManageNowOnce() override;

    // The text of Label8 for a current state (1 to 7); empty for any other.
    static QString stateText(int state);
    QString panelText(int panel) const;

    QComboBox* ComboDomaine = nullptr;
    QComboBox* ComboServer = nullptr;
    QComboBox* ComboService = nullptr;
    QCheckBox* SActInact = nullptr;
    QLabel* Text1 = nullptr;
    QLabel* Label8 = nullptr;
    QWidget* Shape1 = nullptr; // green: running
    QWidget* Shape2 = nullptr; // red: stopped
    QLineEdit* DomainList = nullptr;
    QLineEdit* ServerList = nullptr;
    QLineEdit* ServiceList = nullptr;
    QLineEdit* ServiceDisplay = nullptr;
    StatusPanels* BarStatus = nullptr;

public Q_SLOTS:
    void Command2_Click();    // "Status"
    void CmdDisp_Click();     // "Display"
    void Command1_Click();    // "Start"
    void ZemCommand1_Click(); // "Stop "
    void Command3_Click();    // "Refresh"
    void CmdOK_Click();       // "Close"
    void ReCheckService();
    void VerifyService();

private:
    void buildWindow();
    void Form_Load();
    void FillDomainList();
    void FillServerList();
    void FillServiceList();
    void CheckEntries();
    void ShowDisplayName();
    void copyToCheckFields();
    void startOrStop(bool start);
    void unreadable();

    XpHeader m_header;
    QWidget* m_bottom = nullptr;
};

} // namespace kv
