#pragma once

// The table of report windows: one row per window, all built by the one graph window class.

#include "reports/GraphProfile.h"

#include <QList>

namespace kv {

class GraphProfiles final {
public:
    // ServiceGraph, Perfmongraph, ProcessGraph, WinsockGraph, PrinterGraph, ShareGraph.
    static const QList<GraphProfile>& all();
    static const GraphProfile* find(const QString& name);

    // The nine chart kinds of List_Type; the kind is the index plus 1.
    static QStringList chartKinds();

    static QString databaseError();   // "Database field error, missing data or corrupted database"
    static QString cancelled();       // "File can not be loaded!"
    static QString aborted();         // "Operation aborted"
    static QString noEntry();         // " No entry !"
    static QString noSelection();     // "No selection..."
    static QString loading();         // "Loading..."
    static QString loaded();          // "Loaded..."
    static QString closing();         // "Report window is closing..."
    static QString nothingToPrint();  // " Nothing to print, the graph is empty... "
    static QString nothingToSave();   // " Nothing to save, the graph is empty... "
    static QString savedInCaptures(); // " Loaded in Captures folder"
    static QString alreadyOpened();   // the Retry / Cancel box, its lines joined by CR LF
    static QString selectAction();    // the bottom panel's tooltip "Select action "
};

} // namespace kv
