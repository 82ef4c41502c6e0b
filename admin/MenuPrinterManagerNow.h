#pragma once

// The hidden window that holds the printer manager's popup menu "Command".

#include "admin/ManagerMenu.h"

namespace kv {

class PrinterManagerNow;

class MenuPrinterManagerNow final : public ManagerMenu {
    Q_OBJECT
public:
    explicit MenuPrinterManagerNow(PrinterManagerNow* manager);

    QAction* PrinterProperties = nullptr;
    QAction* ServerProperties = nullptr;
    QAction* PrinterSetting = nullptr;
    QAction* PausePrinterSetting = nullptr;
    QAction* StartPrinterSetting = nullptr;
    QAction* Refresh = nullptr;
    QAction* ExportToHtm = nullptr;
};

} // namespace kv
