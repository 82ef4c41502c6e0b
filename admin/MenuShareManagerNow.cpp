#include "admin/MenuShareManagerNow.h"

#include "admin/ShareManagerNow.h"

namespace kv {

MenuShareManagerNow::MenuShareManagerNow(ShareManagerNow* manager)
    : ManagerMenu(manager, QStringLiteral("MenuShareManagerNow"), QStringLiteral("Menu share manager")) {
    Createshare = item(manager, "Createshare", "Create share", &ShareManagerNow::CmdCreateShare_Load);
    Deleteshare = item(manager, "Deleteshare", "Delete share", &ShareManagerNow::CmdDeleteShare_Load);
    bar("MnuBar");
    ExportHTML = item(manager, "ExportHTML", "View in internet browser", &ShareManagerNow::CmdExportIE_Load);
    refresh = item(manager, "refresh", "Refresh", &ShareManagerNow::RefreshShare_Load);
}

} // namespace kv
