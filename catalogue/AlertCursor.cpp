#include "catalogue/AlertCursor.h"

#include "common/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace kv {

namespace {

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Every column IS its value, compared byte for byte: a row changed only in the case of a letter is a
// changed row.
QString sameValuesClause() {
    QStringList terms;
    for (const QString& c : schema::alertTable().columnNames())
        terms << quoted(c) + QStringLiteral(" IS ? COLLATE BINARY");
    return terms.join(QStringLiteral(" AND "));
}

QString failure(const QSqlQuery& q) {
    return q.lastError().text();
}

} // namespace

bool AlertCursor::select(const QSqlDatabase& db, const Filter& filter, QString* error) {
    m_rows.clear();
    m_index = -1;
    m_filter = filter;

    const schema::Table& table = schema::alertTable();
    QStringList columns;
    for (const QString& c : table.columnNames())
        columns << quoted(c);
    QString sql = QStringLiteral("SELECT rowid, %1 FROM %2")
                      .arg(columns.join(QStringLiteral(", ")), quoted(table.name));
    if (!filter.column.isEmpty()) {
        // the column name comes from code, the value is always bound
        const qsizetype index = table.indexOf(filter.column);
        if (index < 0) {
            if (error)
                *error = QStringLiteral("Unknown column %1").arg(filter.column);
            return false;
        }
        sql += QStringLiteral(" WHERE %1 = ?").arg(quoted(table.columns.at(index).name));
    }
    sql += QStringLiteral(" ORDER BY rowid");

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        if (error)
            *error = failure(q);
        return false;
    }
    if (!filter.column.isEmpty())
        q.addBindValue(filter.value);
    if (!q.exec()) {
        if (error)
            *error = failure(q);
        return false;
    }
    const int width = int(table.columns.size());
    QList<Row> rows;
    while (q.next()) {
        Row row;
        row.rowId = q.value(0).toLongLong();
        row.values.reserve(width);
        for (int i = 1; i <= width; ++i)
            row.values << q.value(i);
        rows << row;
    }
    if (q.lastError().isValid()) {
        if (error)
            *error = failure(q);
        return false;
    }
    q.finish();
    m_rows = std::move(rows);
    m_index = m_rows.isEmpty() ? -1 : 0;
    return true;
}

bool AlertCursor::reload(const QSqlDatabase& db, QString* error) {
    return select(db, m_filter, error);
}

void AlertCursor::first() {
    if (!m_rows.isEmpty())
        m_index = 0;
}

void AlertCursor::last() {
    if (!m_rows.isEmpty())
        m_index = count() - 1;
}

void AlertCursor::next() {
    if (!m_rows.isEmpty())
        m_index = (m_index + 1) % count();
}

void AlertCursor::previous() {
    if (!m_rows.isEmpty())
        m_index = m_index == 0 ? count() - 1 : m_index - 1;
}

QVariant AlertCursor::value(const QString& column) const {
    if (m_rows.isEmpty())
        return {};
    const qsizetype index = schema::alertTable().indexOf(column);
    if (index < 0)
        return {};
    return m_rows.at(m_index).values.at(index);
}

QString AlertCursor::text(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

qint64 AlertCursor::rowId() const {
    return m_rows.isEmpty() ? 0 : m_rows.at(m_index).rowId;
}

AlertCursor::DeleteResult AlertCursor::deleteCurrent(const QSqlDatabase& db) {
    DeleteResult result;
    if (m_rows.isEmpty())
        return result;

    const Row& row = m_rows.at(m_index);
    const QString table = quoted(schema::alertTable().name);
    const QString same = sameValuesClause();
    QSqlDatabase conn = db;
    auto fail = [&](const QString& cause) {
        result.outcome = DeleteOutcome::Failed;
        result.error = cause;
        return result;
    };
    if (!conn.transaction())
        return fail(conn.lastError().text());

    QSqlQuery del(conn);
    bool ok = del.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ? AND %2").arg(table, same));
    if (ok) {
        del.addBindValue(row.rowId);
        for (const QVariant& v : row.values)
            del.addBindValue(v);
        ok = del.exec();
    }
    if (!ok) {
        const QString cause = failure(del);
        conn.rollback();
        return fail(cause);
    }
    const int removed = del.numRowsAffected();
    del.finish();

    bool twin = false;
    if (removed == 1) {
        QSqlQuery twins(conn);
        twins.setForwardOnly(true);
        ok = twins.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, same));
        if (ok) {
            for (const QVariant& v : row.values)
                twins.addBindValue(v);
            ok = twins.exec() && twins.next();
        }
        if (!ok) {
            const QString cause = failure(twins);
            conn.rollback();
            return fail(cause);
        }
        twin = twins.value(0).toLongLong() > 0;
        twins.finish();
    }
    if (!conn.commit()) {
        const QString cause = conn.lastError().text();
        conn.rollback();
        return fail(cause);
    }

    if (removed != 1) {
        result.outcome = DeleteOutcome::NotFound;
        return result;
    }
    result.outcome = DeleteOutcome::Deleted;
    result.twinRemains = twin;
    m_rows.removeAt(m_index);
    if (m_rows.isEmpty())
        m_index = -1;
    else if (m_index >= count())
        m_index = 0;
    return result;
}

} // namespace kv
