#include "admin/AdminWindows.h"

#include "admin/CreateProcess.h"
#include "admin/Createshare.h"
#include "admin/PerfCounter.h"
#include "admin/PrinterManagerNow.h"
#include "admin/ProcessManagerNow.h"
#include "admin/ServiceManageNowOnce.h"
#include "admin/ServiceManagerNow.h"
#include "admin/ShareManagerNow.h"
#include "admin/WinsockManagerNow.h"
#include "widgets/WindowRegistry.h"

namespace kv {

namespace {

void RegisterProcessPrinterShareWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerFactory(QStringLiteral("ProcessManagerNow"), [] { return new ProcessManagerNow; });
    registry.registerFactory(QStringLiteral("CreateProcess"), [] { return new CreateProcess; });
    registry.registerFactory(QStringLiteral("PrinterManagerNow"), [] { return new PrinterManagerNow; });
    registry.registerFactory(QStringLiteral("ShareManagerNow"), [] { return new ShareManagerNow; });
    registry.registerFactory(QStringLiteral("Createshare"), [] { return new Createshare; });
}

} // namespace

void RegisterAdminWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerFactory(QStringLiteral("ServiceManagerNow"), [] { return new ServiceManagerNow; });
    registry.registerFactory(QStringLiteral("PerfCounter"), [] { return new PerfCounter; });
    registry.registerFactory(QStringLiteral("WinsockManagerNow"), [] { return new WinsockManagerNow; });
    registry.registerFactory(QStringLiteral("ServiceManageNowOnce"), [] { return new ServiceManageNowOnce; });
    RegisterProcessPrinterShareWindows();
}

} // namespace kv
