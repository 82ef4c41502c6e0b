#pragma once

// The words of the printer listing (the list and the log spell some of them differently), the
// target of a printer command and the command line of the printer user interface.

#include <QString>
#include <QVariant>

namespace kv::PrinterWords {

QString ErrorStateText(const QVariant& detectedErrorState);
QString PrinterStateText(const QVariant& printerStatus);

struct Words {
    QString list;
    QString log;
};
Words StatusText(const QVariant& status);
Words ServerNameText(const QVariant& serverName);

// A row naming "\\server\printer" is its own target; else "\\" server "\" row.
QString PrinterTarget(const QString& rowText, const QString& server);
// Whether the target was the row's own text (the pause word is then lower-case).
bool isOwnTarget(const QString& rowText);

// "rundll32 printui.dll,PrintUIEntry <switches> /n"<target>"" and " status <word>" when given.
QString CommandLine(const QString& switches, const QString& target, const QString& stateWord = {});

} // namespace kv::PrinterWords
