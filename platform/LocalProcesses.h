#pragma once

// Win32_Process of this machine from /proc: the properties beyond name and id, the owner, starting a
// program from a typed line (an argument list, never a shell) and ending one with a signal.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kv::platform::processes {

// The fields of /proc/<id>/stat that the listing uses; ok false when the text is not such a line.
struct Stat {
    bool ok = false;
    char state = '?';
    qint64 utime = 0; // clock ticks
    qint64 stime = 0;
    qint64 starttime = 0; // clock ticks after boot
};
Stat parseStat(const QByteArray& text);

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
