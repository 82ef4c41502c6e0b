#pragma once

// "Socket Manager": a TCP connection to a server's port, its state as text and lights, polled every
// 5 s; while connected the server's name is sent at every tick and what comes back is shown. Every
// step is a dated line of the event list. No file is written.

#include "admin/ListRows.h"
#include "widgets/BusyGuard.h"
#include "widgets/SocketLights.h"
#include "widgets/XpPanels.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QTreeView;

namespace kv {

namespace platform {
class TcpClient;
}
class StatusPanels;

class WinsockManagerNow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLogRows = 32767;

    explicit WinsockManagerNow(QWidget* parent = nullptr);
    ~WinsockManagerNow() override;

    // Where the event lines take their time from; tests pin it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    int counter = 0; // rows of Listlog after the last line added

    static QString stateLabel(int state); // the texts of Label4
    static QString stateEvent(int state); // the texts of the event lines
    ListRows& logRows() { return m_log; }

    QComboBox* ComboDomaine = nullptr;
    QComboBox* ComboServer = nullptr;
    QLineEdit* RemoteP = nullptr;
    SocketLights lights; // Label5, Label3, Label4 and their lights
    QTreeView* Listlog = nullptr;
    StatusPanels* BarStatus = nullptr;
    QTimer* Timer1 = nullptr;
    platform::TcpClient* Winsock1 = nullptr;

public Q_SLOTS:
    void CmdConnect_Click();
    void Cmddisconnect_Click();
    void CmdClose_Click();
    void Timer1_Timer();
    void Winsock1_DataArrival();
    void Winsock1_SendComplete();
    void ListView_AutoSize(QTreeView* iListView);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void Form_Load();
    void FillDomainList();
    void FillServerList();
    void PollSocket();
    void ShowSocketState();
    void AddLogLine(const QString& text);
    void warn(const QString& text);

    XpHeader m_header;
    QWidget* m_bottom = nullptr;
    ListRows m_log;
    int m_logWidth = 0;                      // the widest line since the list was cleared
    BusyGuard* m_busy = BusyGuard::of(this); // a tick under way
};

} // namespace kv
