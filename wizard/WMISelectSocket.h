#pragma once

// The port picker of the new-alert road: domain and server from the browse list, a port typed and
// tried live with the TCP client twice a second, then "Create alert" hands domain, server and port
// to the socket chooser.

#include "widgets/SocketLights.h"
#include "widgets/XpPanels.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace kv::platform {
class TcpClient;
}

namespace kv {

class WMISelectSocket final : public QWidget {
    Q_OBJECT
public:
    explicit WMISelectSocket(QWidget* parent = nullptr);
    ~WMISelectSocket() override;

    static QString stateText(int state); // the texts of ShowSocketState, by state

    platform::TcpClient* Winsock1() const { return m_socket; }
    QTimer* Timer1() const { return m_timer; }

public Q_SLOTS:
    void CmdConnect_Click();
    void Cmddisconnect_Click();
    void CmdClose_Click();
    void Command1_Click();
    void Timer1_Timer();
    void Winsock1_DataArrival();
    void Winsock1_SendComplete();
    void CheckBox1_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void Form_Load();
    void FillDomainList();
    void FillServerList();
    void listingFailed();
    void ShowSocketState();
    void tryFailed(int number, const QString& description);
    void errorRoad();

    XpHeader m_header;
    QWidget* m_bottom = nullptr;
    QComboBox* m_domain = nullptr;
    QComboBox* m_server = nullptr;
    QLineEdit* m_port = nullptr;
    QCheckBox* m_external = nullptr;
    SocketLights m_lights;
    platform::TcpClient* m_socket = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace kv
