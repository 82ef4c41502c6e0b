#pragma once

// The hidden window that holds the service manager's popup menu "Command"; each item calls one
// public operation of that window and does nothing else.

#include "admin/ManagerMenu.h"

namespace kv {

class ServiceManagerNow;

class MenuServiceManagerNow final : public ManagerMenu {
    Q_OBJECT
public:
    explicit MenuServiceManagerNow(ServiceManagerNow* manager);

    QAction* StartService = nullptr;
    QAction* StopService = nullptr;
    QAction* DisableService = nullptr;
    QAction* AutoService = nullptr;
    QAction* ManualService = nullptr;
    QAction* ExportHTML = nullptr;
    QAction* refresh = nullptr;
    QAction* Restart = nullptr;
    QAction* Shutdown = nullptr;
    QAction* LogOff = nullptr;
};

} // namespace kv
