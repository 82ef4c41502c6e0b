#include "admin/AdminWindows.h"

#include "admin/ServiceManagerNow.h"
#include "widgets/WindowRegistry.h"

namespace kv {

void RegisterAdminWindows() {
    WindowRegistry::instance().registerFactory(QStringLiteral("ServiceManagerNow"),
                                               [] { return new ServiceManagerNow; });
}

} // namespace kv
