#pragma once

// The seven resource kinds of the console and every word that names one: in an Alert row, in the
// engine's file names and report lines, in the log rows and in the databases. Each word is written
// here once; the editors, the importers, the schema and the catalogue read them from here.

#include "common/AppFolder.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

// Action is the scheduled script: a script row with no monitored resource.
enum class Kind { Service, Perfmon, Socket, Share, Printer, Process, Action };

// In the order of the enum.
QList<Kind> allKinds();

QString systemControlWord(Kind kind); // SystemControl: "SystemService", "PerfCounter", ... "SystemAction"
QString engineWord(Kind kind);        // engine file names: "Service", "Perfmon", "Winsock", "ShareMS", ...
std::optional<Kind> kindFromEngineWord(const QString& word); // ignores case
QString logWord(Kind kind); // EmailRcpt of a log row: "ServiceLog", ...; "" for Action
Known reportDatabase(Kind kind);
std::optional<Known> graphDatabase(Kind kind); // none for scheduled scripts

// The alarm modes of an alert row.
enum class AlertFamily { Mail, Script, Log };

QString modeWord(AlertFamily family); // modeALERT: "SMTP", "SCRIPT", "LOG"

// The statuses an alert of the kind waits for, as the windows show them ("Stopped", "Running" and,
// for a service, "Paused"), and as the row stores them (a port's are "False", "True"). Empty for a
// counter and a scheduled script, which have no status.
QStringList statusCaptions(Kind kind);
QStringList statusWords(Kind kind);

// The severities an alert may carry, mildest first.
QStringList severityWords();

} // namespace kv
