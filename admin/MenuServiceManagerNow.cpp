#include "admin/MenuServiceManagerNow.h"

#include "admin/ServiceManagerNow.h"

namespace kv {

MenuServiceManagerNow::MenuServiceManagerNow(ServiceManagerNow* manager)
    : ManagerMenu(manager, QStringLiteral("MenuServiceManagerNow"), QStringLiteral("Menu service manager")) {
    StartService = item(manager, "StartService", "Start service", &ServiceManagerNow::StartSvc_Load);
    StopService = item(manager, "StopService", "Stop service", &ServiceManagerNow::StopSvc_Load);
    bar("MnuBar");
    DisableService = item(manager, "DisableService", "Disable service", &ServiceManagerNow::DesactSvc_Load);
    AutoService = item(manager, "AutoService", "Set automatic mode", &ServiceManagerNow::AutoSvc_Load);
    ManualService = item(manager, "ManualService", "Set manual mode", &ServiceManagerNow::ActSvc_Load);
    bar("MnuBar1");
    ExportHTML = item(manager, "ExportHTML", "View in internet browser", &ServiceManagerNow::ExportIE_Load);
    bar("MnuBar2");
    refresh = item(manager, "refresh", "Refresh", &ServiceManagerNow::RefreshSvc_Load);
    bar("MnuBar3");
    Restart = item(manager, "Restart", "Restart current server", &ServiceManagerNow::butReboot_Load);
    Shutdown = item(manager, "Shutdown", "Shutdown current server", &ServiceManagerNow::butShutdown_Load);
    LogOff = item(manager, "LogOff", "Remote log off", &ServiceManagerNow::butLogOff_Load);
}

} // namespace kv
