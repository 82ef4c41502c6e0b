#pragma once

// "Is this the local computer", once for the locator, the counters, the printers and the machine
// facts of common/. Header only: common/ uses it without linking the platform library.

#include <QString>
#include <QSysInfo>
#include <functional>

namespace kv::platform {

// Where the full host name comes from: the machine, unless a test's fake machine stands in
// (common/'s setMachineFactsSource() sets it, so a faked name reaches the locator too).
inline std::function<QString()>& hostNameSource() {
    static std::function<QString()> source;
    return source;
}

// The full host name, trimmed; empty when the look-up fails.
inline QString fullHostName() {
    const std::function<QString()>& source = hostNameSource();
    return (source ? source() : QSysInfo::machineHostName()).trimmed();
}

// "", ".", "localhost", the host name whole or up to its first dot, in any case.
inline bool isLocalComputer(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") ||
        name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QString host = fullHostName();
    if (host.isEmpty())
        return false;
    return name.compare(host.section(QLatin1Char('.'), 0, 0), Qt::CaseInsensitive) == 0 ||
           name.compare(host, Qt::CaseInsensitive) == 0;
}

} // namespace kv::platform
