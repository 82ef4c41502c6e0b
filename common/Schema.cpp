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
    return QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (%2)")
        .arg(name, defs.join(QStringLiteral(", ")));
}

QStringList Table::quotedColumns() const {
    QStringList quoted;
    for (const Column& c : columns)
        quoted << QLatin1Char('"') + c.name + QLatin1Char('"');
    return quoted;
}

QStringList Table::quotedColumns(const QList<int>& order) const {
    QStringList quoted;
    for (int column : order)
        quoted << QLatin1Char('"') + columns.at(column).name + QLatin1Char('"');
    return quoted;
}

namespace {

QString insertInto(const QString& table, const QStringList& quoted) {
    const QStringList marks(quoted.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
        .arg(table, quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

} // namespace

QString Table::insertStatement() const {
    return insertInto(name, quotedColumns());
}

QString Table::insertStatement(const QList<int>& order) const {
    return insertInto(name, quotedColumns(order));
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
                        {"domains",   "server",        "Service",    "counter",     "Rule",      "PerfValue",
                         "Socket",    "Port",          "Share",      "Printer",     "Process",   "Program",
                         "Year",      "Month",         "Day",        "Date",        "Hour",      "Minute",
                         "modeALERT", "SystemControl", "ServerSMTP", "EmailSender", "EmailRcpt", "Subject",
                         "Status",    "SMTPControl",   "Customer",   "Manager",     "Severity",  "Dashboard",
                         "Site"});
    t.columns << Column{QStringLiteral("SQL_Push"), ColumnType::Boolean};
    return t;
}

Table makeExport(Kind kind) {
    QStringList columns{"Date", "Time", "Customer", "Site", "Manager", "Severity", "Dashboard", "domain"};
    switch (kind) {
    case Kind::Service:
        columns << "server"
                << "Service"
                << "Status"
                << "mode"
                << "alarm";
        break;
    case Kind::Perfmon:
        columns << "server"
                << "Perfmon"
                << "Value"
                << "mode"
                << "alarm";
        break;
    case Kind::Process:
        columns << "server"
                << "Process"
                << "Status"
                << "mode"
                << "alarm";
        break;
    case Kind::Socket:
        columns << "Socket"
                << "Port"
                << "Status"
                << "mode"
                << "alarm";
        break;
    case Kind::Share:
        columns << "server"
                << "Share"
                << "Status"
                << "mode"
                << "alarm";
        break;
    case Kind::Printer:
        columns << "server"
                << "Printer"
                << "Status"
                << "mode"
                << "alarm";
        break;
    case Kind::Action:
        columns << "server"
                << "Program"
                << "mode"
                << "alarm";
        break;
    }
    return textTable(QStringLiteral("Export"), columns);
}

} // namespace

int fieldCount(Kind kind) {
    return kind == Kind::Action ? 12 : 13;
}

const Table& alertTable() {
    static const Table table = makeAlert();
    return table;
}

const Table& exportTable(Kind kind) {
    static const QHash<int, Table> tables = [] {
        QHash<int, Table> h;
        for (Kind k : allKinds())
            h.insert(int(k), makeExport(k));
        return h;
    }();
    return tables.find(int(kind)).value();
}

QList<Database> allDatabases() {
    QList<Database> dbs{{Known::ScheduleDb, {alertTable()}}};
    // the order the files have always been created in
    const Kind order[] = {Kind::Service, Kind::Perfmon, Kind::Process, Kind::Socket,
                          Kind::Share,   Kind::Printer, Kind::Action};
    for (Kind k : order)
        dbs << Database{reportDatabase(k), {exportTable(k)}};
    for (Kind k : order)
        if (const auto g = graphDatabase(k))
            dbs << Database{*g, {exportTable(k)}};
    return dbs;
}

} // namespace kv::schema
