#include "reports/GraphProfiles.h"

namespace kv {

namespace {

GraphProfile base() {
    GraphProfile p;
    p.pictureName = QStringLiteral("Image1");
    p.frameName = QStringLiteral("xpFrame1");
    p.sourceLabel = QStringLiteral("Source");
    p.typeLabelName = QStringLiteral("Label8");
    p.typeLabel = QStringLiteral("Display");
    p.keyLabelName = QStringLiteral("Label9");
    p.serverLabel = QStringLiteral("Server");
    p.closeName = QStringLiteral("com_quit");
    p.loadFailed = QStringLiteral(" No log file selected... ");
    p.noEntry = QStringLiteral("None");
    p.openingTitle = QStringLiteral("Opening database");
    p.generalLabel = QStringLiteral("Workarround :");
    p.seriesName = QStringLiteral("Status");
    p.fontName = QStringLiteral("Tahoma");
    p.gradient = QStringLiteral("5");
    p.slot31 = QStringLiteral("1");
    p.roundScale = QStringLiteral("1");
    p.scaleTop = QStringLiteral("100");
    p.slot36 = QStringLiteral("1000");
    p.controlsPrefix = QStringLiteral("Total Controls : ");
    p.failedPrefix = QStringLiteral("Failed   : ");
    p.availabilityPrefix = QStringLiteral("Availability   : ");
    p.countedWords = QStringList{QStringLiteral("Running"), QStringLiteral("Stopped")};
    p.printed = QStringLiteral("Printing on your default Printer...");
    p.cleaningAborted = QStringLiteral(" Database cleanning aborted...");
    p.slot30 = QStringLiteral("0");
    return p;
}

QList<GraphProfile> makeAll() {
    QList<GraphProfile> all;

    GraphProfile s = base();
    s.name = QStringLiteral("ServiceGraph");
    s.kind = Kind::Service;
    s.caption = QStringLiteral(" Service Graph");
    s.titleName = QStringLiteral("Label8");
    s.title = QStringLiteral("Service Graph");
    s.typeLabelName = QStringLiteral("Label1");
    s.keyListName = QStringLiteral("List_Service");
    s.keyLabel = QStringLiteral("Service");
    s.serverLabel = QStringLiteral("Server ");
    s.mask = QStringLiteral("*Service.log");
    s.graphMode = QStringLiteral("Service");
    s.defaultType = 3;
    s.panels = 6;
    s.titlePrefix = QStringLiteral("Service logs on ");
    s.slot30.clear();
    s.map = StatusMapKind::Service;
    s.controlsPrefix = QStringLiteral("Total Control : ");
    s.failedPrefix = QStringLiteral("Failed : ");
    s.availabilityPrefix = QStringLiteral("Availability : ");
    s.countedWords =
        QStringList{QStringLiteral("Running"), QStringLiteral("Paused"), QStringLiteral("Stopped")};
    s.graphError = QStringLiteral("Graph error in service...");
    s.graphErrorWarns = true;
    s.markers = 3;
    s.printWord = QStringLiteral(" Kestrova Service report Graph ");
    all << s;

    GraphProfile c = base();
    c.name = QStringLiteral("Perfmongraph");
    c.kind = Kind::Perfmon;
    c.markers = 0;
    c.caption = QStringLiteral(" Perfmon Graph");
    c.titleName = QStringLiteral("Label10");
    c.title = QStringLiteral("Perfmon Graph");
    c.pictureName = QStringLiteral("ImagePanel");
    c.sourceLabel = QStringLiteral("Source:");
    c.typeLabelName = QStringLiteral("Label5");
    c.typeLabel = QStringLiteral("Display:");
    c.keyListName = QStringLiteral("List_Perfmon");
    c.keyLabelName = QStringLiteral("Label3");
    c.keyLabel = QStringLiteral("Perfmon:");
    c.hasServerList = false;
    c.closeName = QStringLiteral("cmdOK");
    c.mask = QStringLiteral("*Perfmon.log");
    c.noEntry = QStringLiteral("Néant");
    c.openingTitle = QStringLiteral("Ouverture de la Base");
    c.generalLabel = QStringLiteral("Error:");
    c.defaultType = 5;
    c.seriesName = QStringLiteral("Value");
    c.fontName = QStringLiteral("Verdana");
    c.valueCaption = QStringLiteral("Unit");
    c.gradient = QStringLiteral("1");
    c.slot30 = QStringLiteral("1");
    c.cleaningAborted = QStringLiteral(" Database cleaning aborted...");
    c.scaleTop.clear();
    c.slot36.clear();
    c.map = StatusMapKind::Counter;
    c.controlsPrefix = QStringLiteral("Controls: ");
    c.failedPrefix = QStringLiteral("Failed: ");
    c.availabilityPrefix = QStringLiteral("Availability: ");
    c.countedWords.clear();
    c.printWord = QStringLiteral(" Kestrova Performance counter report Graph ");
    all << c;

    GraphProfile p = base();
    p.name = QStringLiteral("ProcessGraph");
    p.kind = Kind::Process;
    p.caption = QStringLiteral(" Process Graph");
    p.titleName = QStringLiteral("Label8");
    p.title = QStringLiteral("Process Graph");
    p.frameName = QStringLiteral("xpFrame2");
    p.typeLabelName = QStringLiteral("Label2");
    p.keyListName = QStringLiteral("List_Process");
    p.keyLabel = QStringLiteral("Process");
    p.serverLabel = QStringLiteral("Server ");
    p.mask = QStringLiteral("*Process.log");
    p.loadFailed = QStringLiteral(" No log file selected...");
    p.titlePrefix = QStringLiteral("Process logs on ");
    p.map = StatusMapKind::Process;
    p.outage = true;
    p.graphError = QStringLiteral("Graph error in Process");
    p.markers = 3;
    p.printWord = QStringLiteral(" Kestrova Process report Graph ");
    all << p;

    GraphProfile w = base();
    w.name = QStringLiteral("WinsockGraph");
    w.kind = Kind::Socket;
    w.caption = QStringLiteral(" Socket Graph");
    w.titleName = QStringLiteral("Label7");
    w.title = QStringLiteral("Socket Graph");
    w.keyListName = QStringLiteral("List_Port");
    w.keyLabel = QStringLiteral("Port number");
    w.mask = QStringLiteral("*Winsock.log");
    w.graphMode = QStringLiteral("Socket");
    w.titlePrefix = QStringLiteral("Socket logs on ");
    w.map = StatusMapKind::Socket;
    w.countedWords = QStringList{QStringLiteral("True"), QStringLiteral("False")};
    w.graphError = QStringLiteral("Graph error in socket");
    w.printWord = QStringLiteral(" Kestrova Socket report Graph ");
    w.printed = QStringLiteral("Printing on your default printer...");
    all << w;

    GraphProfile r = base();
    r.name = QStringLiteral("PrinterGraph");
    r.kind = Kind::Printer;
    r.caption = QStringLiteral(" Printer Graph");
    r.titleName = QStringLiteral("Label7");
    r.title = QStringLiteral("Printer Graph");
    r.pictureName = QStringLiteral("ImagePanel");
    r.keyListName = QStringLiteral("List_Printer");
    r.keyLabel = QStringLiteral("Printer");
    r.mask = QStringLiteral("*Printer.log");
    r.titlePrefix = QStringLiteral("Printer logs on ");
    r.slot31 = QStringLiteral("0");
    r.roundScale = QStringLiteral("0");
    r.map = StatusMapKind::Printer;
    r.controlsPrefix = QStringLiteral("Controls: ");
    r.failedPrefix = QStringLiteral("Failed: ");
    r.availabilityPrefix = QStringLiteral("Availability: ");
    r.graphError = QStringLiteral("Graph error in Printer");
    r.printWord = QStringLiteral(" Kestrova Printer report Graph ");
    all << r;

    GraphProfile h = base();
    h.name = QStringLiteral("ShareGraph");
    h.kind = Kind::Share;
    h.caption = QStringLiteral(" Share Graph");
    h.titleName = QStringLiteral("Label7");
    h.title = QStringLiteral("Share Graph");
    h.pictureName = QStringLiteral("Image2");
    h.keyListName = QStringLiteral("List_Share");
    h.keyLabel = QStringLiteral("Share");
    h.serverLabel = QStringLiteral("Server ");
    h.mask = QStringLiteral("*ShareMS.log");
    h.graphMode = QStringLiteral("Share");
    h.titlePrefix = QStringLiteral("Share logs on ");
    h.gradient = QStringLiteral("1");
    h.map = StatusMapKind::Share;
    h.graphError = QStringLiteral("Graph error in Share");
    h.printWord = QStringLiteral(" Kestrova Share report Graph ");
    all << h;

    return all;
}

} // namespace

const QList<GraphProfile>& GraphProfiles::all() {
    static const QList<GraphProfile> table = makeAll();
    return table;
}

const GraphProfile* GraphProfiles::find(const QString& name) {
    for (const GraphProfile& p : all())
        if (p.name == name)
            return &p;
    return nullptr;
}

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
QString GraphProfiles::cancelled() {
    return QStringLiteral("File can not be loaded!");
}
QString GraphProfiles::aborted() {
    return QStringLiteral("Operation aborted");
}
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
QString GraphProfiles::nothingToPrint() {
    return QStringLiteral(" Nothing to print, the graph is empty... ");
}
QString GraphProfiles::nothingToSave() {
    return QStringLiteral(" Nothing to save, the graph is empty... ");
}
QString GraphProfiles::savedInCaptures() {
    return QStringLiteral(" Loaded in Captures folder");
}
QString GraphProfiles::selectAction() {
    return QStringLiteral("Select action ");
}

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
