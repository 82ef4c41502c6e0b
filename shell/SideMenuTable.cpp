#include "shell/SideMenuTable.h"

namespace kv {

QStringList SideMenuTable::groupCaptions() {
    return {QStringLiteral("Administration"), QStringLiteral("Monitoring"), QStringLiteral("Reporting"),
            QStringLiteral("Kestrova online")};
}

const QList<SideMenuRow>& SideMenuTable::rows() {
    static const QList<SideMenuRow> table{
        {1, 1, QStringLiteral("Performance Counters"), QStringLiteral("PerfCounter"), {}},
        {1, 2, QStringLiteral("Windows Services"), QStringLiteral("ServiceManagerNow"), {}},
        {1, 3, QStringLiteral("Windows Processes"), QStringLiteral("ProcessManagerNow"), {}},
        {1, 4, QStringLiteral("Windows Sockets"), QStringLiteral("WinsockManagerNow"), {}},
        {1, 5, QStringLiteral("Windows Printers"), QStringLiteral("PrinterManagerNow"), {}},
        {1, 6, QStringLiteral("Windows Shares"), QStringLiteral("ShareManagerNow"), {}},
        {2, 1, QStringLiteral("Manage Alerts"), QStringLiteral("AlertManager"), {}},
        {2, 2, QStringLiteral("Schedule Action"), QStringLiteral("CreateActionSCRIPT"), {}},
        {3, 1, QStringLiteral("Graphical Reports"), QStringLiteral("Console"), {}},
        {3, 2, QStringLiteral("Alert Manager"), QStringLiteral("ViewAlerts"), {}},
        {3, 3, QStringLiteral("Alarms && Logs"), QStringLiteral("Console_Main"), {}},
        {4, 1, QStringLiteral("Online help"), {}, QStringLiteral("/help.php?page=help/prereq_001.php")},
        {4, 2, QStringLiteral("Online request"), {}, QStringLiteral("/request.php")},
        {4, 3, QStringLiteral("Optional services"), {}, QStringLiteral("/services_pricing.php")},
        {4, 4, QStringLiteral("Open support request"), {}, QStringLiteral("/support_request.php")},
    };
    return table;
}

const SideMenuRow* SideMenuTable::find(int group, int item) {
    for (const SideMenuRow& row : rows())
        if (row.group == group && row.item == item)
            return &row;
    return nullptr;
}

} // namespace kv
