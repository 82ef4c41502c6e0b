#include "common/Schema.h"

#include <QHash>

namespace kv::schema {

QStringList Table::columnNames() const {
    QStringList names;
    names.reserve(columns.size());
    for (const Column& c : columns)
        names << c.name;
    return names;
}

qsizetype Table::indexOf(const QString& column) const {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Table::createStatement() const {
    QStringList defs;
    for (const Column& c : columns)
        defs << (c.type == ColumnType::Boolean ? QStringLiteral("\"%1\" INTEGER").arg(c.name)
                                               : QStringLiteral("\"%1\" TEXT COLLATE NOCASE").arg(c.name));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (%2)").arg(name, defs.join(QStringLiteral(", ")));
}

namespace {

Table textTable(const QString& name, const QStringList& columns) {
    Table t{name, {}};
    for (const QString& c : columns)
        t.columns << Column{c, ColumnType::Text};
    return t;
}

Table makeAlert() {
    Table t = textTable(QStringLiteral("Alert"),
                        {"domains",   "server",     "Service",    "counter",     "Rule",      "PerfValue",
                         "Socket",    "Port",       "Share",      "Printer",     "Process",   "Program",
                         "Year",      "Month",      "Day",        "Date",        "Hour",      "Minute",
                         "modeALERT", "SystemControl", "ServerSMTP", "EmailSender", "EmailRcpt", "Subject",
                         "Status",    "SMTPControl", "Customer",  "Manager",     "Severity",  "Dashboard",
                         "Site"});
    t.columns << Column{QStringLiteral("SQL_Push"), ColumnType::Boolean};
    return t;
}

Table makeExport(ReportKind kind) {
    QStringList columns{"Date", "Time", "Customer", "Site", "Manager", "Severity", "Dashboard", "domain"};
    switch (kind) {
    case ReportKind::Service: columns << "server" << "Service" << "Status" << "mode" << "alarm"; break;
    case ReportKind::Perfmon: columns << "server" << "Perfmon" << "Value" << "mode" << "alarm"; break;
    case ReportKind::Process: columns << "server" << "Process" << "Status" << "mode" << "alarm"; break;
    case ReportKind::Winsock: columns << "Socket" << "Port" << "Status" << "mode" << "alarm"; break;
    case ReportKind::Share: columns << "server" << "Share" << "Status" << "mode" << "alarm"; break;
    case ReportKind::Printer: columns << "server" << "Printer" << "Status" << "mode" << "alarm"; break;
    case ReportKind::Action: columns << "server" << "Program" << "mode" << "alarm"; break;
    }
    return textTable(QStringLiteral("Export"), columns);
}

} // namespace

QList<ReportKind> reportKinds() {
    return {ReportKind::Service, ReportKind::Perfmon, ReportKind::Process, ReportKind::Winsock,
            ReportKind::Share,   ReportKind::Printer, ReportKind::Action};
}

QString kindWord(ReportKind kind) {
    switch (kind) {
    case ReportKind::Service: return QStringLiteral("Service");
    case ReportKind::Perfmon: return QStringLiteral("Perfmon");
    case ReportKind::Process: return QStringLiteral("Process");
    case ReportKind::Winsock: return QStringLiteral("Winsock");
    case ReportKind::Share: return QStringLiteral("ShareMS");
    case ReportKind::Printer: return QStringLiteral("Printer");
    case ReportKind::Action: return QStringLiteral("Action");
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<ReportKind> kindFromWord(const QString& word) {
    for (ReportKind k : reportKinds())
        if (kindWord(k).compare(word, Qt::CaseInsensitive) == 0)
            return k;
    return std::nullopt;
}

int fieldCount(ReportKind kind) { return kind == ReportKind::Action ? 12 : 13; }

Known reportDatabase(ReportKind kind) {
    switch (kind) {
    case ReportKind::Service: return Known::ReportServiceDb;
    case ReportKind::Perfmon: return Known::ReportPerfmonDb;
    case ReportKind::Process: return Known::ReportProcessDb;
    case ReportKind::Winsock: return Known::ReportWinsockDb;
    case ReportKind::Share: return Known::ReportShareDb;
    case ReportKind::Printer: return Known::ReportPrinterDb;
    case ReportKind::Action: return Known::ReportActionDb;
    }
    Q_UNREACHABLE();
    return Known::ReportServiceDb;
}

std::optional<Known> graphDatabase(ReportKind kind) {
    switch (kind) {
    case ReportKind::Service: return Known::GraphServiceDb;
    case ReportKind::Perfmon: return Known::GraphPerfmonDb;
    case ReportKind::Process: return Known::GraphProcessDb;
    case ReportKind::Winsock: return Known::GraphWinsockDb;
    case ReportKind::Share: return Known::GraphShareDb;
    case ReportKind::Printer: return Known::GraphPrinterDb;
    case ReportKind::Action: return std::nullopt;
    }
    return std::nullopt;
}

const Table& alertTable() {
    static const Table table = makeAlert();
    return table;
}

const Table& exportTable(ReportKind kind) {
    static const QHash<int, Table> tables = [] {
        QHash<int, Table> h;
        for (ReportKind k : reportKinds())
            h.insert(int(k), makeExport(k));
        return h;
    }();
    return tables.find(int(kind)).value();
}

QList<Database> allDatabases() {
    QList<Database> dbs{{Known::ScheduleDb, {alertTable()}}};
    for (ReportKind k : reportKinds())
        dbs << Database{reportDatabase(k), {exportTable(k)}};
    for (ReportKind k : reportKinds())
        if (const auto g = graphDatabase(k))
            dbs << Database{*g, {exportTable(k)}};
    return dbs;
}

} // namespace kv::schema
