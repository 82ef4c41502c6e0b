#include "shell/ConsoleWindows.h"

#include "editors/AlertEditor.h"
#include "editors/EditorProfiles.h"
#include "catalogue/ViewAlerts.h"
#include "widgets/WindowRegistry.h"

namespace kv {

void RegisterConsoleWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerFactory("ViewAlerts", [] { return new ViewAlerts; });
    // the alert editors, "CreateServicesSMTPalert" and the others, one factory per row of their table
    for (const EditorProfile& profile : EditorProfiles::all())
        registry.registerFactory(profile.name, [&profile] { return new AlertEditor(profile); });
}

} // namespace kv
