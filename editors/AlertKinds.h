#pragma once

// The alarm modes and resource kinds an alert row is made for, and the words the row stores for them.

#include <QString>

namespace kv {

enum class AlertFamily { Mail, Script, Log };

// Action is the scheduled script: a script family row with no monitored resource.
enum class AlertKind { Service, Perfmon, Socket, Share, Printer, Process, Action };

QString modeWord(AlertFamily family);      // modeALERT: "SMTP", "SCRIPT", "LOG"
QString systemControlWord(AlertKind kind); // SystemControl: "SystemService", ... "SystemAction"
QString logWord(AlertKind kind);           // EmailRcpt of a log row: "ServiceLog", ...; "" for Action

} // namespace kv
