#pragma once

// The frame of the remote manager windows: a logon block (domain and server boxes, current logon or
// another account), Connect, Disconnect and Close, the object list with its typed sorting, a progress
// bar and label, four status panels, the connection lamp and a right-click popup. Each manager
// configures it (namespace, columns, texts, popup) and brings its own listing and actions.

#include "admin/ListRows.h"
#include "admin/clsListviewExtended.h"
#include "platform/Management.h"
#include "widgets/BusyGuard.h"
#include "widgets/XpPanels.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace kv {

class StatusPanels;

struct RemoteManagerConfig {
    QString caption;            // " Service Manager"
    QString title;              // the header panel's "Service manager"
    QString listName;           // "lstService"
    QString listTitle;          // what a screen reader calls the list: "Services"
    QStringList columns;        // the object list's captions
    QString nameSpace;          // passed to ConnectServer; empty: the machine's default
    bool eventLog = false;      // the "Listlog" list of every panel text
    bool displayButton = false; // "CmdDisplayName" "Display"
    // panel 4 when the domain list, the server list or the server box fails (each window spells them)
    QString domainUnreachable = QStringLiteral("Domain unreachable!");
    QString serversUnreachable = QStringLiteral("Domain unreachable! ");
    QString noServer = QStringLiteral("No server selected...");
};

class RemoteManagerFrame : public QWidget {
    Q_OBJECT
public:
    ~RemoteManagerFrame() override;

    bool isConnected = false;
    QString strCSS;  // the style sheet the inventory pages link
    int counter = 0; // rows of Listlog after the last one added

    // Where the event and inventory lines take their time from; tests pin it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // The server and domain of the last successful connect; actions, questions and inventories use
    // these, not what the boxes hold later.
    QString connectedServer() const { return m_server; }
    QString connectedDomain() const { return m_domain; }
    bool isListing() const { return m_busy->isBusy(); }

    QString panelText(int panel) const;
    ListRows& objectRows() { return m_rows; }
    const ListRows& objectRows() const { return m_rows; }
    ListRows* eventRows() { return m_log.get(); }

    // the documented controls
    QComboBox* ComboDomaine = nullptr;
    QComboBox* ComboServer = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QFrame* Shape1 = nullptr; // red: disconnected
    QFrame* Shape2 = nullptr; // green: connected
    QLabel* ProgressLabel1 = nullptr;
    QProgressBar* xpProgress1 = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* butConnect = nullptr;
    QPushButton* Disconnect = nullptr;
    QPushButton* CmdDisplayName = nullptr; // when configured
    QTreeView* objectList = nullptr;
    QTreeView* Listlog = nullptr; // when configured
    StatusPanels* BarStatus = nullptr;
    QFrame* xpPanelH = nullptr;
    QFrame* xpPanelB = nullptr;

public Q_SLOTS:
    void Form_Load();
    void Form_Unload();
    void FillDomainList();
    void FillServerList();
    void Option1_Click();
    void Option3_Click();
    void butConnect_Click();
    void Disconnect_Click();
    void CmdOK_Click();
    void ConnectWmi();
    void DisconnectWmi();
    // Sets panel n (1 to 4); with an event log, a non-empty text also becomes its last row.
    void SetStatusPanel(int panel, const QString& text);
    void ListView_AutoSize(QTreeView* iListView);

protected:
    explicit RemoteManagerFrame(const RemoteManagerConfig& config, QWidget* parent = nullptr);

    // An action needs a connection: without one, panel 1 says "Disconnected" and it does nothing.
    // One a request found gone is ended first, the window saying "Connect again".
    bool requireConnected();
    // After a listing: the inventory log's failure (InventoryLog::error()) in a box, once while it
    // stays the same.
    void tellInventory(const QString& error);

    // The window's listing, with the connection just made or kept.
    virtual void listObjects(platform::Services* services) = 0;
    // Brings the popup items up to date for the selected row, then gives the popup.
    virtual void updateMenuState() {}
    virtual QMenu* popupMenu() = 0;
    virtual void objectClicked(int /*row*/) {}

    platform::Services* services() const { return m_services.get(); }
    clsListviewExtended& sorter() { return m_sorter; }

    // Marks a listing for its length: the window is busy (Connect, Disconnect and the popup do
    // nothing, a close comes once it ends); the outermost one then looks for a lost connection.
    class Listing final {
    public:
        explicit Listing(RemoteManagerFrame* frame);
        ~Listing();
        Listing(const Listing&) = delete;
        Listing& operator=(const Listing&) = delete;

    private:
        QPointer<RemoteManagerFrame> m_frame;
        bool m_outer;
        BusyGuard::Scope m_busy;
    };

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm(const RemoteManagerConfig& config);
    void showLamp(bool connected);
    bool tellLostConnection();
    void clearForConnect(bool panel1);
    void showPopup(const QPoint& at);

    RemoteManagerConfig m_config;
    XpHeader m_header;
    ListRows m_rows;
    std::unique_ptr<ListRows> m_log;
    clsListviewExtended m_sorter;
    std::unique_ptr<platform::Services> m_services;
    QString m_server;
    QString m_domain;
    QString m_account;
    bool m_coloured = false;
    BusyGuard* m_busy;
    QString m_toldInventory;
};

} // namespace kv
