#pragma once

#include <QString>

namespace kv {

class MDIConsole;

// What the executable does once the application is made and named, before its event loop: prepares
// the application folder (`home`, else the usual place; a failure is shown, the start goes on),
// registers the windows and shows the main window with its start-up steps. The window deletes itself
// when closed.
MDIConsole* StartConsole(const QString& home);

// Starts reading the system's font configuration on a thread of its own, so that the first text of
// the start need not wait for it: called before the application is made, it reads while that is made.
void StartFontConfiguration();

} // namespace kv
