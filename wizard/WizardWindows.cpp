#include "wizard/WizardWindows.h"

#include "widgets/WindowRegistry.h"
#include "wizard/AlarmModeChooser.h"
#include "wizard/ChooserRows.h"

namespace kv {

void RegisterWizardWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    for (const ChooserRow& row : ChooserRows::all())
        registry.registerFactory(row.name, [&row] { return new AlarmModeChooser(row); });
}

} // namespace kv
