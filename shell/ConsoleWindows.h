#pragma once

namespace kv {

// Registers the factory of every working window with the window registry, by window name, so the
// side menu and windows of lower subsystems can open them. Called once at start.
void RegisterConsoleWindows();

} // namespace kv
