#include "admin/MenuPrinterManagerNow.h"

#include "admin/PrinterManagerNow.h"

#include <QMenu>

namespace kv {

MenuPrinterManagerNow::MenuPrinterManagerNow(PrinterManagerNow* manager)
    : QWidget(manager, Qt::Window) {
    setObjectName(QStringLiteral("MenuPrinterManagerNow"));
    setWindowTitle(QStringLiteral("Menu printer manager"));
    setVisible(false);
    MenuCommand = new QMenu(QStringLiteral("Command"), this);
    MenuCommand->setObjectName(QStringLiteral("MenuCommand"));
    const auto item = [&](const char* name, const char* caption, void (PrinterManagerNow::*operation)()) {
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
    PrinterProperties =
        item("PrinterProperties", "Printer properties", &PrinterManagerNow::DisplayPrinterProperties);
    ServerProperties =
        item("ServerProperties", "Server properties", &PrinterManagerNow::DisplayServerProperties);
    bar("MnuBar");
    PrinterSetting = item("PrinterSetting", "Printer setting", &PrinterManagerNow::DisplayPrinterSetting);
    PausePrinterSetting =
        item("PausePrinterSetting", "Pause printer", &PrinterManagerNow::PausePrinterSetting);
    StartPrinterSetting =
        item("StartPrinterSetting", "Resume printer", &PrinterManagerNow::StartPrinterSetting);
    bar("MnuBar1");
    Refresh = item("Refresh", "Refresh", &PrinterManagerNow::Refresh_Load);
    ExportToHtm = item("ExportToHtm", "View in internet browser", &PrinterManagerNow::CmdExportIE_Load);
}

} // namespace kv
