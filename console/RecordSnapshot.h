#pragma once

// The console's list: the rowids of a query's result, read to the end at once, and the rows fetched
// a page at a time with statements that are finished before the next event. So a million rows list
// at once, and an open list never holds a lock that blocks another connection's save or import.

#include "console/RecordQuery.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <atomic>

namespace kv {

class RecordSnapshot final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int MaxCharForFields = 250; // a sub-item keeps this much; a column is made this wide
    static constexpr int PageSize = 128;
    static constexpr int CachedPages = 64;

    explicit RecordSnapshot(QObject* parent = nullptr);

    // The columns of `table` in the table's own order, read on `connection` (opened on `path`);
    // empty with `error` when the table is missing.
    static QStringList tableColumns(const QString& connection, const QString& table, const QString& path,
                                    QString* error);

    // Shows `columns` and no rows.
    void showColumns(const QStringList& columns);
    // What a load reads: the rowids of the query's rows in its order, and the widths of valueWidths().
    struct Rows {
        QList<qint64> rowids;
        QList<int> widths;
    };
    // Runs the query's count and its rowid snapshot in one read transaction on `connection`, which
    // belongs to the calling thread (any thread). A raised `stop` interrupts it within a few
    // milliseconds; it then fails.
    static bool read(const QString& connection, const RecordQuery& query, Rows* rows, QString* error,
                     const std::atomic_bool* stop = nullptr);
    // What an import knows of the table it has just filled, so its list needs no scan: the rowids
    // firstRowid..lastRowid, and per column (as the import names them) the longest value's
    // LENGTH(), at most MaxCharForFields.
    struct Filled {
        QString table;
        QStringList columns;
        QList<int> lengths;
        qint64 firstRowid = 1;
        qint64 lastRowid = 0;
    };
    // What read() would give for a wholeTable() query of the table `filled` describes, taken from
    // `filled` once a few lookups show the table holds what the import stored; read() otherwise.
    static bool readFilled(const QString& connection, const RecordQuery& query, const Filled& filled,
                           Rows* rows, QString* error, const std::atomic_bool* stop = nullptr);
    // Shows the rows read; their pages are fetched on `connection`, of this model's thread.
    void show(const QString& connection, const RecordQuery& query, Rows rows);
    // read() and show() in one go; the columns become the query's. On failure the list has the
    // columns and no rows.
    bool load(const QString& connection, const RecordQuery& query, QString* error);
    // What show() was given, so another thread can show the same rows on its own connection.
    const RecordQuery& query() const { return m_query; }
    Rows rows() const { return {m_rowids, m_valueWidths}; }
    // No rows, no columns.
    void clear();

    QStringList columns() const { return m_columns; }
    qint64 count() const { return m_rowids.size(); }
    // Per column, in characters: the longest value's length, at most MaxCharForFields (0 for a
    // column of NULLs only), and the same folded with the name's length.
    QList<int> valueWidths() const { return m_valueWidths; }
    QList<int> widths() const;

    // The text shown: the first column whole, the others cut to MaxCharForFields; "(Null)" for a NULL.
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const QList<QStringList>* page(int pageIndex) const;

    QString m_connection;
    RecordQuery m_query = RecordQuery::all({}, {});
    QStringList m_columns;
    QList<qint64> m_rowids;
    QList<int> m_valueWidths;
    mutable QHash<int, QList<QStringList>> m_pages;
    mutable QList<int> m_pageOrder; // oldest first
};

} // namespace kv
