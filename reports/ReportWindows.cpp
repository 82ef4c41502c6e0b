/*
 * Ties window names to factories: the console is built directly, while each graph profile's name
 * yields a factory that returns a window only if it is usable, else null.
 */
#include "reports/ReportWindows.h"

#include "reports/Console.h"
#include "reports/GraphProfiles.h"
#include "reports/GraphWindow.h"

namespace kv {

WindowRegistry::Factory reportWindowFactory(const QString& name) {
    const GraphProfile* profile = GraphProfiles::find(name);
    if (!profile)
        return {};
    // The lambda keeps only the pointer, so the profile must outlive the factory; each window
    // holds its own copy.
    return [profile]() -> QWidget* {
        auto* window = new GraphWindow(*profile);
        // a window whose database cannot be opened has said so and is not shown
        if (!window->isUsable()) {
            delete window;
            return nullptr;
        }
        return window;
    };
}

void RegisterReportWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerFactory(QStringLiteral("Console"), [] { return new Console; });
    for (const GraphProfile& p : GraphProfiles::all())
        registry.registerFactory(p.name, reportWindowFactory(p.name));
}

} // namespace kv
