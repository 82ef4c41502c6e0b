#include "admin/AdminWindows.h"

#include "admin/PerfCounter.h"
#include "admin/ServiceManageNowOnce.h"
#include "admin/ServiceManagerNow.h"
#include "admin/WinsockManagerNow.h"
#include "widgets/WindowRegistry.h"

namespace kv {

void RegisterAdminWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerFactory(QStringLiteral("ServiceManagerNow"), [] { return new ServiceManagerNow; });
    registry.registerFactory(QStringLiteral("PerfCounter"), [] { return new PerfCounter; });
    registry.registerFactory(QStringLiteral("WinsockManagerNow"), [] { return new WinsockManagerNow; });
    registry.registerFactory(QStringLiteral("ServiceManageNowOnce"), [] { return new ServiceManageNowOnce; });
}

} // namespace kv
