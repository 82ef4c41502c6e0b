#pragma once

// Long database work away from the GUI thread: the work runs on a thread of its own (opening its own
// connection there, since a connection belongs to the thread that made it) while the calling thread
// serves its events in a local loop, so windows paint, timers tick and a Close can raise the stop
// flag the work reads. The caller's window keeps its controls disabled meanwhile.

#include <functional>

namespace kv {

// Runs `work` on a new thread and returns once it has ended; an exception it throws is thrown here.
void runOffThread(const std::function<void()>& work);

} // namespace kv
