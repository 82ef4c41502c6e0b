#pragma once

namespace kv {

class MDIConsole;

// What the executable does between making the application and running its event loop: names the
// application, prepares the application folder (a failure is shown, the start goes on), registers the
// windows and shows the main window with its start-up steps. The window deletes itself when closed.
MDIConsole* StartConsole();

} // namespace kv
