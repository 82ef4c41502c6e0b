#include "reports/GraphStore.h"

#include "common/Schema.h"

#include <QSqlQuery>
#include <QVariant>

namespace kv {

namespace {

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Columns 9 to 11 of the graph table: host, key, value.
QString column(Kind kind, int index) {
    return schema::exportTable(kind).columns.at(index).name;
}

bool fail(const QSqlQuery& q, QSqlError* error) {
    if (error)
        *error = q.lastError();
    return false;
}

} // namespace

GraphStore::GraphStore(Kind kind)
    : m_kind(kind) {}

QString GraphStore::hostColumn() const {
    return column(m_kind, 8);
}
QString GraphStore::keyColumn() const {
    return column(m_kind, 9);
}
QString GraphStore::valueColumn() const {
    return column(m_kind, 10);
}

bool GraphStore::distinct(const QSqlDatabase& db, const QString& name, QStringList* values, QSqlError* error) const {
    const QString c = quoted(name);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> '' GROUP BY %1 ORDER BY %1")
                       .arg(c, quoted(schema::exportTable(m_kind).name))) ||
        !q.exec())
        return fail(q, error);
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    if (q.lastError().isValid())
        return fail(q, error);
    *values = found;
    return true;
}

bool GraphStore::rows(const QSqlDatabase& db, const QString& key, const std::optional<QString>& host,
                      QList<GraphRow>* rows, QSqlError* error) const {
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                      .arg(quoted(QStringLiteral("Time")), quoted(valueColumn()),
                           quoted(schema::exportTable(m_kind).name), quoted(keyColumn()));
    if (host)
        sql += QStringLiteral(" AND %1 = ?").arg(quoted(hostColumn()));
    // file order: the times of a log that crosses midnight do not sort
    sql += QStringLiteral(" ORDER BY rowid");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return fail(q, error);
    q.addBindValue(key);
    if (host)
        q.addBindValue(*host);
    if (!q.exec())
        return fail(q, error);
    QList<GraphRow> found;
    while (q.next())
        found << GraphRow{q.value(0).toString(), q.value(1).toString()};
    if (q.lastError().isValid())
        return fail(q, error);
    *rows = std::move(found);
    return true;
}

bool GraphStore::probe(const QSqlDatabase& db, QSqlError* error) const {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(schema::exportTable(m_kind).name))))
        return fail(q, error);
    q.next();
    return !q.lastError().isValid() || fail(q, error);
}

bool GraphStore::empty(const QSqlDatabase& db, QSqlError* error) const {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("DELETE FROM %1").arg(quoted(schema::exportTable(m_kind).name))))
        return fail(q, error);
    return true;
}

bool GraphStore::isBusy(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xFF) == 5; // SQLITE_BUSY and its extended codes
}

} // namespace kv
