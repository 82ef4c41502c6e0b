#include "console/ConsoleMainWindows.h"

#include "console/Console_Main.h"
#include "widgets/WindowRegistry.h"

namespace kv {

void RegisterConsoleMainWindows() {
    WindowRegistry::instance().registerFactory(QStringLiteral("Console_Main"),
                                               [] { return new Console_Main; });
}

} // namespace kv
