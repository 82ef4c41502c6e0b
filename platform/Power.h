#pragma once

// The one way the console logs a session off, restarts or powers this machine off. Tests install a
// recorder; while KV_NO_MODAL is set the real switch does nothing, so no test powers a machine off.

#include "platform/ToolRunner.h"

namespace kv::platform {

class PowerSwitch {
public:
    virtual ~PowerSwitch() = default;
    // Runs the tool of a power action (loginctl, systemctl) with its argument list.
    virtual ToolResult run(const QString& program, const QStringList& arguments) = 0;
};

// nullptr restores the real switch. Not owned.
void setPowerSwitch(PowerSwitch* power);
PowerSwitch& powerSwitch();

} // namespace kv::platform
