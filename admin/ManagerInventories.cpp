#include "admin/ManagerInventories.h"

#include "platform/Ui.h"
#include "widgets/Opener.h"

namespace kv {

namespace {

QStringList cells(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* name : names)
        out << QStringLiteral("<th> %1 </th>").arg(QLatin1String(name));
    return out;
}

} // namespace

InventoryKind processInventory() {
    InventoryKind kind{Known::InventoryProcess, QStringLiteral("Processes.log"),
                       QStringLiteral("*Processes.log"),
                       QStringLiteral("<td align=center> Listing for processes"),
                       cells({"Process_Name", "Process_ID", "User", "Path", "Process_Started_On",
                              "Memory_Usage", "CPU_Time", "Handles"})};
    kind.tableTwice = true;
    return kind;
}

InventoryKind printerInventory() {
    return {Known::InventoryPrinter, QStringLiteral("Printers.log"), QStringLiteral("*Printers.log"),
            QStringLiteral("<td align=center> Listing for printers"),
            cells({"Printer_Name", "Printer_Port", "Error_State", "Printer_State", "Status", "Server_Name"})};
}

InventoryKind shareInventory() {
    return {Known::InventoryShare, QStringLiteral("Shares.log"), QStringLiteral("*Shares.log"),
            QStringLiteral("<td align=center> Listing for shares"),
            cells({"Share_Name", "Share_Type", "Description", "Share_Path"})};
}

void viewInventoryPage(QWidget* parent, const InventoryKind& kind, const QDateTime& now) {
    ui::FileRequest request;
    request.parent = parent;
    request.caption = QStringLiteral("View in internet browser");
    request.directory = AppFolder::path(kind.folder);
    request.filter = kind.pattern;
    request.filterCase = Qt::CaseInsensitive; // a log copied in may spell its suffix otherwise
    const QString chosen = ui::GetOpenFileName(request);
    if (chosen.isEmpty())
        return;
    const QString page = inventory::exportPage(chosen, kind, now);
    if (!page.isEmpty())
        OpenLocalFile(page);
}

} // namespace kv
