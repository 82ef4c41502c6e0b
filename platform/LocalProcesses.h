#pragma once

// Win32_Process of this machine from /proc: the properties beyond name and id, the owner, starting a
// program from a typed line (an argument list, never a shell) and ending one with a signal.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kv::platform::processes {

// The fields of /proc/<id>/stat that the listing uses; ok false when the text is not such a line.
// A figure that is no number or out of range is -1.
struct Stat {
    bool ok = false;
    char state = '?';
    qint64 utime = -1; // clock ticks
    qint64 stime = -1;
    qint64 starttime = -1; // clock ticks after boot
};
Stat parseStat(const QByteArray& text);

// The figures of /proc, local or remote, range-checked: Null where a figure is unknown (negative)
// or its product passes the 64-bit range, shown as a missing one is.
// A decimal count of /proc as a number; -1 when it is none or out of range.
qint64 procNumber(QByteArrayView text);
// 100 ns units of a count of clock ticks.
QVariant hundredNanoseconds(qint64 ticks, qint64 ticksPerSecond);
// `count` times `unit` (pages or kB into bytes).
QVariant bytes(qint64 count, qint64 unit);
// The start, as cimDateTime(), of a process started `startTicks` after a boot at `bootSeconds`.
QVariant creationDate(qint64 bootSeconds, qint64 startTicks, qint64 ticksPerSecond);

// "yyyymmddHHMMSS.mmmmmm" and the offset from UTC in minutes with its sign and three digits.
QString cimDateTime(const QDateTime& when);

// The line as a program and its arguments: blanks separate, double quotes keep blanks and are
// dropped. False for an empty line or a quote left open.
bool splitCommandLine(const QString& line, QString* program, QStringList* arguments);

// Adds ExecutablePath, CreationDate, WorkingSetSize, KernelModeTime, UserModeTime, HandleCount
// (a Null value where /proc does not tell) to the properties of process `dir`; false when the
// process has ended (gone or a zombie).
bool addDetails(const char* dir, QVariantMap* properties);

bool exists(qint64 id);

// 0 with the real user's name (its digits when it has none) and the computer name; 8 with both
// empty when the process has gone.
int getOwner(qint64 id, QString* user, QString* domain);

// 0 and the new id; 9 not found, 2 not allowed to run, 21 an empty line or an open quote, 8 other.
int create(const QString& commandLine, qint64* id);

// SIGTERM, then SIGKILL after 2 s; 0 once ended, 2 when the signal is refused, 8 still running.
int terminate(qint64 id);

} // namespace kv::platform::processes
