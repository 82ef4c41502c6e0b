#pragma once

// A resource picker of the new-alert road (services, processes, printers or shares of a machine):
// domain and server from the browse list, the resource from a fresh connection to the machine at
// every entry of its combo, then "Create alert" hands the three texts to the kind's chooser.

#include "widgets/BusyGuard.h"
#include "widgets/XpPanels.h"
#include "wizard/PickerKinds.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv::platform {
class Services;
}

namespace kv {

class StatusPanels;

class ResourcePicker final : public QWidget {
    Q_OBJECT
public:
    explicit ResourcePicker(const PickerKind& kind, QWidget* parent = nullptr);
    ~ResourcePicker() override;

    const PickerKind& kind() const { return m_kind; }
    bool connected() const { return m_connected; }

    // Adds the machine's resources of the kind to the resource combo and sets panels 2 and 3; false
    // with `error` set when the request or its enumeration fails (what was added stays).
    bool listResources(platform::Services& services, QString* error);

    static QString processName(const QString& name); // cut before ".exe"

public Q_SLOTS:
    void Option1_Click();
    void Option3_Click();
    void Command1_Click(); // CheckEntries
    void CmdOK_Click();
    void ConnectWmi();
    void DisconnectWmi();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void Form_Load();
    void comboEntered(QComboBox* combo);
    void FillDomainList();
    void FillServerList();
    void fillResourceList();
    void enumerationFailed(bool servers);
    void connectFailed(const QString& description);
    void setPanel(int panel, const QString& text);

    const PickerKind m_kind;
    XpHeader m_header;
    QWidget* m_bottom = nullptr;
    QLabel* m_progress = nullptr;
    QComboBox* m_domain = nullptr;
    QComboBox* m_server = nullptr;
    QComboBox* m_resource = nullptr;
    QRadioButton* m_option1 = nullptr;
    QRadioButton* m_option3 = nullptr;
    QLabel* m_userLabel = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    StatusPanels* m_status = nullptr;

    bool m_connected = false;
    std::unique_ptr<platform::Services> m_services;
    QString m_account;

    BusyGuard* m_busy; // a connect and its listing
};

} // namespace kv
