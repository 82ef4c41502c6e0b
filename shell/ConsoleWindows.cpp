#include "shell/ConsoleWindows.h"

#include "admin/AdminWindows.h"
#include "catalogue/CatalogueWindows.h"
#include "console/ConsoleMainWindows.h"
#include "editors/EditorWindows.h"
#include "reports/ReportWindows.h"
#include "wizard/WizardWindows.h"

namespace kv {

// One call per subsystem with windows; each registers its own by window name.
void RegisterConsoleWindows() {
    RegisterCatalogueWindows();
    RegisterEditorWindows();
    RegisterWizardWindows();
    RegisterConsoleMainWindows();
    RegisterReportWindows();
    RegisterAdminWindows();
}

} // namespace kv
