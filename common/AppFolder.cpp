/*
 * Maps each Known entry to an absolute path below one process-wide root. The choice and the
 * storing of that root are separate: resolve() works out a folder and keeps nothing, setRoot()
 * keeps one, and path() needs it, so setRoot() has to run first. path() takes the relative part
 * from relativePath() and joins it to the root. isInside() uses neither the root nor the table; it
 * compares two given paths with the help of the file system.
 */
#include "common/AppFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

namespace kv {

// Shared by the whole process without a lock, so it should be set before other threads call
// path().
QString AppFolder::s_root;

QString AppFolder::resolve(const QString& home) {
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    const QString env = qEnvironmentVariable("KESTROVA_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    // Reached when neither the argument nor the variable holds text; a variable set to an empty
    // string counts as unset.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void AppFolder::setRoot(const QString& root) {
    // The stored root is absolute and clean, so path() can append "/" and a name. An empty
    // argument means the current directory, hence s_root is empty only until the first call.
    s_root = QDir::cleanPath(QDir(root).absolutePath());
}

QString AppFolder::root() {
    return s_root;
}

namespace {

const char* relativePath(Known what) {
    // No default label, so a compiler can warn when a new Known entry has no case here.
    switch (what) {
    case Known::Root:
        return "";
    case Known::Databases:
        return "Databases";
    case Known::DatabasesAlert:
        return "Databases/Alert";
    case Known::DatabasesExport:
        return "Databases/Export";
    case Known::Log:
        return "log";
    case Known::Alarm:
        return "Alarm";
    case Known::Inventory:
        return "Inventory";
    case Known::InventoryService:
        return "Inventory/Service";
    case Known::InventoryProcess:
        return "Inventory/Process";
    case Known::InventoryPrinter:
        return "Inventory/Printer";
    case Known::InventoryShare:
        return "Inventory/Share";
    case Known::Captures:
        return "Captures";
    case Known::Script:
        return "script";
    case Known::Help:
        return "Help";
    case Known::Settings:
        return "kestrova.ini";
    case Known::StyleSheet:
        return "regular.css";
    case Known::ScheduleDb:
        return "Databases/Schedule.mdb";
    case Known::ReportServiceDb:
        return "Databases/ReportService.mdb";
    case Known::ReportPerfmonDb:
        return "Databases/ReportPerfmon.mdb";
    case Known::ReportProcessDb:
        return "Databases/ReportProcess.mdb";
    case Known::ReportWinsockDb:
        return "Databases/ReportWinsock.mdb";
    case Known::ReportShareDb:
        return "Databases/ReportShare.mdb";
    case Known::ReportPrinterDb:
        return "Databases/ReportPrinter.mdb";
    case Known::ReportActionDb:
        return "Databases/ReportAction.mdb";
    case Known::GraphServiceDb:
        return "Databases/DatabaseService.mdb";
    case Known::GraphPerfmonDb:
        return "Databases/DatabasePerfmon.mdb";
    case Known::GraphProcessDb:
        return "Databases/DatabaseProcess.mdb";
    case Known::GraphWinsockDb:
        return "Databases/DatabaseWinsock.mdb";
    case Known::GraphShareDb:
        return "Databases/DatabaseShare.mdb";
    case Known::GraphPrinterDb:
        return "Databases/DatabasePrinter.mdb";
    case Known::NetworkList:
        return "Network.txt";
    case Known::SideListSmtpServer:
        return "SMTPServer.txt";
    case Known::SideListSmtpAddress:
        return "SMTPAddress.txt";
    case Known::SideListSite:
        return "Site.txt";
    case Known::SideListCustomer:
        return "Customer.txt";
    case Known::SideListManager:
        return "Manager.txt";
    case Known::SideListDashboard:
        return "Dashboard.txt";
    }
    Q_UNREACHABLE();
    return "";
}

} // namespace

QString AppFolder::path(Known what) {
    // Checked only where Qt's asserts are compiled in.
    Q_ASSERT_X(!s_root.isEmpty(), "AppFolder::path", "the application folder is not set");
    const QString rel = QString::fromLatin1(relativePath(what));
    // With the root "/k", Known::Log gives "/k/log"; Known::Root gives "/k" itself, without a
    // trailing slash.
    return rel.isEmpty() ? s_root : s_root + QLatin1Char('/') + rel;
}

QList<Known> AppFolder::folders() {
    // PrepareApplicationFolder() creates what is listed here, so a new folder entry belongs in
    // this list as well as in relativePath(); file entries stay out.
    return {Known::Root,
            Known::Databases,
            Known::DatabasesAlert,
            Known::DatabasesExport,
            Known::Log,
            Known::Alarm,
            Known::Inventory,
            Known::InventoryService,
            Known::InventoryProcess,
            Known::InventoryPrinter,
            Known::InventoryShare,
            Known::Captures,
            Known::Script,
            Known::Help};
}

bool AppFolder::isInside(const QString& candidate, const QString& folder) {
    auto canonical = [](const QString& p) {
        const QFileInfo info(p);
        const QString c = info.canonicalFilePath();
        // canonicalFilePath() is empty for a path that does not exist; the comparison then uses
        // the absolute path with "." and ".." removed.
        return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
    };
    const QString base = canonical(folder);
    const QString full = canonical(candidate);
    // The slash keeps a sibling with the same beginning out: for the folder "/k/log",
    // "/k/logs/a.txt" fails and "/k/log/a.txt" passes. The folder itself is not inside itself.
    return full.startsWith(base + QLatin1Char('/')) && full.size() > base.size() + 1;
}

} // namespace kv
