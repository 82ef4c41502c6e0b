#include "console/RecordQuery.h"

namespace kv {

namespace {

// The table's own spelling of a column named without regard to case; empty when absent.
QString columnOf(const QStringList& columns, const QString& name) {
    for (const QString& c : columns)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

QString unknownField(const QString& table, const QString& name) {
    return QStringLiteral("The table %1 has no field \"%2\"").arg(table, name);
}

} // namespace

QString RecordQuery::quoted(const QString& identifier) {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

RecordQuery RecordQuery::all(const QString& table, const QStringList& columns) {
    RecordQuery q;
    q.m_table = table;
    q.m_columns = columns;
    return q;
}

std::optional<RecordQuery> RecordQuery::equal(const QString& table, const QStringList& columns,
                                              const QString& column, const QString& value, QString* error) {
    const QString field = columnOf(columns, column);
    if (field.isEmpty()) {
        if (error)
            *error = unknownField(table, column);
        return std::nullopt;
    }
    RecordQuery q = all(table, columns);
    q.m_where = quoted(field) + QStringLiteral(" = ?");
    q.m_binds << value;
    return q;
}

std::optional<RecordQuery> RecordQuery::search(const QString& table, const QStringList& columns,
                                               const QString& searchField, const QString& text,
                                               const QString& sortField, bool descending, QString* error) {
    const QString field = columnOf(columns, searchField);
    const QString sort = columnOf(columns, sortField);
    if (field.isEmpty() || sort.isEmpty()) {
        if (error)
            *error = unknownField(table, field.isEmpty() ? searchField : sortField);
        return std::nullopt;
    }
    RecordQuery q = all(table, columns);
    q.m_where = quoted(field) + QStringLiteral(" LIKE ? || '%'");
    q.m_binds << text;
    // rowid keeps rows of equal keys in table order, both ways
    q.m_order = quoted(sort) + QStringLiteral(" COLLATE NOCASE ") +
                (descending ? QStringLiteral("DESC") : QStringLiteral("ASC")) + QStringLiteral(", rowid");
    return q;
}

QString RecordQuery::countStatement() const {
    QStringList parts{QStringLiteral("COUNT(*)")};
    for (const QString& c : m_columns)
        parts << QStringLiteral("MAX(LENGTH(%1))").arg(quoted(c));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(parts.join(QStringLiteral(", ")), quoted(m_table));
    if (!m_where.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_where;
    return sql;
}

QString RecordQuery::rowidStatement() const {
    QString sql = QStringLiteral("SELECT rowid FROM ") + quoted(m_table);
    if (!m_where.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_where;
    sql += QStringLiteral(" ORDER BY ") + (m_order.isEmpty() ? QStringLiteral("rowid") : m_order);
    return sql;
}

QString RecordQuery::pageStatement(int rows) const {
    QStringList cols{QStringLiteral("rowid")};
    for (const QString& c : m_columns)
        cols << quoted(c);
    const QStringList marks(qMax(rows, 1), QStringLiteral("?"));
    return QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
        .arg(cols.join(QStringLiteral(", ")), quoted(m_table), marks.join(QStringLiteral(", ")));
}

} // namespace kv
