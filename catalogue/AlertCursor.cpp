#include "catalogue/AlertCursor.h"

#include "common/Db.h"
#include "common/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <sqlite3.h>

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
    return Db::causeText(q.lastError());
}

QString columnList() {
    QStringList columns;
    for (const QString& c : schema::alertTable().columnNames())
        columns << quoted(c);
    return columns.join(QStringLiteral(", "));
}

} // namespace

bool AlertCursor::select(const QSqlDatabase& db, const Filter& filter, QString* error) {
    m_ids.clear();
    m_shown.clear();
    m_index = -1;
    m_filter = filter;
    m_db = db;

    const schema::Table& table = schema::alertTable();
    QString sql = QStringLiteral("SELECT rowid FROM %1").arg(quoted(table.name));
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

    // straight from SQLite: a million rowids, no QVariant each
    sqlite3* h = Db::sqliteHandle(db);
    if (!h) {
        if (error)
            *error = QStringLiteral("The alert database is not open.");
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    bool ok = sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &stmt, nullptr) == SQLITE_OK;
    const QByteArray value = filter.value.toUtf8();
    if (ok && !filter.column.isEmpty())
        ok = sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_STATIC) == SQLITE_OK;
    QList<qint64> ids;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
        ids << sqlite3_column_int64(stmt, 0);
    ok = ok && rc == SQLITE_DONE;
    if (!ok && error)
        *error = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(stmt);
    if (!ok)
        return false;
    m_ids = std::move(ids);
    m_index = m_ids.isEmpty() ? -1 : 0;
    readCurrent();
    return true;
}

bool AlertCursor::reload(const QSqlDatabase& db, QString* error) {
    return select(db, m_filter, error);
}

void AlertCursor::readCurrent() {
    m_shown.clear();
    if (m_ids.isEmpty())
        return;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                       .arg(columnList(), quoted(schema::alertTable().name))))
        return;
    q.addBindValue(m_ids.at(m_index));
    if (!q.exec() || !q.next())
        return; // gone meanwhile, or unreadable: nothing to show, nothing a delete could hit
    const int width = int(schema::alertTable().columns.size());
    m_shown.reserve(width);
    for (int i = 0; i < width; ++i)
        m_shown << q.value(i);
}

void AlertCursor::first() {
    if (m_ids.isEmpty())
        return;
    m_index = 0;
    readCurrent();
}

void AlertCursor::last() {
    if (m_ids.isEmpty())
        return;
    m_index = count() - 1;
    readCurrent();
}

void AlertCursor::next() {
    if (m_ids.isEmpty())
        return;
    m_index = (m_index + 1) % count();
    readCurrent();
}

void AlertCursor::previous() {
    if (m_ids.isEmpty())
        return;
    m_index = m_index == 0 ? count() - 1 : m_index - 1;
    readCurrent();
}

QVariant AlertCursor::value(const QString& column) const {
    const qsizetype index = schema::alertTable().indexOf(column);
    if (index < 0 || index >= m_shown.size())
        return {};
    return m_shown.at(index);
}

QString AlertCursor::text(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

qint64 AlertCursor::rowId() const {
    return m_ids.isEmpty() ? 0 : m_ids.at(m_index);
}

AlertCursor::DeleteResult AlertCursor::deleteCurrent(const QSqlDatabase& db) {
    DeleteResult result;
    if (m_ids.isEmpty())
        return result;
    if (m_shown.isEmpty()) {
        result.outcome = DeleteOutcome::NotFound; // the row was gone when it came on show
        return result;
    }

    const qint64 rowId = m_ids.at(m_index);
    const QVariantList shown = m_shown;
    const QString table = quoted(schema::alertTable().name);
    const QString same = sameValuesClause();
    QSqlDatabase conn = db;
    auto fail = [&](const QString& cause) {
        result.outcome = DeleteOutcome::Failed;
        result.error = cause;
        return result;
    };
    if (const QString readOnly = Db::readOnlyReason(conn); !readOnly.isEmpty())
        return fail(readOnly);
    if (!conn.transaction())
        return fail(conn.lastError().text());

    QSqlQuery del(conn);
    bool ok = del.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ? AND %2").arg(table, same));
    if (ok) {
        del.addBindValue(rowId);
        for (const QVariant& v : shown)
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
            for (const QVariant& v : shown)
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
    m_ids.removeAt(m_index);
    if (m_ids.isEmpty())
        m_index = -1;
    else if (m_index >= count())
        m_index = 0;
    m_db = db;
    readCurrent();
    return result;
}

} // namespace kv
