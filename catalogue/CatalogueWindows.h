#pragma once

namespace kv {

// Registers the catalogue's windows ("ViewAlerts") with the window registry.
void RegisterCatalogueWindows();

} // namespace kv
