#pragma once

namespace kv {

// Registers the new-alert windows with the window registry: the hub "AlertManager", the service,
// process, printer and share pickers, and the six alarm-mode choosers.
void RegisterWizardWindows();

} // namespace kv
