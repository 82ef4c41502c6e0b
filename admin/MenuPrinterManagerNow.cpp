#include "admin/MenuPrinterManagerNow.h"

#include "admin/PrinterManagerNow.h"

namespace kv {

MenuPrinterManagerNow::MenuPrinterManagerNow(PrinterManagerNow* manager)
    : ManagerMenu(manager, QStringLiteral("MenuPrinterManagerNow"), QStringLiteral("Menu printer manager")) {
    PrinterProperties = item(manager, "PrinterProperties", "Printer properties",
                             &PrinterManagerNow::DisplayPrinterProperties);
    ServerProperties =
        item(manager, "ServerProperties", "Server properties", &PrinterManagerNow::DisplayServerProperties);
    bar("MnuBar");
    PrinterSetting =
        item(manager, "PrinterSetting", "Printer setting", &PrinterManagerNow::DisplayPrinterSetting);
    PausePrinterSetting =
        item(manager, "PausePrinterSetting", "Pause printer", &PrinterManagerNow::PausePrinterSetting);
    StartPrinterSetting =
        item(manager, "StartPrinterSetting", "Resume printer", &PrinterManagerNow::StartPrinterSetting);
    bar("MnuBar1");
    Refresh = item(manager, "Refresh", "Refresh", &PrinterManagerNow::Refresh_Load);
    ExportToHtm =
        item(manager, "ExportToHtm", "View in internet browser", &PrinterManagerNow::CmdExportIE_Load);
}

} // namespace kv
