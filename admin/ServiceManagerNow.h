#pragma once

// " Service Manager": the services of one machine with their state and start mode, the day's
// inventory log, and from the popup: start, stop, the three start modes, the HTML listing of a log,
// refresh, and log off, restart or power off of the machine.

#include "admin/RemoteManagerFrame.h"

namespace kv {

class InventoryLog;
class MenuServiceManagerNow;

class ServiceManagerNow final : public RemoteManagerFrame {
    Q_OBJECT
public:
    explicit ServiceManagerNow(QWidget* parent = nullptr);
    ~ServiceManagerNow() override;

    QString ButtonReturn;   // state of the row last clicked or right-clicked
    bool IntReboot = false; // true from a power request's start until it fails

    MenuServiceManagerNow* menuWindow(); // made hidden on first use
    QTreeView* lstService() const { return objectList; }

public Q_SLOTS:
    void ActSvc_Load();
    void butLogOff_Load();
    void butReboot_Load();
    void butShutdown_Load();
    void RefreshSvc_Load();
    void ListService(platform::Services* objSWbemServices);
    void AutoSvc_Load();
    void StartSvc_Load();
    void StopSvc_Load();
    void DesactSvc_Load();
    void ExportIE_Load();
    void UpdateMenuState();
    void CmdDisplayName_Click();

protected:
    void listObjects(platform::Services* services) override { ListService(services); }
    void updateMenuState() override { UpdateMenuState(); }
    QMenu* popupMenu() override;
    void objectClicked(int row) override;

private:
    struct Selected {
        QString displayName;
        QString serviceName;
    };
    std::optional<Selected> selected() const;
    void startOrStop(bool start);
    void changeStartMode(const QString& word);
    void powerRequest(const QString& text, const QString& word, const QString& progress);
    void RemoteShutdown(const QString& word);
    // The instance of the service and the result of `method`; nullopt when either raised.
    std::optional<int> callService(const QString& serviceName, const QString& method,
                                   const QVariantList& arguments);

    MenuServiceManagerNow* m_menu = nullptr;
};

} // namespace kv
