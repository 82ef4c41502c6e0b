#pragma once

// Win32_Service and Win32_OperatingSystem of this machine over systemd: the listings of systemctl,
// the service methods and the power actions, each as an argument list with LC_ALL=C. The runner is
// handed in, so canned outputs stand in for the tools.

#include "platform/Management.h"
#include "platform/ToolRunner.h"

#include <functional>

namespace kv::platform {

// The tool runner with LC_ALL=C.
ToolRun plainLocaleRunner();
// The tools one after the other through `run`, up to the first that does not succeed.
ToolRuns inTurn(ToolRun run);

class SystemdServices final {
public:
    // `available`: systemd runs here (/run/systemd/system exists). `power` runs the power actions;
    // without one they go through powerSwitch() (this machine). `runs` takes the two listings of a
    // listing at once (another machine's runner sends them as one command); without it they go
    // through `run` in turn.
    SystemdServices(ToolRun run, bool available, ToolRun power = {}, ToolRuns runs = {});

    // The service units and unit files, templates left out.
    bool list(ObjectSet* set, QString* error);
    bool get(const QString& name, ManagedObject* service, QString* error);
    // StartService, StopService, ChangeStartMode(word): 0 done, 10 already running, 5 already
    // stopped, 14 masked, 21 an unknown mode word, 2 refused for rights, 7 timed out, 8 other.
    bool call(const ManagedObject& service, const QString& method, const QVariantList& arguments, int* result,
              QString* error);

    // Win32ShutDown: 0 ends seat0's active session, 6 reboots, 8 powers off (through powerSwitch()),
    // other flags 87; a failing tool gives its exit status.
    int shutdown(int flags);

    static QList<ManagedObject> parse(const QByteArray& units, const QByteArray& unitFiles);
    static QString stateWord(const QString& active);
    static QString startModeWord(const QString& fileState);
    static ManagedObject operatingSystem();

private:
    int control(const QStringList& verbAndUnit);

    ToolResult power(const QString& program, const QStringList& arguments);

    ToolRun m_run;
    bool m_available;
    ToolRun m_power;
    ToolRuns m_runs;
};

} // namespace kv::platform
