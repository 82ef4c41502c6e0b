#pragma once

// The service names of a machine through its service control manager, for a service box.

#include <QStringList>
#include <optional>

class QWidget;

namespace kv {

// The names (key names, not display names) of the Win32 services of `machine` in `state` (1 running
// only, 3 all), in the manager's order. A failing enumeration shows its last error in a message box
// ("LastDLLError = " at the size probe, "EnumServicesStatus failed. LastDllError = " at the read);
// a manager that cannot be opened says nothing. Every failure leaves `names` untouched.
void ListWin32Services(quint32 state, const QString& machine, std::optional<QStringList>& names,
                       QWidget* parent = nullptr);

} // namespace kv
