#pragma once

// The hidden window that holds the process manager's popup menu "Command".

#include "admin/ManagerMenu.h"

namespace kv {

class ProcessManagerNow;

class MenuProcessManagerNow final : public ManagerMenu {
    Q_OBJECT
public:
    explicit MenuProcessManagerNow(ProcessManagerNow* manager);

    QAction* CreateProcess = nullptr;
    QAction* KillProcess = nullptr;
    QAction* refresh = nullptr;
    QAction* ExportIE = nullptr;
};

} // namespace kv
