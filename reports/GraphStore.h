#pragma once

// The queries of a report window on its graph database: the keys and hosts found, the rows of one
// key on one host in file order, and the emptying. Every statement is prepared, its texts bound and
// read to its end, so nothing stays open between two events.

#include "common/Kinds.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

namespace kv {

struct GraphRow {
    QString time;
    QString value;
};

class GraphStore final {
public:
    explicit GraphStore(Kind kind);

    QString keyColumn() const;   // Service, Perfmon, Process, Port, Share, Printer
    QString hostColumn() const;  // server; Socket for ports
    QString valueColumn() const; // Status; Value for counters

    // The distinct keys and (when `hosts` is given) hosts in one pass over the table: values that
    // differ only in the case of ASCII letters are one, as the columns compare them; ascending.
    bool lists(const QSqlDatabase& db, QStringList* keys, QStringList* hosts, QSqlError* error) const;
    // Distinct values as lists() gives them, from values gathered elsewhere (the rows of an import).
    static QStringList ordered(const QSet<QByteArray>& values);

    // The rows whose key (and host, when given) is the text given, in the order they were stored.
    // `db` may belong to any thread; a raised `stop` interrupts the read within milliseconds.
    bool rows(const QSqlDatabase& db, const QString& key, const std::optional<QString>& host,
              QList<GraphRow>* rows, QSqlError* error, const std::atomic_bool* stop = nullptr) const;
    // The first read of a window: whether the table can be read at all.
    bool probe(const QSqlDatabase& db, QSqlError* error) const;
    // One DELETE of every row.
    bool empty(const QSqlDatabase& db, QSqlError* error) const;

    // SQLITE_BUSY: another connection holds the file.
    static bool isBusy(const QSqlError& error);

private:
    Kind m_kind;
};

} // namespace kv
