#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::platform {

// Where the real counters come from: the computer they belong to, the folder that stands for /proc,
// and the clock of the rates (milliseconds, monotonic).
// `read` and `procEntries`, when set, stand for the file system (another machine's files, read over
// its connection).
struct CounterSources {
    QString machine;
    QString procRoot = QStringLiteral("/proc");
    std::function<qint64()> nowMs;
    std::function<bool(const QString& path, QByteArray* bytes)> read;
    std::function<bool(QStringList* entries)> procEntries;
};

} // namespace kv::platform
