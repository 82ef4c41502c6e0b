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

// The defaults are what most windows say; each window's row in GraphProfiles.cpp names the rest.
struct GraphProfile {
    QString name{}; // object name and registry key
    Kind kind = Kind::Service;
    QString caption{};                              // window title, blanks included
    QString titleName{};                            // object name of the header title
    QString title{};                                // header title text
    QString pictureName = QStringLiteral("Image1"); // object name of the header picture
    QString frameName = QStringLiteral("xpFrame1"); // frame of the choice rows
    QString sourceLabel = QStringLiteral("Source"); // caption of the file field
    QString typeLabelName = QStringLiteral("Label8");
    QString typeLabel = QStringLiteral("Display"); // "Display" / "Display:"
    QString keyListName{};                         // List_Service, List_Process, ...
    QString keyLabel{}; // caption of the key list's label "Label9" (Label3 for counters)
    QString keyLabelName = QStringLiteral("Label9");
    bool hasServerList = true;                      // the counter window has none
    QString serverLabel = QStringLiteral("Server"); // "Server " / "Server"
    QString closeName = QStringLiteral("com_quit"); // com_quit / cmdOK
    QString mask{};                                 // file name mask of the file choice
    QString loadFailed =
        QStringLiteral(" No log file selected... "); // the box of an import that cannot read its file
    QString graphMode{};                      // written into the main window's GraphMode at load; empty: none
    QString noEntry = QStringLiteral("None"); // the single entry of an empty list: "None" / "Néant"
    QString openingTitle = QStringLiteral("Opening database"); // title of the opening boxes
    QString generalLabel = QStringLiteral("Workarround :");    // the last line of the generic error box
    int defaultType = 4;                                       // List_Type index chosen at load
    int panels = 5;
    // Chart request.
    QString seriesName = QStringLiteral("Status"); // "Status" / "Value"
    QString titlePrefix{}; // "Service logs on " followed by the server; empty: the key itself
    QString fontName = QStringLiteral("Tahoma");
    QString valueCaption{};                 // slot 6
    QString gradient = QStringLiteral("5"); // slot 19
    QString slot30 = QStringLiteral("0");
    QString slot31 = QStringLiteral("1");
    QString roundScale = QStringLiteral("1"); // slot 32
    QString scaleTop = QStringLiteral("100"); // slot 35
    QString slot36 = QStringLiteral("1000");
    StatusMapKind map = StatusMapKind::Process;
    // Status bar texts after a drawing.
    QString controlsPrefix = QStringLiteral("Total Controls : ");     // panel 1
    QString failedPrefix = QStringLiteral("Failed   : ");             // panel 2
    QString availabilityPrefix = QStringLiteral("Availability   : "); // panel 3
    QStringList countedWords = QStringList{
        QStringLiteral("Running"),
        QStringLiteral("Stopped")}; // counted statuses, shown from panel 4 on as "<word>: <count>"
    bool outage = false;            // the process window's Label1 "Outage : O %"
    // the marker squares left of the chart: 3 Shape1 green, Shape3 yellow, Shape2 red; 2 without
    // Shape3; 0 none
    int markers = 2;
    // Failures and messages.
    QString graphError{};         // a failed redraw's message (OK, no icon); empty: the generic error box
    bool graphErrorWarns = false; // that message with the exclamation icon
    QString printWord{};          // " Kestrova Service report Graph "
    QString printed =
        QStringLiteral("Printing on your default Printer..."); // "Printing on your default Printer..."
    QString cleaningAborted =
        QStringLiteral(" Database cleanning aborted..."); // the box of an emptying at close that fails
};

} // namespace kv
