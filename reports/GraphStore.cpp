#include "reports/GraphStore.h"

#include "common/Db.h"
#include "common/Schema.h"

#include <QByteArray>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <sqlite3.h>

namespace kv {

namespace {

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Columns 9 to 11 of the graph table: host, key, value.
QString column(Kind kind, int index) {
    return schema::exportTable(kind).columns.at(index).name;
}

QSqlError sqliteError(sqlite3* h) {
    return QSqlError(QStringLiteral("Cannot read the graph database"), QString::fromUtf8(sqlite3_errmsg(h)),
                     QSqlError::StatementError, QString::number(sqlite3_extended_errcode(h)));
}

// Called by SQLite every few thousand steps of a long read: a raised flag interrupts it.
int stopRaised(void* flag) {
    return static_cast<const std::atomic_bool*>(flag)->load(std::memory_order_relaxed) ? 1 : 0;
}

// ASCII letters folded, as the columns' NOCASE collation compares.
QByteArray folded(const QByteArray& value) {
    QByteArray f = value;
    for (char& c : f)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return f;
}

} // namespace

// One per folded value (the lowest of them), in folded then byte order.
QStringList GraphStore::ordered(const QSet<QByteArray>& values) {
    QList<std::pair<QByteArray, QByteArray>> sorted;
    sorted.reserve(values.size());
    for (const QByteArray& v : values)
        sorted.append({folded(v), v});
    std::sort(sorted.begin(), sorted.end());
    QStringList out;
    const QByteArray* previous = nullptr;
    for (const auto& [f, v] : sorted) {
        if (previous && *previous == f)
            continue;
        previous = &f;
        out << QString::fromUtf8(v);
    }
    return out;
}

namespace {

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

bool GraphStore::lists(const QSqlDatabase& db, QStringList* keys, QStringList* hosts,
                       QSqlError* error) const {
    sqlite3* h = Db::sqliteHandle(db);
    if (!h) {
        if (error)
            *error = QSqlError(QStringLiteral("Not an SQLite connection"), {}, QSqlError::ConnectionError);
        return false;
    }
    const QByteArray sql = QStringLiteral("SELECT %1, %2 FROM %3")
                               .arg(quoted(keyColumn()), quoted(hosts ? hostColumn() : keyColumn()),
                                    quoted(schema::exportTable(m_kind).name))
                               .toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        if (error)
            *error = sqliteError(h);
        return false;
    }
    // A log names few resources many times: the exact values first, the folding on those few.
    QSet<QByteArray> keySet, hostSet;
    QByteArray value;
    auto take = [&](int column, QSet<QByteArray>& set) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        if (!text || size == 0)
            return;
        value.setRawData(text, uint(size)); // no copy unless new
        if (!set.contains(value))
            set.insert(QByteArray(text, size));
    };
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        take(0, keySet);
        if (hosts)
            take(1, hostSet);
    }
    value = QByteArray();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        if (error)
            *error = sqliteError(h);
        return false;
    }
    *keys = ordered(keySet);
    if (hosts)
        *hosts = ordered(hostSet);
    return true;
}

bool GraphStore::rows(const QSqlDatabase& db, const QString& key, const std::optional<QString>& host,
                      QList<GraphRow>* rows, QSqlError* error, const std::atomic_bool* stop) const {
    sqlite3* h = Db::sqliteHandle(db);
    if (!h) {
        if (error)
            *error = QSqlError(QStringLiteral("Not an SQLite connection"), {}, QSqlError::ConnectionError);
        return false;
    }
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?1")
                      .arg(quoted(QStringLiteral("Time")), quoted(valueColumn()),
                           quoted(schema::exportTable(m_kind).name), quoted(keyColumn()));
    if (host)
        sql += QStringLiteral(" AND %1 = ?2").arg(quoted(hostColumn()));
    // file order: the times of a log that crosses midnight do not sort
    sql += QStringLiteral(" ORDER BY rowid");
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        if (error)
            *error = sqliteError(h);
        return false;
    }
    // bound, never pasted: the texts may hold quotes of any kind
    const QByteArray k = key.toUtf8(), hs = host.value_or(QString()).toUtf8();
    sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_STATIC);
    if (host)
        sqlite3_bind_text(stmt, 2, hs.constData(), int(hs.size()), SQLITE_STATIC);
    QList<GraphRow> found;
    auto column = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                 sqlite3_column_bytes(stmt, i));
    };
    if (stop)
        sqlite3_progress_handler(h, 10000, &stopRaised, const_cast<std::atomic_bool*>(stop));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        found << GraphRow{column(0), column(1)};
    sqlite3_finalize(stmt);
    if (stop)
        sqlite3_progress_handler(h, 0, nullptr, nullptr);
    if (rc != SQLITE_DONE) {
        if (error)
            *error = sqliteError(h);
        return false;
    }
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
