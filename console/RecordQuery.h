#pragma once

// The statements behind the console's list: which rows of a table, in which order. Field names come
// only from the table's own columns and are quoted; every value typed or chosen is bound.

#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

class RecordQuery final {
public:
    // Every row of `table`, in table order.
    static RecordQuery all(const QString& table, const QStringList& columns);
    // The rows whose `column` equals `value`; nullopt (with `error`) for a column the table lacks.
    static std::optional<RecordQuery> equal(const QString& table, const QStringList& columns,
                                            const QString& column, const QString& value, QString* error);
    // The rows whose `searchField` begins with `text` (a typed "%" or "_" keeps its wildcard meaning;
    // a NULL never matches), sorted on `sortField` without regard to case.
    static std::optional<RecordQuery> search(const QString& table, const QStringList& columns,
                                             const QString& searchField, const QString& text,
                                             const QString& sortField, bool descending, QString* error);

    static QString quoted(const QString& identifier); // "a""b"

    const QString& table() const { return m_table; }
    const QStringList& columns() const { return m_columns; }
    const QStringList& binds() const { return m_binds; }
    // Every row, in rowid order: the list as an import leaves it.
    bool wholeTable() const { return m_where.isEmpty() && m_order.isEmpty(); }

    // SELECT COUNT(*), MAX(LENGTH("c1")), ... : the count and the longest text of every column.
    QString countStatement() const;
    // SELECT rowid ... in the list's order.
    QString rowidStatement() const;
    // SELECT rowid, "c1", ... of the rows whose rowids are bound, `rows` placeholders.
    QString pageStatement(int rows) const;

private:
    QString m_table;
    QStringList m_columns;
    QString m_where; // with its placeholders, or empty
    QStringList m_binds;
    QString m_order; // empty: table order
};

} // namespace kv
