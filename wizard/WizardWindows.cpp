#include "wizard/WizardWindows.h"

#include "widgets/WindowRegistry.h"
#include "wizard/AlarmModeChooser.h"
#include "wizard/AlertManager.h"
#include "wizard/ChooserRows.h"
#include "wizard/PerfmonManager.h"
#include "wizard/PickerKinds.h"
#include "wizard/ResourcePicker.h"
#include "wizard/WMISelectSocket.h"

namespace kv {

void RegisterWizardWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerFactory(QStringLiteral("AlertManager"), [] { return new AlertManager; });
    for (const PickerKind& kind : PickerKinds::all())
        registry.registerFactory(kind.name, [&kind] { return new ResourcePicker(kind); });
    for (const ChooserRow& row : ChooserRows::all())
        registry.registerFactory(row.name, [&row] { return new AlarmModeChooser(row); });
    registry.registerFactory(QStringLiteral("WMISelectSocket"), [] { return new WMISelectSocket; });
    registry.registerFactory(QStringLiteral("PerfmonManager"), [] { return new PerfmonManager; });
}

} // namespace kv
