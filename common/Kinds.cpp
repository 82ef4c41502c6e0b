#include "common/Kinds.h"

namespace kv {

namespace {

struct KindWords {
    Kind kind;
    const char* systemControl;
    const char* engine;
    const char* log;
    Known report;
    std::optional<Known> graph;
};

const KindWords kWords[] = {
    {Kind::Service, "SystemService", "Service", "ServiceLog", Known::ReportServiceDb, Known::GraphServiceDb},
    {Kind::Perfmon, "PerfCounter", "Perfmon", "PerfmonLog", Known::ReportPerfmonDb, Known::GraphPerfmonDb},
    {Kind::Socket, "SystemWinsock", "Winsock", "SocketLog", Known::ReportWinsockDb, Known::GraphWinsockDb},
    {Kind::Share, "SystemShare", "ShareMS", "ShareLog", Known::ReportShareDb, Known::GraphShareDb},
    {Kind::Printer, "SystemPrinter", "Printer", "PrinterLog", Known::ReportPrinterDb, Known::GraphPrinterDb},
    {Kind::Process, "SystemProcess", "Process", "ProcessLog", Known::ReportProcessDb, Known::GraphProcessDb},
    {Kind::Action, "SystemAction", "Action", "", Known::ReportActionDb, std::nullopt},
};

const KindWords& words(Kind kind) {
    return kWords[int(kind)];
}

} // namespace

QList<Kind> allKinds() {
    QList<Kind> kinds;
    for (const KindWords& w : kWords)
        kinds << w.kind;
    return kinds;
}

QString systemControlWord(Kind kind) {
    return QLatin1String(words(kind).systemControl);
}

QString engineWord(Kind kind) {
    return QLatin1String(words(kind).engine);
}

std::optional<Kind> kindFromEngineWord(const QString& word) {
    for (const KindWords& w : kWords)
        if (word.compare(QLatin1String(w.engine), Qt::CaseInsensitive) == 0)
            return w.kind;
    return std::nullopt;
}

QString logWord(Kind kind) {
    return QLatin1String(words(kind).log);
}

Known reportDatabase(Kind kind) {
    return words(kind).report;
}

std::optional<Known> graphDatabase(Kind kind) {
    return words(kind).graph;
}

QString modeWord(AlertFamily family) {
    switch (family) {
    case AlertFamily::Mail:
        return QStringLiteral("SMTP");
    case AlertFamily::Script:
        return QStringLiteral("SCRIPT");
    case AlertFamily::Log:
        return QStringLiteral("LOG");
    }
    return {};
}

QStringList statusCaptions(Kind kind) {
    switch (kind) {
    case Kind::Perfmon:
    case Kind::Action:
        return {};
    case Kind::Service:
        return {QStringLiteral("Stopped"), QStringLiteral("Running"), QStringLiteral("Paused")};
    default:
        return {QStringLiteral("Stopped"), QStringLiteral("Running")};
    }
}

QStringList statusWords(Kind kind) {
    // The port editors show "Stopped" / "Running" but the engine reads a port as False / True.
    if (kind == Kind::Socket)
        return {QStringLiteral("False"), QStringLiteral("True")};
    return statusCaptions(kind);
}

QStringList severityWords() {
    return {QStringLiteral("None"), QStringLiteral("Low"), QStringLiteral("Warning"),
            QStringLiteral("Critical")};
}

} // namespace kv
