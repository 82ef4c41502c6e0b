#include "admin/MenuProcessManagerNow.h"

#include "admin/ProcessManagerNow.h"

namespace kv {

MenuProcessManagerNow::MenuProcessManagerNow(ProcessManagerNow* manager)
    : ManagerMenu(manager, QStringLiteral("MenuProcessManagerNow"), QStringLiteral("Menu process manager")) {
    CreateProcess = item(manager, "CreateProcess", "Create process", &ProcessManagerNow::CmdNewProcess_Load);
    KillProcess = item(manager, "KillProcess", "Terminate process", &ProcessManagerNow::CmdKill_Load);
    refresh = item(manager, "refresh", "Refresh", &ProcessManagerNow::butConnect_Load);
    bar("mnu");
    ExportIE = item(manager, "ExportIE", "View in internet browser", &ProcessManagerNow::CmdExportIE_Load);
}

} // namespace kv
