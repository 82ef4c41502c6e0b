#pragma once

// One report window: its window name, its kind and the texts and rules that set it apart from the
// five others. Every report window is the one graph window class driven by one of these.

#include "common/Kinds.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kv {

// How a window turns the value column of a row into a charted value.
enum class StatusMapKind {
    Service, // Running 100, Paused 50, Stopped 0, failure words 9999, else a number
    Process, // Running 100, Stopped 0, failure words 9999, else a number
    Socket,  // the process map with True and False
    Printer, // " " 50, failure words and Idle 9999, Running 100, Stopped 0, else a number
    Share,   // " " 50, Running 100, Stopped 0, anything else 9999
    Counter, // Unknown and NotChecked 9999, else a number
};

struct GraphProfile {
    QString name; // object name and registry key
    Kind kind = Kind::Service;
    QString caption;     // window title, blanks included
    QString titleName;   // object name of the header title
    QString title;       // header title text
    QString pictureName; // object name of the header picture
    QString frameName;   // frame of the choice rows
    QString sourceLabel; // caption of the file field
    QString typeLabelName;
    QString typeLabel;   // "Display" / "Display:"
    QString keyListName; // List_Service, List_Process, ...
    QString keyLabel;    // caption of the key list's label "Label9" (Label3 for counters)
    QString keyLabelName;
    bool hasServerList = true; // the counter window has none
    QString serverLabel;       // "Server " / "Server"
    QString closeName;         // com_quit / cmdOK
    QString mask;              // file name mask of the file choice
    QString loadFailed;        // the box of an import that cannot read its file
    QString graphMode;         // written into the main window's GraphMode at load; empty: none
    QString noEntry;           // the single entry of an empty list: "None" / "Néant"
    QString openingTitle;      // title of the opening boxes
    QString generalLabel;      // the last line of the generic error box
    int defaultType = 4;       // List_Type index chosen at load
    int panels = 5;
    // Chart request.
    QString seriesName;  // "Status" / "Value"
    QString titlePrefix; // "Service logs on " followed by the server; empty: the key itself
    QString fontName;
    QString valueCaption; // slot 6
    QString gradient;     // slot 19
    QString slot30;
    QString slot31;
    QString roundScale; // slot 32
    QString scaleTop;   // slot 35
    QString slot36;
    StatusMapKind map = StatusMapKind::Process;
    // Status bar texts after a drawing.
    QString controlsPrefix;     // panel 1
    QString failedPrefix;       // panel 2
    QString availabilityPrefix; // panel 3
    QStringList countedWords;   // counted statuses, shown from panel 4 on as "<word>: <count>"
    bool outage = false;        // the process window's Label1 "Outage : O %"
    // the marker squares left of the chart: 3 Shape1 green, Shape3 yellow, Shape2 red; 2 without
    // Shape3; 0 none
    int markers = 2;
    // Failures and messages.
    QString graphError;      // a failed redraw's message (OK, no icon); empty: the generic error box
    bool graphErrorWarns = false; // that message with the exclamation icon
    QString printWord;       // " Kestrova Service report Graph "
    QString printed;         // "Printing on your default Printer..."
    QString cleaningAborted; // the box of an emptying at close that fails
};

} // namespace kv
