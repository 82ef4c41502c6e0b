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

// The rows of the pair a report window draws first after an import (the lowest key and, with hosts,
// the lowest host, as GraphStore::ordered() lists them), gathered as the rows are stored, so the table
// need not be read again for them. A key or host is the lowest from its first row on, so once it is,
// every one of its rows is seen.
class FirstPairRows final {
public:
    explicit FirstPairRows(bool withHosts)
        : m_withHosts(withHosts) {}
    // One stored row: its key, host (unless without hosts), time and value, as stored.
    void add(QByteArrayView key, QByteArrayView host, QByteArrayView time, QByteArrayView value);
    // What GraphStore::rows() reads for `key` (on `host`) when that is the pair gathered and, of the
    // `keys` and `hosts` stored, none differs from it only in the case of its letters (the columns
    // would match those too); else nothing, and the table is the road.
    std::optional<QList<GraphRow>> take(const QString& key, const std::optional<QString>& host,
                                        const QSet<QByteArray>& keys, const QSet<QByteArray>& hosts);

private:
    bool m_withHosts;
    bool m_seen = false;
    QByteArray m_key, m_host;
    QList<GraphRow> m_rows;
};

class GraphStore final {
public:
    explicit GraphStore(Kind kind);

    QString keyColumn() const;   // Service, Perfmon, Process, Port, Share, Printer
    QString hostColumn() const;  // server; Socket for ports
    QString valueColumn() const; // Status; Value for counters
    // Their places among the table's columns (ReportParser::Column()), and the time's.
    static constexpr int TimeIndex = 1, HostIndex = 8, KeyIndex = 9, ValueIndex = 10;

    // The distinct keys and (when `hosts` is given) hosts in one pass over the table: values that
    // differ only in the case of ASCII letters are one, as the columns compare them; ascending.
    bool lists(const QSqlDatabase& db, QStringList* keys, QStringList* hosts, QSqlError* error) const;
    // Distinct values as lists() gives them, from values gathered elsewhere (the rows of an import).
    static QStringList ordered(const QSet<QByteArray>& values);
    // The order of ordered(): ASCII letters folded as the columns compare them, then the bytes.
    static bool listedBefore(QByteArrayView a, QByteArrayView b);
    // Equal as the columns compare them: only the case of ASCII letters may differ.
    static bool sameFolded(QByteArrayView a, QByteArrayView b);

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
