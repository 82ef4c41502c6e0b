#pragma once

// The service tool of this machine: `systemctl --no-ask-password start|stop -- UNIT.service`.

#include <QStringList>

namespace kv::platform {

// The systemctl argument list of the service tool's arguments ("\\SERVER", "start" or "stop", the
// service) on this machine; false for another machine, another verb or a name that is no unit name.
bool localServiceToolArguments(const QStringList& arguments, QStringList* systemctlArguments);

} // namespace kv::platform
