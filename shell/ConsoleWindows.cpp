#include "shell/ConsoleWindows.h"

#include "shell/ViewAlerts.h"
#include "shell/common/WindowRegistry.h"

namespace kv {

void RegisterConsoleWindows() {
    [[maybe_unused]] WindowRegistry& registry = WindowRegistry::instance();
    // One line per window: registry.registerFactory("ViewAlerts", [] { return new ViewAlerts; });
    registry.registerFactory("ViewAlerts", [] { return new ViewAlerts; });
}

} // namespace kv
