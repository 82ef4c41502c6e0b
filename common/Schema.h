#pragma once

// The database files the console knows, their tables and their columns in order. Every reader and
// writer takes names from here.

#include "common/AppFolder.h"
#include "common/Kinds.h"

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
    qsizetype indexOf(const QString& column) const; // -1 when absent; ignores case
    QString createStatement() const;

    // The column names in double quotes, all in table order or those at `order`'s indexes.
    QStringList quotedColumns() const;
    QStringList quotedColumns(const QList<int>& order) const;
    // INSERT INTO "table" ("a", "b") VALUES (?, ?): every column in table order, or those of `order`;
    // the values are always bound.
    QString insertStatement() const;
    QString insertStatement(const QList<int>& order) const;
};

struct Database {
    Known file;
    QList<Table> tables;
};

int fieldCount(Kind kind); // fields of an engine report line: 13, or 12 for scheduled scripts

const Table& alertTable();
const Table& exportTable(Kind kind); // columns in field order

// Every database created at start, Schedule.mdb first.
QList<Database> allDatabases();

} // namespace kv::schema
