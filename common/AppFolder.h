#pragma once

// The application folder: what the engine and the console keep together. Every folder and every
// known file is named here, once, with one spelling; nothing else builds a path from a literal.

#include <QString>
#include <QStringList>

namespace kv {

enum class Known {
    Root,
    // folders
    Databases,
    DatabasesAlert,  // export folder of the Alert table
    DatabasesExport, // export folder of the Export tables
    Log,
    Alarm,
    Inventory,
    InventoryService,
    InventoryProcess,
    InventoryPrinter,
    InventoryShare,
    Captures,
    Script,
    Help,
    // files
    Settings,
    StyleSheet, // regular.css of the application folder
    ScheduleDb,
    ReportServiceDb,
    ReportPerfmonDb,
    ReportProcessDb,
    ReportWinsockDb,
    ReportShareDb,
    ReportPrinterDb,
    ReportActionDb,
    GraphServiceDb,
    GraphPerfmonDb,
    GraphProcessDb,
    GraphWinsockDb,
    GraphShareDb,
    GraphPrinterDb,
    NetworkList, // Network.txt, the browse list
    SideListSmtpServer,
    SideListSmtpAddress,
    SideListSite,
    SideListCustomer,
    SideListManager,
    SideListDashboard,
};

class AppFolder final {
public:
    // `home` (the folder given with --home) when not empty, else KESTROVA_HOME, else the standard
    // app-data location.
    static QString resolve(const QString& home);

    static void setRoot(const QString& root);
    static QString root();

    // Absolute path of a known folder or file.
    static QString path(Known what);

    // The folders created at start, parents first.
    static QList<Known> folders();

    // True when `candidate` names a file inside `folder` (after resolving "." and ".." segments and
    // symbolic links of existing parts).
    static bool isInside(const QString& candidate, const QString& folder);

private:
    static QString s_root;
};

} // namespace kv
