#pragma once

// The six alarm-mode choosers, one row each: what differs between them is only data.

#include <QList>
#include <QString>

namespace kv {

struct ChooserRow {
    QString name;         // "SelectServicesAlerts"
    QString caption;      // window caption
    QString header;       // header title
    QString editors[3];   // opened by links 0 (mail), 1 (log), 2 (script)
    QString closeName;    // "CmdReturn", or "Close" for the socket chooser
    bool counter = false; // five carrier fields instead of three
};

namespace ChooserRows {
const QList<ChooserRow>& all();
const ChooserRow* find(const QString& name);
} // namespace ChooserRows

} // namespace kv
