#pragma once

// A snapshot of Alert rows, browsed one at a time. The snapshot holds the rowids only, read to the end
// when it is taken, so no statement stays open between events and other windows can save meanwhile;
// the row on show is read when it comes on show, and a delete is made against the values shown. The
// snapshot does not follow later saves until it is taken again.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace kv {

class AlertCursor final {
public:
    // Which rows the snapshot holds: every row, or those whose `column` equals `value` (compared as
    // the table's columns compare, without regard to case).
    struct Filter {
        QString column; // empty: every row
        QString value;
    };

    enum class DeleteOutcome {
        Deleted,  // exactly the row on show is gone from the table
        NotFound, // the row was removed or changed meanwhile; nothing was deleted
        Failed,   // the store refused; nothing was deleted, see error
        Empty,    // no row on show
    };

    struct DeleteResult {
        DeleteOutcome outcome = DeleteOutcome::Empty;
        bool twinRemains = false; // an identical row is still in the table
        QString error;
    };

    AlertCursor() = default;

    // Takes a new snapshot and stands on its first row. On failure the snapshot is empty.
    bool select(const QSqlDatabase& db, const Filter& filter, QString* error);
    // Takes the snapshot again with the last filter.
    bool reload(const QSqlDatabase& db, QString* error);
    const Filter& filter() const { return m_filter; }

    bool isEmpty() const { return m_ids.isEmpty(); }
    int count() const { return int(m_ids.size()); }
    // 1 for the first row; -1 when empty.
    int position() const { return m_ids.isEmpty() ? -1 : m_index + 1; }

    // Moves do nothing on an empty snapshot. next and previous wrap around at the ends.
    void first();
    void last();
    void next();
    void previous();

    // The value of a column of the row on show, as read when it came on show; null when empty, absent,
    // or when the row was gone by then.
    QVariant value(const QString& column) const;
    // The same as text; null shows as empty.
    QString text(const QString& column) const;
    qint64 rowId() const;

    // Deletes the row on show from the table: the row with its rowid and every column as shown. On
    // success it leaves the snapshot and the next row (the first after the last) is on show.
    DeleteResult deleteCurrent(const QSqlDatabase& db);

private:
    void readCurrent();

    QSqlDatabase m_db;
    QList<qint64> m_ids;
    int m_index = -1;
    QVariantList m_shown; // the row on show, in the column order of the Alert table; empty when gone
    Filter m_filter;
};

} // namespace kv
