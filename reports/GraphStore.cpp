/*
 * Reads the distinct keys and hosts of a graph table and the rows of one choice through the SQLite
 * handle beneath a Qt connection, and gathers the first chart's rows during an import so that this
 * read can be skipped. Lists read from the table and lists built from gathered values go through
 * the same ordering, whose folding has to agree with the columns' collation. The table reads fill
 * the caller's lists on success alone; on failure they return false and describe the cause when an
 * error object was given.
 */
#include "reports/GraphStore.h"

#include "common/Db.h"
#include "common/Schema.h"

#include <QByteArray>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <utility>
#include <sqlite3.h>

namespace kv {

namespace {

// Adds the outer quotes and nothing else, so it suits names from the schema; texts from a log are
// bound as parameters instead.
QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Columns 9 to 11 of the graph table: host, key, value.
QString column(Kind kind, int index) {
    return schema::exportTable(kind).columns.at(index).name;
}

// Reads the last error kept on the connection, so it has to come before another statement runs
// there. The extended code travels as text, which is what isBusy() parses.
QSqlError sqliteError(sqlite3* h) {
    return QSqlError(QStringLiteral("Cannot read the graph database"), QString::fromUtf8(sqlite3_errmsg(h)),
                     QSqlError::StatementError, QString::number(sqlite3_extended_errcode(h)));
}

// Called by SQLite every few thousand steps of a long read: a raised flag interrupts it.
int stopRaised(void* flag) {
    // Relaxed order is enough: the flag carries no other data with it. A non-zero return makes
    // sqlite3_step() end with an interrupt instead of SQLITE_DONE, which rows() reports as a
    // failure.
    return static_cast<const std::atomic_bool*>(flag)->load(std::memory_order_relaxed) ? 1 : 0;
}

// ASCII letters folded, as the columns' NOCASE collation compares.
unsigned char folded(char c) {
    // Bytes above 127, as in UTF-8 letters with accents, stay as they are; unsigned, they sort
    // after ASCII.
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// <0, 0 or >0 as `a` folded comes before, with or after `b` folded; a prefix comes first.
int foldedCompare(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (const int d = int(folded(a[i])) - int(folded(b[i])))
            return d;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

bool GraphStore::listedBefore(QByteArrayView a, QByteArrayView b) {
    if (const int f = foldedCompare(a, b))
        return f < 0;
    // the same folded: the bytes, as unsigned, decide
    const qsizetype n = std::min(a.size(), b.size());
    // An empty view may hold a null pointer, which memcmp must not be given even for zero bytes.
    const int d = n > 0 ? std::memcmp(a.data(), b.data(), size_t(n)) : 0;
    return d != 0 ? d < 0 : a.size() < b.size();
}

bool GraphStore::sameFolded(QByteArrayView a, QByteArrayView b) {
    return foldedCompare(a, b) == 0;
}

// One per folded value (the lowest of them), in folded then byte order.
QStringList GraphStore::ordered(const QSet<QByteArray>& values) {
    QList<QByteArray> sorted(values.begin(), values.end());
    // Sorting puts values that fold alike side by side, so comparing with the last one kept is
    // enough: b, A, a sorts to A, a, b and lists A and b.
    std::sort(sorted.begin(), sorted.end(),
              [](const QByteArray& a, const QByteArray& b) { return listedBefore(a, b); });
    QStringList out;
    const QByteArray* previous = nullptr;
    for (const QByteArray& v : sorted) {
        if (previous && sameFolded(*previous, v))
            continue;
        previous = &v;
        out << QString::fromUtf8(v);
    }
    return out;
}

void FirstPairRows::add(QByteArrayView key, QByteArrayView host, QByteArrayView time, QByteArrayView value) {
    // the lists leave empty values out: such a row is never drawn
    if (key.isEmpty() || (m_withHosts && host.isEmpty()))
        return;
    // The lowest key and the lowest host are tracked apart and may come from different rows. After
    // (b, x) and then (a, y) the pair is a on x: the rows are cleared, and the second row is not
    // kept either, its host being y.
    bool lower = false;
    if (!m_seen || GraphStore::listedBefore(key, m_key)) {
        m_key = key.toByteArray();
        lower = true;
    }
    if (m_withHosts && (!m_seen || GraphStore::listedBefore(host, m_host))) {
        m_host = host.toByteArray();
        lower = true;
    }
    // Set after both tests above, since the first row has to fill the key and the host alike.
    m_seen = true;
    if (lower)
        m_rows.clear(); // none of the new pair's rows came before
    // Compared byte by byte, so a row whose key differs in case is not gathered; take() then
    // refuses the pair if that spelling is among the stored values.
    if (key == m_key && (!m_withHosts || host == m_host))
        m_rows.append(GraphRow{QString::fromUtf8(time), QString::fromUtf8(value)});
}

std::optional<QList<GraphRow>> FirstPairRows::take(const QString& key, const std::optional<QString>& host,
                                                   const QSet<QByteArray>& keys, const QSet<QByteArray>& hosts) {
    if (!m_seen || key.toUtf8() != m_key || host.has_value() != m_withHosts ||
        (m_withHosts && host->toUtf8() != m_host))
        return std::nullopt;
    // True when no other stored value folds to the same text. With both "Spooler" and "spooler"
    // stored, the table read would return the rows of both, and the gathered list holds those of
    // one.
    const auto alone = [](const QSet<QByteArray>& values, const QByteArray& v) {
        return std::none_of(values.begin(), values.end(),
                            [&v](const QByteArray& other) { return other != v && GraphStore::sameFolded(other, v); });
    };
    if (!alone(keys, m_key) || (m_withHosts && !alone(hosts, m_host)))
        return std::nullopt;
    // The rows are moved out, so a second call finds nothing until rows are added again.
    m_seen = false;
    return std::exchange(m_rows, {});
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
    return column(m_kind, HostIndex);
}
QString GraphStore::keyColumn() const {
    return column(m_kind, KeyIndex);
}
QString GraphStore::valueColumn() const {
    return column(m_kind, ValueIndex);
}

bool GraphStore::lists(const QSqlDatabase& db, QStringList* keys, QStringList* hosts,
                       QSqlError* error) const {
    sqlite3* h = Db::sqliteHandle(db);
    if (!h) {
        if (error)
            *error = QSqlError(QStringLiteral("Not an SQLite connection"), {}, QSqlError::ConnectionError);
        return false;
    }
    // Without hosts the key column is selected twice, which keeps one statement shape; the second
    // column is then not read.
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
        // The text is asked for before its size, so the byte count is that of the UTF-8 form. NULL
        // and empty values are left out.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        if (!text || size == 0)
            return;
        // The array merely points into SQLite's buffer, which lasts until the next step; a new
        // value is therefore inserted as a copy of its own.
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
    // Lets go of the borrowed buffer before the statement that owns it is finalized.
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
    // SQLITE_STATIC makes no copy: k and hs must outlive the statement, as they do until the
    // function returns.
    sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_STATIC);
    if (host)
        sqlite3_bind_text(stmt, 2, hs.constData(), int(hs.size()), SQLITE_STATIC);
    QList<GraphRow> found;
    auto column = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                 sqlite3_column_bytes(stmt, i));
    };
    // The handler belongs to the connection and not to the statement, so it is taken off after the
    // read; otherwise later statements would go on polling a flag owned by the caller.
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
    // An empty table passes too: next() then returns false but leaves no error behind.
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
    // The low byte holds the primary code: 261, a busy recovery, is 256 + 5 and matches. An error
    // without a numeric code is not busy.
    return ok && (code & 0xFF) == 5; // SQLITE_BUSY and its extended codes
}

} // namespace kv
