#include "shell/ConsoleWindows.h"

#include "catalogue/CatalogueWindows.h"
#include "console/ConsoleMainWindows.h"
#include "editors/EditorWindows.h"
#include "reports/ReportWindows.h"

namespace kv {

// One call per subsystem with windows; each registers its own by window name.
void RegisterConsoleWindows() {
    RegisterCatalogueWindows();
    RegisterEditorWindows();
    RegisterConsoleMainWindows();
    RegisterReportWindows();
}

} // namespace kv
