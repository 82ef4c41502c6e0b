/*
 * Lets the window registry make a new ViewAlerts from its name alone.
 */
#include "catalogue/CatalogueWindows.h"

#include "catalogue/ViewAlerts.h"
#include "widgets/WindowRegistry.h"

namespace kv {

void RegisterCatalogueWindows() {
    WindowRegistry::instance().registerFactory("ViewAlerts", [] { return new ViewAlerts; });
}

} // namespace kv
