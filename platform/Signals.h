#pragma once

// A console ended by SIGTERM or SIGINT ends as on a normal exit: the ssh master connections it made
// (detached, they would outlive it for their idle minute) are ended and their folders removed.

#include <functional>

namespace kv::platform {

// After either signal, from the event loop: ends every ssh master connection and removes its
// folder, then runs `then` (the main window's close). A later call replaces `then`.
void endOnSignals(std::function<void()> then);

} // namespace kv::platform
