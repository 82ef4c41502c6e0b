#include "console/RecordSnapshot.h"

#include "common/Db.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>
#include <sqlite3.h>

namespace kv {

namespace {

const QString kNull = QStringLiteral("(Null)");

// Called by SQLite every few thousand steps of a long count or sort: a raised flag interrupts it.
int stopRaised(void* flag) {
    return static_cast<const std::atomic_bool*>(flag)->load(std::memory_order_relaxed) ? 1 : 0;
}

QString sqliteError(sqlite3* h) {
    return QString::fromUtf8(sqlite3_errmsg(h));
}

// A statement that is always finalized, so no read stays open after the call.
class Statement final {
public:
    Statement(sqlite3* h, const QString& sql)
        : m_h(h) {
        const QByteArray utf8 = sql.toUtf8();
        m_ok = sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return m_ok; }
    sqlite3_stmt* get() const { return m_stmt; }
    bool bindTexts(const QStringList& values) {
        for (int i = 0; i < values.size() && m_ok; ++i) {
            const QByteArray v = values.at(i).toUtf8();
            m_ok =
                sqlite3_bind_text(m_stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        }
        return m_ok;
    }

private:
    sqlite3* m_h;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_ok = false;
};

// A declared type that gives a column TEXT affinity: a bound text is then stored as it is.
bool textAffinity(const QString& declared) {
    const QString type = declared.toUpper();
    return !type.contains(QLatin1String("INT")) &&
           (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
            type.contains(QLatin1String("TEXT")));
}

qsizetype indexOfName(const QStringList& names, const QString& name) {
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// True when `table` stores an import's texts as they were bound and still holds the rowids it
// stored: UTF-8, exactly the import's columns, all of TEXT affinity and none generated, no trigger,
// and the first and last rowid the import's. Run in the caller's read transaction.
bool tableAsFilled(sqlite3* h, const QString& table, const RecordSnapshot::Filled& filled) {
    {
        Statement encoding(h, QStringLiteral("PRAGMA encoding"));
        if (!encoding.ok() || sqlite3_step(encoding.get()) != SQLITE_ROW ||
            qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(encoding.get(), 0)), "UTF-8") != 0)
            return false;
    }
    {
        Statement info(h, QStringLiteral("SELECT name, type, hidden FROM pragma_table_xinfo(?)"));
        if (!info.bindTexts({table}))
            return false;
        qsizetype columns = 0;
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            const auto text = [&](int c) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), c)),
                                         sqlite3_column_bytes(info.get(), c));
            };
            if (sqlite3_column_int(info.get(), 2) != 0 || !textAffinity(text(1)) ||
                indexOfName(filled.columns, text(0)) < 0)
                return false;
            ++columns;
        }
        if (columns != filled.columns.size())
            return false;
    }
    {
        Statement triggers(
            h, QStringLiteral(
                   "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE"));
        if (!triggers.bindTexts({table}) || sqlite3_step(triggers.get()) != SQLITE_DONE)
            return false;
    }
    // one MIN() or MAX() a query is a lookup at the end of the tree; the two in one query scan it
    const QString quoted = RecordQuery::quoted(table);
    Statement range(h, QStringLiteral("SELECT (SELECT MIN(rowid) FROM %1), (SELECT MAX(rowid) FROM %1)").arg(quoted));
    return range.ok() && sqlite3_step(range.get()) == SQLITE_ROW &&
           sqlite3_column_type(range.get(), 0) != SQLITE_NULL &&
           sqlite3_column_int64(range.get(), 0) == filled.firstRowid &&
           sqlite3_column_int64(range.get(), 1) == filled.lastRowid;
}

} // namespace

bool RecordSnapshot::readFilled(const QString& connection, const RecordQuery& query, const Filled& filled,
                                Rows* rows, QString* error, const std::atomic_bool* stop) {
    if (!query.wholeTable() || query.table().compare(filled.table, Qt::CaseInsensitive) != 0 ||
        filled.lengths.size() != filled.columns.size() || filled.firstRowid < 1 ||
        filled.lastRowid < filled.firstRowid)
        return read(connection, query, rows, error, stop);
    QList<int> widths(query.columns().size(), 0);
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const qsizetype at = indexOfName(filled.columns, query.columns().at(i));
        if (at < 0)
            return read(connection, query, rows, error, stop);
        widths[i] = filled.lengths.at(at);
    }
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    sqlite3* h = Db::sqliteHandle(db);
    if (!db.isOpen() || !h || sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return read(connection, query, rows, error, stop);
    const bool sure = tableAsFilled(h, query.table(), filled);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    if (!sure)
        return read(connection, query, rows, error, stop);
    const qint64 count = filled.lastRowid - filled.firstRowid + 1;
    QList<qint64> rowids;
    rowids.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        rowids << filled.firstRowid + i;
    if (stop && stop->load(std::memory_order_relaxed)) {
        if (error)
            *error = QStringLiteral("interrupted");
        return false;
    }
    rows->rowids = std::move(rowids);
    rows->widths = std::move(widths);
    return true;
}

RecordSnapshot::RecordSnapshot(QObject* parent)
    : QAbstractTableModel(parent) {}

QStringList RecordSnapshot::tableColumns(const QString& connection, const QString& table, const QString& path,
                                         QString* error) {
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    QStringList columns;
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("The database %1 is not open").arg(QDir::toNativeSeparators(path));
        return columns;
    }
    if (!Db::requireTable(db, table, path, error))
        return columns;
    const QSqlRecord record = db.record(table);
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    if (columns.isEmpty() && error)
        *error = QStringLiteral("The table %1 has no columns in the database %2")
                     .arg(table, QDir::toNativeSeparators(path));
    return columns;
}

void RecordSnapshot::showColumns(const QStringList& columns) {
    beginResetModel();
    m_connection.clear();
    m_query = RecordQuery::all({}, columns);
    m_columns = columns;
    m_rowids.clear();
    m_valueWidths = QList<int>(columns.size(), 0);
    m_pages.clear();
    m_pageOrder.clear();
    endResetModel();
}

void RecordSnapshot::clear() {
    showColumns({});
}

bool RecordSnapshot::load(const QString& connection, const RecordQuery& query, QString* error) {
    showColumns(query.columns());
    Rows rows;
    if (!read(connection, query, &rows, error))
        return false;
    show(connection, query, std::move(rows));
    return true;
}

bool RecordSnapshot::read(const QString& connection, const RecordQuery& query, Rows* rows, QString* error,
                          const std::atomic_bool* stop) {
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    sqlite3* h = Db::sqliteHandle(db);
    if (!db.isOpen() || !h) {
        if (error)
            *error = QStringLiteral("The database is not open");
        return false;
    }
    QList<qint64> rowids;
    QList<int> widths(query.columns().size(), 0);
    QString cause;
    // one read transaction: the count, the widths and the rowids see the same rows
    if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error)
            *error = sqliteError(h);
        return false;
    }
    bool ok = true;
    if (stop)
        sqlite3_progress_handler(h, 10000, &stopRaised, const_cast<std::atomic_bool*>(stop));
    {
        Statement count(h, query.countStatement());
        ok = count.ok() && count.bindTexts(query.binds()) && sqlite3_step(count.get()) == SQLITE_ROW;
        if (ok) {
            rowids.reserve(sqlite3_column_int64(count.get(), 0));
            for (int i = 0; i < widths.size(); ++i)
                widths[i] =
                    int(qMin<sqlite3_int64>(sqlite3_column_int64(count.get(), i + 1), MaxCharForFields));
        } else {
            cause = sqliteError(h);
        }
    }
    if (ok) {
        Statement ids(h, query.rowidStatement());
        ok = ids.ok() && ids.bindTexts(query.binds());
        int rc = SQLITE_ROW;
        while (ok && (rc = sqlite3_step(ids.get())) == SQLITE_ROW)
            rowids << sqlite3_column_int64(ids.get(), 0);
        if (!ok || rc != SQLITE_DONE) {
            ok = false;
            cause = sqliteError(h);
        }
    }
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    if (!ok) {
        if (error)
            *error = cause;
        return false;
    }
    rows->rowids = std::move(rowids);
    rows->widths = std::move(widths);
    return true;
}

void RecordSnapshot::show(const QString& connection, const RecordQuery& query, Rows rows) {
    beginResetModel();
    m_connection = connection;
    m_query = query;
    m_columns = query.columns();
    m_rowids = std::move(rows.rowids);
    m_valueWidths = std::move(rows.widths);
    m_valueWidths.resize(m_columns.size());
    m_pages.clear();
    m_pageOrder.clear();
    endResetModel();
}

QList<int> RecordSnapshot::widths() const {
    QList<int> w = m_valueWidths;
    for (int i = 0; i < w.size() && i < m_columns.size(); ++i)
        w[i] = qMax(w[i], int(qMin<qsizetype>(m_columns.at(i).size(), MaxCharForFields)));
    return w;
}

const QList<QStringList>* RecordSnapshot::page(int pageIndex) const {
    const auto found = m_pages.constFind(pageIndex);
    if (found != m_pages.constEnd())
        return &found.value();
    const qsizetype first = qsizetype(pageIndex) * PageSize;
    const qsizetype rows = qMin<qsizetype>(PageSize, m_rowids.size() - first);
    if (rows <= 0)
        return nullptr;
    const int n = int(m_columns.size());
    QHash<qint64, QStringList> byRowid;
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (sqlite3* h = db.isOpen() ? Db::sqliteHandle(db) : nullptr) {
        Statement stmt(h, m_query.pageStatement(int(rows)));
        bool ok = stmt.ok();
        for (qsizetype i = 0; ok && i < rows; ++i)
            ok = sqlite3_bind_int64(stmt.get(), int(i) + 1, m_rowids.at(first + i)) == SQLITE_OK;
        while (ok && sqlite3_step(stmt.get()) == SQLITE_ROW) {
            QStringList texts;
            texts.reserve(n);
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(stmt.get(), c + 1) == SQLITE_NULL) {
                    texts << kNull;
                    continue;
                }
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c + 1));
                const QString t = QString::fromUtf8(v, sqlite3_column_bytes(stmt.get(), c + 1));
                texts << (c == 0 ? t : t.left(MaxCharForFields));
            }
            byRowid.insert(sqlite3_column_int64(stmt.get(), 0), texts);
        }
    }
    QList<QStringList> rowsOfPage;
    rowsOfPage.reserve(rows);
    for (qsizetype i = 0; i < rows; ++i)
        // a row deleted since the snapshot shows empty
        rowsOfPage << byRowid.value(m_rowids.at(first + i), QStringList(n, QString()));
    if (m_pageOrder.size() >= CachedPages)
        m_pages.remove(m_pageOrder.takeFirst());
    m_pageOrder << pageIndex;
    return &m_pages.insert(pageIndex, rowsOfPage).value();
}

QString RecordSnapshot::text(int row, int column) const {
    if (row < 0 || row >= m_rowids.size() || column < 0 || column >= m_columns.size())
        return {};
    const QList<QStringList>* p = page(row / PageSize);
    return p ? p->at(row % PageSize).value(column) : QString();
}

int RecordSnapshot::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(qMin<qsizetype>(m_rowids.size(), std::numeric_limits<int>::max()));
}

int RecordSnapshot::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordSnapshot::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return text(index.row(), index.column());
}

QVariant RecordSnapshot::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_columns.value(section);
    return section + 1;
}

} // namespace kv
