#pragma once

// "View / Delete alerts": browses the stored alerts one at a time, filters them by kind or by server,
// shows one alert's details and deletes the row on show.

#include "catalogue/AlertCursor.h"
#include "common/Db.h"
#include "widgets/XpPanels.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class SideMenu;
class StatusPanels;

class ViewAlerts final : public QWidget {
    Q_OBJECT
public:
    explicit ViewAlerts(QWidget* parent = nullptr);
    ~ViewAlerts() override;

    // Shows the row on show; nothing on an empty set.
    void LoadDataInControls();
    // Empties every field and panels 1 and 2.
    void ClearControls();
    // Replaces the combo's items by the values of `strField` in the result of `sqlString` (a query of
    // our own, never typed text). False after a failure, which is shown.
    bool fillCombo(const QString& sqlString, QComboBox* combo, const QString& strField);

    void ShowPanelMode(const QString& text);
    void ShowPanelPosition(const QString& text);
    void ShowPanelFilter(const QString& text);
    void ShowPanelMessage(const QString& text);
    QString panelText(int panel) const; // panels 1 to 4

    const AlertCursor& alerts() const { return m_alerts; }

    // the fields, in the order of the form
    QLineEdit* Text1 = nullptr;       // domains
    QLineEdit* Text2 = nullptr;       // server
    QLineEdit* Text3 = nullptr;       // Service
    QLineEdit* Text20 = nullptr;      // status of a service
    QLineEdit* ZemTextBox1 = nullptr; // Process
    QLineEdit* ZemTextBox2 = nullptr; // status of a process
    QLineEdit* ZemTextBox3 = nullptr; // Port
    QLineEdit* ZemTextBox4 = nullptr; // status of a port
    QLineEdit* Text5 = nullptr;       // Share
    QLineEdit* Text6 = nullptr;       // status of a share
    QLineEdit* Text7 = nullptr;       // Printer
    QLineEdit* Text8 = nullptr;       // status of a printer
    QLineEdit* Text21 = nullptr;      // counter
    QLineEdit* Text22 = nullptr;      // Rule
    QLineEdit* Text23 = nullptr;      // PerfValue
    // hidden carriers
    QLineEdit* Text9 = nullptr;  // SystemControl
    QLineEdit* Text11 = nullptr; // Year
    QLineEdit* Text15 = nullptr; // Date
    QLineEdit* Text18 = nullptr; // Program
    QComboBox* Cbo = nullptr;

public Q_SLOTS:
    void Form_Load();
    void CmdFirst_Click();
    void CmdPrevious_Click();
    void CmdNext_Click();
    void CmdLast_Click();
    void CmdClose_Click();
    void MoveToNextAlert();
    void DeleteCurrentAlert();
    // group and item numbered from 1, as the menu shows them
    void DispatchFilterMenu(int group, int item);
    // item of the "Sorting..." group, 1 to 6
    void ShowAlertsOfKind(int item);
    void ShowAllAlerts();
    void Cbo_Click();
    void ShowAlertDetails();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void BuildFilterMenu();
    void Form_Unload();
    void showPosition();
    // Moves the cursor and shows the row; on an empty list only says so, in the handler's own words.
    void step(void (AlertCursor::*move)(), const QString& noRecord);
    bool requery(const AlertCursor::Filter& filter);
    void refillServers();
    // fillCombo; with onceWhateverCase a row the same as the one before but for case is left out
    bool fillRows(const QString& sqlString, QComboBox* combo, const QString& strField, bool onceWhateverCase);

    DbConnection m_db;
    bool m_dbOpen = false;
    AlertCursor m_alerts;

    XpHeader m_header;
    QFrame* xpPanelH = nullptr;
    QFrame* xpPanelB = nullptr;
    SideMenu* xpSideMenu1 = nullptr;
    StatusPanels* BarStatus = nullptr;
};

} // namespace kv
