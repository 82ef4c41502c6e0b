#include "importers/ReportImporter.h"

#include "common/AppFolder.h"
#include "common/Db.h"
#include "common/TextDecoder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace kv {

namespace {

// Windows import on worker threads: one at a time into each database file, so imports of other
// files never refuse each other.
QMutex& runningLock() {
    static QMutex lock;
    return lock;
}

QSet<QString>& runningInto() {
    static QSet<QString> files;
    return files;
}

bool isRunning(const QString& key) {
    const QMutexLocker locker(&runningLock());
    return runningInto().contains(key);
}

QString fileKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

class RunningGuard final {
public:
    explicit RunningGuard(const QString& key)
        : m_key(key) {}
    // False when another import holds the file.
    bool take() {
        const QMutexLocker locker(&runningLock());
        if (runningInto().contains(m_key))
            return false;
        runningInto().insert(m_key);
        m_taken = true;
        return true;
    }
    ~RunningGuard() {
        if (!m_taken)
            return;
        const QMutexLocker locker(&runningLock());
        runningInto().remove(m_key);
    }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;

private:
    QString m_key;
    bool m_taken = false;
};

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString sqliteError(sqlite3* h) {
    return QString::fromUtf8(sqlite3_errmsg(h));
}

// Finalizes the statement and rolls back whatever the transaction did, unless committed.
class Transaction final {
public:
    explicit Transaction(sqlite3* h)
        : m_h(h) {}
    ~Transaction() {
        sqlite3_finalize(m_insert);
        if (m_begun && !sqlite3_get_autocommit(m_h))
            sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool exec(const char* sql) { return sqlite3_exec(m_h, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool begin() { return m_begun = exec("BEGIN IMMEDIATE"); }
    bool prepare(const QByteArray& sql) {
        return sqlite3_prepare_v2(m_h, sql.constData(), int(sql.size()), &m_insert, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* insert() const { return m_insert; }
    bool commit() {
        sqlite3_finalize(m_insert);
        m_insert = nullptr;
        return exec("COMMIT");
    }

private:
    sqlite3* m_h;
    sqlite3_stmt* m_insert = nullptr;
    bool m_begun = false;
};

// Columns are bound in the order the engine's parsers set them: Date, Time, Customer, Manager,
// Severity, Dashboard, Site, domain, then fields 9 to N.
QList<int> bindOrder(int fieldCount) {
    QList<int> order{0, 1, 2, 4, 5, 6, 3, 7};
    for (int i = 8; i < fieldCount; ++i)
        order << i;
    return order;
}

ImportResult failed(ImportFailure side, const ImportProgress& progress, const QString& error) {
    ImportResult r;
    r.failure = side;
    r.linesRead = progress.linesRead;
    r.error = error;
    return r;
}

} // namespace

ReportImporter::ReportImporter(Kind kind, ParserFlavour flavour)
    : m_kind(kind)
    , m_flavour(flavour) {}

QString ReportImporter::databasePath() const {
    return m_databasePath.isEmpty() ? AppFolder::path(reportDatabase(m_kind)) : m_databasePath;
}

ImportResult ReportImporter::importFile(const QString& file) {
    if (file.isEmpty() || QFileInfo(file).isDir())
        return failed(ImportFailure::File, {}, QStringLiteral("No file to import: \"%1\"").arg(native(file)));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return failed(ImportFailure::File, {},
                      QStringLiteral("Cannot open the file %1: %2").arg(native(file), f.errorString()));
    return importDevice(&f, file);
}

namespace {

// One import's file and database: the file's name for the error texts, the database's path and
// connection, the table emptied in an open transaction, and the prepared insert. The transaction
// goes before the connection.
struct ImportTarget {
    QString name;
    QString path;
    DbConnection connection{QStringLiteral("import")};
    sqlite3* h = nullptr;
    std::optional<Transaction> tx;
    QList<int> order;
    qint64 removed = 0;
    qint64 firstRowid = 0;
    qint64 lastRowid = 0;
    bool rowidsGapless = true;
    QList<int> longest; // per column, as ImportResult::longest
};

// Tells the progress (unless `now`, only once EventIntervalMs have passed); false once stopped.
using Serve = std::function<bool(bool now)>;

QString importError(const ImportTarget& t) {
    return QStringLiteral("Cannot import into the database %1: %2").arg(native(t.path), sqliteError(t.h));
}

// Opens the database, checks its table, empties it and prepares the insert; the failure otherwise.
std::optional<ImportResult> openTarget(ImportTarget& t, Kind kind, const ImportProgress& progress) {
    const schema::Table& table = schema::exportTable(kind);
    QString error;
    if (!t.connection.open(t.path, &error))
        return failed(ImportFailure::Database, progress, error);
    const QSqlDatabase db = t.connection.database();
    if (!Db::requireTable(db, table.name, t.path, &error))
        return failed(ImportFailure::Database, progress, error);
    t.h = Db::sqliteHandle(db);
    if (!t.h)
        return failed(ImportFailure::Database, progress,
                      QStringLiteral("The database %1 is not an SQLite database").arg(native(t.path)));
    t.order = bindOrder(schema::fieldCount(kind));
    t.longest = QList<int>(schema::fieldCount(kind), 0);
    Transaction& tx = t.tx.emplace(t.h);
    const QByteArray empty = QStringLiteral("DELETE FROM \"%1\"").arg(table.name).toUtf8();
    if (!tx.begin() || !tx.exec(empty.constData()) || !tx.prepare(table.insertStatement(t.order).toUtf8()))
        return failed(ImportFailure::Database, progress, importError(t));
    t.removed = sqlite3_changes64(t.h);
    return std::nullopt;
}

ImportResult stopped(const ImportTarget& t, const ImportProgress& progress) {
    return failed(ImportFailure::Stopped, progress,
                  QStringLiteral("The import of %1 was stopped; nothing was imported").arg(native(t.name)));
}

// Stores the parser's row through the prepared insert; false when the database refuses it.
bool storeRow(ImportTarget& t, const ReportParser& parser, bool first) {
    sqlite3_stmt* insert = t.tx->insert();
    int* longest = t.longest.data();
    int rc = SQLITE_OK;
    for (int i = 0; i < t.order.size() && rc == SQLITE_OK; ++i) {
        const int column = t.order.at(i);
        // An empty value is an empty text, never NULL.
        const QByteArrayView v = parser.Column(column);
        // a text has no more characters than bytes: most values are counted by their size alone
        if (v.size() > longest[column])
            longest[column] = std::max(longest[column], textLength(v));
        rc =
            v.size() > std::numeric_limits<int>::max()
                ? SQLITE_TOOBIG
                : sqlite3_bind_text(insert, i + 1, v.isEmpty() ? "" : v.data(), int(v.size()), SQLITE_STATIC);
    }
    if (rc != SQLITE_OK || sqlite3_step(insert) != SQLITE_DONE)
        return false;
    sqlite3_reset(insert);
    // noted so the console can list the rows without reading their rowids back
    const qint64 rowid = sqlite3_last_insert_rowid(t.h);
    if (first)
        t.firstRowid = rowid;
    else if (rowid != t.lastRowid + 1)
        t.rowidsGapless = false;
    t.lastRowid = rowid;
    return true;
}

// The row loop: every line parsed, every row stored and shown to `observer`; the failure otherwise.
std::optional<ImportResult> readRows(ImportTarget& t, LineReader& reader, ReportParser& parser,
                                     const ReportImporter::RowObserver& observer, ImportProgress& progress,
                                     const Serve& serve) {
    QByteArrayView bytes; // a view of the reader's buffer, no copy a line
    while (reader.next(bytes)) {
        ++progress.linesRead;
        // ASCII is the same in every decoding; anything else goes through the shared decoder.
        if (isAscii(bytes))
            parser.TextUtf8(bytes);
        else
            parser.TextUtf8(decodeLine(bytes).toUtf8());
        if (parser.HasRow()) {
            if (!storeRow(t, parser, progress.rowsStored == 0))
                return failed(ImportFailure::Database, progress,
                              QStringLiteral("Line %1 of %2 was refused by the database %3: %4")
                                  .arg(progress.linesRead)
                                  .arg(native(t.name), native(t.path), sqliteError(t.h)));
            ++progress.rowsStored;
            if (observer)
                observer(parser);
        }
        if ((progress.linesRead & 63) == 0 && !serve(false))
            return stopped(t, progress);
    }
    return std::nullopt;
}

// The end: a file that could not be read to its end imports nothing; else the rows are committed.
ImportResult finish(ImportTarget& t, const LineReader& reader, const ImportProgress& progress,
                    const Serve& serve) {
    if (reader.tooLong())
        return failed(ImportFailure::File, progress,
                      QStringLiteral("Line %1 of %2 is too long (over 1 MiB); nothing was imported")
                          .arg(progress.linesRead + 1)
                          .arg(native(t.name)));
    if (reader.failed())
        return failed(
            ImportFailure::File, progress,
            QStringLiteral("Cannot read the file %1: %2").arg(native(t.name), reader.errorString()));
    // the last report, and the last moment a stop rolls back
    if (!serve(true))
        return stopped(t, progress);
    if (!t.tx->commit())
        return failed(ImportFailure::Database, progress, importError(t));

    ImportResult result;
    result.ok = true;
    result.rowsStored = progress.rowsStored;
    result.linesRead = progress.linesRead;
    result.rowsRemoved = t.removed;
    result.longest = t.longest;
    if (progress.rowsStored > 0 && t.rowidsGapless && t.lastRowid - t.firstRowid + 1 == progress.rowsStored)
        result.rowidRange = std::make_pair(t.firstRowid, t.lastRowid);
    return result;
}

} // namespace

ImportResult ReportImporter::importDevice(QIODevice* device, const QString& name) {
    ImportProgress progress;
    ImportTarget target;
    target.name = name;
    target.path = databasePath();
    const QString key = fileKey(target.path);
    RunningGuard guard(key);
    if (!guard.take())
        return failed(
            ImportFailure::Running, progress,
            QStringLiteral("Another import into the database %1 is running").arg(native(target.path)));
    if (!device || !device->isReadable())
        return failed(ImportFailure::File, progress,
                      QStringLiteral("Cannot read the file %1").arg(native(name)));
    progress.bytesTotal = device->isSequential() ? -1 : device->size();
    if (std::optional<ImportResult> refused = openTarget(target, m_kind, progress))
        return *refused;

    ReportParser parser(m_kind, m_flavour);
    parser.Parse(QStringLiteral(" "));
    LineReader reader(device);
    QElapsedTimer sinceEvents; // since the last report
    sinceEvents.start();
    const auto stopRaised = [this] { return m_stop && m_stop->load(std::memory_order_relaxed); };
    const Serve serve = [&](bool now) {
        if (stopRaised())
            return false;
        if (!now && sinceEvents.elapsed() < EventIntervalMs)
            return true;
        progress.bytesRead = reader.bytesConsumed();
        if (m_progress)
            m_progress(progress);
        sinceEvents.restart();
        return !stopRaised();
    };
    // the first report: the table is emptied and the rows are about to come
    if (!serve(true))
        return stopped(target, progress);
    if (std::optional<ImportResult> refused =
            readRows(target, reader, parser, m_rowObserver, progress, serve))
        return *refused;
    return finish(target, reader, progress, serve);
}

bool importRunningInto(const QString& databasePath) {
    return isRunning(fileKey(databasePath));
}

} // namespace kv
