#include "editors/EditorWindows.h"

#include "editors/AlertEditor.h"
#include "editors/EditorProfiles.h"
#include "widgets/WindowRegistry.h"

namespace kv {

void RegisterEditorWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    for (const EditorProfile& profile : EditorProfiles::all())
        registry.registerFactory(profile.name, [&profile] { return new AlertEditor(profile); });
}

} // namespace kv
