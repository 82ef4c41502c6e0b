#pragma once

namespace kv {

// The live administration windows, by window name.
void RegisterAdminWindows();

} // namespace kv
