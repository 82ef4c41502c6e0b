#pragma once

// The console's command line, read before the application object exists: help, version and
// usage errors are answered without a display and before any folder is made.

#include <QString>

namespace kv {

inline constexpr char kConsoleVersion[] = "5.4.1";

struct StartOptions {
    int exitCode = -1; // -1: start the console; else end the process with this code
    QString home;      // --home DIR, empty when not given
};

// Prints what the arguments ask for (usage, version, an error) and says how to go on.
StartOptions readCommandLine(int argc, char* argv[]);

} // namespace kv
