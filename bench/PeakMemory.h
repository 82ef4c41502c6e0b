#pragma once

// The benchmarks' memory figure: the process's peak resident set, from the kernel's own count.

#include <QByteArray>
#include <QFile>

namespace kv::bench {

// In KiB; -1 where /proc cannot tell.
inline long peakRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace kv::bench
