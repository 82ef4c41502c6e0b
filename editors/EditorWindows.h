#pragma once

namespace kv {

// Registers the alert editors ("CreateServicesSMTPalert" and the others), one factory per row of
// their table, with the window registry.
void RegisterEditorWindows();

} // namespace kv
