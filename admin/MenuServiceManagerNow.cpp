#include "admin/MenuServiceManagerNow.h"

#include "admin/ServiceManagerNow.h"

#include <QMenu>

namespace kv {

MenuServiceManagerNow::MenuServiceManagerNow(ServiceManagerNow* manager)
    : QWidget(manager, Qt::Window) {
    setObjectName(QStringLiteral("MenuServiceManagerNow"));
    setWindowTitle(QStringLiteral("Menu service manager"));
    setVisible(false);
    MenuCommand = new QMenu(QStringLiteral("Command"), this);
    MenuCommand->setObjectName(QStringLiteral("MenuCommand"));
    const auto item = [&](const char* name, const char* caption, void (ServiceManagerNow::*operation)()) {
        QAction* action = MenuCommand->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, manager, operation);
        return action;
    };
    const auto bar = [&](const char* name) {
        QAction* separator = MenuCommand->addSeparator();
        separator->setObjectName(QLatin1String(name));
        separator->setText(QStringLiteral("-"));
    };
    StartService = item("StartService", "Start service", &ServiceManagerNow::StartSvc_Load);
    StopService = item("StopService", "Stop service", &ServiceManagerNow::StopSvc_Load);
    bar("MnuBar");
    DisableService = item("DisableService", "Disable service", &ServiceManagerNow::DesactSvc_Load);
    AutoService = item("AutoService", "Set automatic mode", &ServiceManagerNow::AutoSvc_Load);
    ManualService = item("ManualService", "Set manual mode", &ServiceManagerNow::ActSvc_Load);
    bar("MnuBar1");
    ExportHTML = item("ExportHTML", "View in internet browser", &ServiceManagerNow::ExportIE_Load);
    bar("MnuBar2");
    refresh = item("refresh", "Refresh", &ServiceManagerNow::RefreshSvc_Load);
    bar("MnuBar3");
    Restart = item("Restart", "Restart current server", &ServiceManagerNow::butReboot_Load);
    Shutdown = item("Shutdown", "Shutdown current server", &ServiceManagerNow::butShutdown_Load);
    LogOff = item("LogOff", "Remote log off", &ServiceManagerNow::butLogOff_Load);
}

} // namespace kv
