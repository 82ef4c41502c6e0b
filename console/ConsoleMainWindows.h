#pragma once

namespace kv {

// Registers the alarms and logs console ("Console_Main") with the window registry.
void RegisterConsoleMainWindows();

} // namespace kv
