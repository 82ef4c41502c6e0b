#pragma once

// Facts about the local machine. On Linux the system folder is the folder of the system's programs
// (/usr/bin) and the Windows folder is the root of the installed system (/usr). A failing look-up
// gives the empty text.

#include <QString>

namespace kv {

QString GetComputerNameText();
QString GetSystemFolder();
QString GetWindowsFolder();

} // namespace kv
