/*
 * Describes the six report windows as rows of data and supplies the fixed texts of their messages.
 * A caller finds a row by window name and reads from it the names, captions, chart slots and
 * status rules that set the window apart. Lookup and listing work on one static table that is
 * built on first use and not changed afterwards, so a row may be kept by pointer or reference for
 * the rest of the run. The text functions keep no state.
 */
#include "reports/GraphProfiles.h"

namespace kv {

namespace {

// One window a row; each names what sets it apart from the defaults of GraphProfile.
const QList<GraphProfile>& profiles() {
    // Fields left out take their default from GraphProfile, so an empty value has to be written as
    // {}: without it slot30 of ServiceGraph would be "0". Named fields must stand in the order
    // GraphProfile declares them, or the row does not compile. Counted words are shown from panel
    // 4 on, so the three words of ServiceGraph fill panels 4, 5 and 6 and need panels = 6, while
    // the two of ProcessGraph fit the default 5. Perfmongraph sets no titlePrefix and no
    // graphError, which gives it the key as chart title and the generic error box.
    static const QList<GraphProfile> table = {
        {
            .name = QStringLiteral("ServiceGraph"),
            .kind = Kind::Service,
            .caption = QStringLiteral(" Service Graph"),
            .titleName = QStringLiteral("Label8"),
            .title = QStringLiteral("Service Graph"),
            .typeLabelName = QStringLiteral("Label1"),
            .keyListName = QStringLiteral("List_Service"),
            .keyLabel = QStringLiteral("Service"),
            .serverLabel = QStringLiteral("Server "),
            .mask = QStringLiteral("*Service.log"),
            .graphMode = QStringLiteral("Service"),
            .defaultType = 3,
            .panels = 6,
            .titlePrefix = QStringLiteral("Service logs on "),
            .slot30 = {},
            .map = StatusMapKind::Service,
            .controlsPrefix = QStringLiteral("Total Control : "),
            .failedPrefix = QStringLiteral("Failed : "),
            .availabilityPrefix = QStringLiteral("Availability : "),
            .countedWords =
                QStringList{QStringLiteral("Running"), QStringLiteral("Paused"), QStringLiteral("Stopped")},
            .markers = 3,
            .graphError = QStringLiteral("Graph error in service..."),
            .graphErrorWarns = true,
            .printWord = QStringLiteral(" Kestrova Service report Graph "),
        },
        {
            .name = QStringLiteral("Perfmongraph"),
            .kind = Kind::Perfmon,
            .caption = QStringLiteral(" Perfmon Graph"),
            .titleName = QStringLiteral("Label10"),
            .title = QStringLiteral("Perfmon Graph"),
            .pictureName = QStringLiteral("ImagePanel"),
            .sourceLabel = QStringLiteral("Source:"),
            .typeLabelName = QStringLiteral("Label5"),
            .typeLabel = QStringLiteral("Display:"),
            .keyListName = QStringLiteral("List_Perfmon"),
            .keyLabel = QStringLiteral("Perfmon:"),
            .keyLabelName = QStringLiteral("Label3"),
            .hasServerList = false,
            .closeName = QStringLiteral("cmdOK"),
            .mask = QStringLiteral("*Perfmon.log"),
            .noEntry = QStringLiteral("Néant"),
            .openingTitle = QStringLiteral("Ouverture de la Base"),
            .generalLabel = QStringLiteral("Error:"),
            .defaultType = 5,
            .seriesName = QStringLiteral("Value"),
            .fontName = QStringLiteral("Verdana"),
            .valueCaption = QStringLiteral("Unit"),
            .gradient = QStringLiteral("1"),
            .slot30 = QStringLiteral("1"),
            .scaleTop = {},
            .slot36 = {},
            .map = StatusMapKind::Counter,
            .controlsPrefix = QStringLiteral("Controls: "),
            .failedPrefix = QStringLiteral("Failed: "),
            .availabilityPrefix = QStringLiteral("Availability: "),
            .countedWords = {},
            .markers = 0,
            .printWord = QStringLiteral(" Kestrova Performance counter report Graph "),
            .cleaningAborted = QStringLiteral(" Database cleaning aborted..."),
        },
        {
            .name = QStringLiteral("ProcessGraph"),
            .kind = Kind::Process,
            .caption = QStringLiteral(" Process Graph"),
            .titleName = QStringLiteral("Label8"),
            .title = QStringLiteral("Process Graph"),
            .frameName = QStringLiteral("xpFrame2"),
            .typeLabelName = QStringLiteral("Label2"),
            .keyListName = QStringLiteral("List_Process"),
            .keyLabel = QStringLiteral("Process"),
            .serverLabel = QStringLiteral("Server "),
            .mask = QStringLiteral("*Process.log"),
            .loadFailed = QStringLiteral(" No log file selected..."),
            .titlePrefix = QStringLiteral("Process logs on "),
            .map = StatusMapKind::Process,
            .outage = true,
            .markers = 3,
            .graphError = QStringLiteral("Graph error in Process"),
            .printWord = QStringLiteral(" Kestrova Process report Graph "),
        },
        {
            .name = QStringLiteral("WinsockGraph"),
            .kind = Kind::Socket,
            .caption = QStringLiteral(" Socket Graph"),
            .titleName = QStringLiteral("Label7"),
            .title = QStringLiteral("Socket Graph"),
            .keyListName = QStringLiteral("List_Port"),
            .keyLabel = QStringLiteral("Port number"),
            .mask = QStringLiteral("*Winsock.log"),
            .graphMode = QStringLiteral("Socket"),
            .titlePrefix = QStringLiteral("Socket logs on "),
            .map = StatusMapKind::Socket,
            .countedWords = QStringList{QStringLiteral("True"), QStringLiteral("False")},
            .graphError = QStringLiteral("Graph error in socket"),
            .printWord = QStringLiteral(" Kestrova Socket report Graph "),
            .printed = QStringLiteral("Printing on your default printer..."),
        },
        {
            .name = QStringLiteral("PrinterGraph"),
            .kind = Kind::Printer,
            .caption = QStringLiteral(" Printer Graph"),
            .titleName = QStringLiteral("Label7"),
            .title = QStringLiteral("Printer Graph"),
            .pictureName = QStringLiteral("ImagePanel"),
            .keyListName = QStringLiteral("List_Printer"),
            .keyLabel = QStringLiteral("Printer"),
            .mask = QStringLiteral("*Printer.log"),
            .titlePrefix = QStringLiteral("Printer logs on "),
            .slot31 = QStringLiteral("0"),
            .roundScale = QStringLiteral("0"),
            .map = StatusMapKind::Printer,
            .controlsPrefix = QStringLiteral("Controls: "),
            .failedPrefix = QStringLiteral("Failed: "),
            .availabilityPrefix = QStringLiteral("Availability: "),
            .graphError = QStringLiteral("Graph error in Printer"),
            .printWord = QStringLiteral(" Kestrova Printer report Graph "),
        },
        {
            .name = QStringLiteral("ShareGraph"),
            .kind = Kind::Share,
            .caption = QStringLiteral(" Share Graph"),
            .titleName = QStringLiteral("Label7"),
            .title = QStringLiteral("Share Graph"),
            .pictureName = QStringLiteral("Image2"),
            .keyListName = QStringLiteral("List_Share"),
            .keyLabel = QStringLiteral("Share"),
            .serverLabel = QStringLiteral("Server "),
            .mask = QStringLiteral("*ShareMS.log"),
            .graphMode = QStringLiteral("Share"),
            .titlePrefix = QStringLiteral("Share logs on "),
            .gradient = QStringLiteral("1"),
            .map = StatusMapKind::Share,
            .graphError = QStringLiteral("Graph error in Share"),
            .printWord = QStringLiteral(" Kestrova Share report Graph "),
        },
    };
    // Const and static, the rows keep their addresses until the program ends, and find() relies on
    // that.
    return table;
}

} // namespace

// The rows stand in an order of their own: ServiceGraph is 0 here but link 1 in Console::links(),
// so match the two tables by name and not by index.
const QList<GraphProfile>& GraphProfiles::all() {
    return profiles();
}

// Returns the address of the first row whose name is equal, case included: "Perfmongraph" is
// found, "PerfmonGraph" gives nullptr. The caller has to test for nullptr and must not delete the
// result. A second row with the same name would not be reached.
const GraphProfile* GraphProfiles::find(const QString& name) {
    for (const GraphProfile& p : all())
        if (p.name == name)
            return &p;
    return nullptr;
}

// The position carries the meaning: defaultType in the profiles is an index into this list.
// ServiceGraph with 3 starts on " 3D Bar Vertical piled up" (kind 4), the default 4 is " Points"
// (kind 5) and the 5 of Perfmongraph is " Curves" (kind 6). A new entry anywhere but at the end
// shifts the kinds after it, and with them these choices.
QStringList GraphProfiles::chartKinds() {
    return {QStringLiteral(" 2D Bar Vertical"),
            QStringLiteral(" 3D Bar Vertical"),
            QStringLiteral(" 2D Bar Vertical piled up"),
            QStringLiteral(" 3D Bar Vertical piled up"),
            QStringLiteral(" Points"),
            QStringLiteral(" Curves"),
            QStringLiteral(" Lines"),
            QStringLiteral(" Curves and lines"),
            QStringLiteral(" Sectors")};
}

QString GraphProfiles::databaseError() {
    return QStringLiteral("Database field error, missing data or corrupted database");
}
// Despite the name, the words tell of a file that cannot be loaded; the text about an aborted
// operation is aborted().
QString GraphProfiles::cancelled() {
    return QStringLiteral("File can not be loaded!");
}
QString GraphProfiles::aborted() {
    return QStringLiteral("Operation aborted");
}
// Not to be confused with the noEntry field of GraphProfile, which is the single entry of an empty
// list, "None" or "Néant", and differs between windows.
QString GraphProfiles::noEntry() {
    return QStringLiteral(" No entry !");
}
QString GraphProfiles::noSelection() {
    return QStringLiteral("No selection...");
}
QString GraphProfiles::loading() {
    return QStringLiteral("Loading...");
}
QString GraphProfiles::loaded() {
    return QStringLiteral("Loaded...");
}
QString GraphProfiles::closing() {
    return QStringLiteral("Report window is closing...");
}
// The blanks at both ends belong to the text, here and in nothingToSave().
QString GraphProfiles::nothingToPrint() {
    return QStringLiteral(" Nothing to print, the graph is empty... ");
}
QString GraphProfiles::nothingToSave() {
    return QStringLiteral(" Nothing to save, the graph is empty... ");
}
QString GraphProfiles::savedInCaptures() {
    return QStringLiteral(" Loaded in Captures folder");
}
// Console::Form_Load writes the same words as a literal of its own, so a change here does not
// reach the hub.
QString GraphProfiles::selectAction() {
    return QStringLiteral("Select action ");
}

// Six entries joined by five CR LF pairs give six lines; the empty third entry is the blank line
// between the reason and the instructions. The text names the [retry] and [Cancel] buttons of the
// box, so the wording and the buttons have to change together.
QString GraphProfiles::alreadyOpened() {
    return QStringList{QStringLiteral("Database is already opened "),
                       QStringLiteral("by a other Kestrova manager"),
                       QString(),
                       QStringLiteral("Close this manager and click on"),
                       QStringLiteral("[retry] to obtain the requested report"),
                       QStringLiteral("or [Cancel] to abort operation")}
        .join(QStringLiteral("\r\n"));
}

} // namespace kv
