#pragma once

// The database files the console knows, their tables and their columns in order. Every reader and
// writer takes names from here.

#include "common/AppFolder.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv::schema {

enum class ColumnType { Text, Boolean };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
};

struct Table {
    QString name;
    QList<Column> columns;

    QStringList columnNames() const;
    qsizetype indexOf(const QString& column) const;  // -1 when absent; ignores case
    QString createStatement() const;
};

struct Database {
    Known file;
    QList<Table> tables;
};

// The resource kinds of the engine's report lines.
enum class ReportKind { Service, Perfmon, Process, Winsock, Share, Printer, Action };

QList<ReportKind> reportKinds();
QString kindWord(ReportKind kind);  // the word in engine file names: "Service", ..., "ShareMS", "Action"
std::optional<ReportKind> kindFromWord(const QString& word);  // ignores case
int fieldCount(ReportKind kind);    // 13, or 12 for scheduled scripts
Known reportDatabase(ReportKind kind);
std::optional<Known> graphDatabase(ReportKind kind);  // none for scheduled scripts

const Table& alertTable();
const Table& exportTable(ReportKind kind);  // columns in field order

// Every database created at start, Schedule.mdb first.
QList<Database> allDatabases();

} // namespace kv::schema
