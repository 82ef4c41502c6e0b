/*
 * Prepares SQLite files and hands out named Qt connections to them. Db::ensure() creates or
 * completes a file over a short-lived connection of its own, while Db::openExisting() leaves its
 * connection registered under the caller's name until Db::close(). DbConnection wraps that second
 * pair for one owner. Since Qt's registry finds connections by name, names come from one shared
 * counter, and QSqlDatabase copies and queries have to be gone before a name is removed. Failures
 * travel as text through causeText().
 */
#include "common/Db.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <sqlite3.h>

namespace kv {

namespace {

// Atomic because ensure() runs on several threads at once and reads it for its connection. Relaxed
// order is enough, as no other data depends on it.
QAtomicInt g_busyTimeoutMs = Db::BusyTimeoutMs;

// Builds Qt's semicolon-separated list, for example "QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI".
// The timeout is read at this moment, so a later change does not reach connections already set up.
QString connectOptions(bool uri, bool readOnly = false) {
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(Db::busyTimeoutMs());
    if (uri)
        options += QStringLiteral(";QSQLITE_OPEN_URI");
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    return options;
}

// The type name is compared before the cast because another driver's handle holds a different
// pointer type. The handle still belongs to the driver: callers must not close it or keep it
// beyond the connection.
sqlite3* handleOf(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// SQLite opens lazily: only a first read shows whether the file can be used at all.
bool probe(const QSqlDatabase& db, QString* cause, bool* busy) {
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next())
        return true;
    *cause = Db::causeText(q.lastError());
    bool ok = false;
    const int code = q.lastError().nativeErrorCode().toInt(&ok);
    // SQLite may report an extended code whose low byte is the primary one: 261
    // (SQLITE_BUSY_RECOVERY) & 0xFF is 5, SQLITE_BUSY. The flag is only ever raised here, so the
    // caller clears it first.
    if (ok && (code & 0xFF) == SQLITE_BUSY)
        *busy = true;
    return false;
}

// The folder counts too, because SQLite creates its journal, -wal and -shm files beside the
// database.
bool mayWrite(const QString& path) {
    const QFileInfo file(path);
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

bool exec(QSqlDatabase& db, const QString& sql, QString* error) {
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = Db::causeText(q.lastError());
    return false;
}

// True when the file is already a database in WAL with every table of `database`: then a start has
// nothing to prepare there. Read without a lock and without the -wal and -shm files a connection makes;
// what that cannot tell (a table only in a log not yet written back, a damaged file) counts as
// missing, and the full preparation looks again.
bool alreadyPrepared(const QString& path, const schema::Database& database) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The SQLite header is 100 bytes long; a shorter file, such as an empty one, goes to the full
    // preparation.
    const QByteArray header = file.read(100);
    file.close();
    // "SQLite format 3", then the write and read versions at 18 and 19: 2 for WAL
    if (header.size() < 100 || !header.startsWith("SQLite format 3") || header.at(18) != 2 || header.at(19) != 2)
        return false;
    // immutable=1 makes SQLite skip locking and ignore a -wal file. The encoding keeps a "?" or
    // "#" in the path from being read as part of the URI's syntax.
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
    sqlite3* h = nullptr;
    bool ok = sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(h, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                                  -1, &stmt, nullptr) == SQLITE_OK;
    for (const schema::Table& table : database.tables) {
        if (!ok)
            break;
        const QByteArray name = table.name.toUtf8();
        // SQLITE_STATIC makes no copy of the text, so name has to live until the step is done. The
        // reset below is needed before the next table can be bound.
        ok = sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_reset(stmt);
    }
    // The statement goes first, since sqlite3_close() refuses a connection with open statements.
    // Both calls accept null, and a failed open can still leave a handle to close.
    sqlite3_finalize(stmt);
    sqlite3_close(h);
    return ok;
}

} // namespace

int Db::busyTimeoutMs() {
    return g_busyTimeoutMs.loadRelaxed();
}

void Db::setBusyTimeoutMs(int ms) {
    g_busyTimeoutMs.storeRelaxed(ms);
}

bool Db::ensure(const schema::Database& database, QString* error) {
    const QString path = AppFolder::path(database.file);
    // The quick look spares a prepared file the connection, the journal switch and the table
    // queries.
    if (alreadyPrepared(path, database))
        return true;
    const QString name = uniqueConnectionName(QStringLiteral("ensure"));
    bool ok = true;
    QString cause;
    {
        // Runs before addDatabase(), so the early return leaves no connection behind.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            if (error)
                *error = QStringLiteral("Cannot create the folder of %1").arg(QDir::toNativeSeparators(path));
            return false;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(connectOptions(false));
        db.setDatabaseName(path);
        if (!db.open()) {
            ok = false;
            cause = causeText(db.lastError());
        } else {
            QSqlQuery wal(db);
            if (!wal.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !wal.next() ||
                wal.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
                ok = false;
                cause = wal.lastError().isValid() ? causeText(wal.lastError())
                                                  : QStringLiteral("the journal cannot be switched to WAL");
            }
            for (const schema::Table& table : database.tables) {
                if (!ok)
                    break;
                // Unknown stops the loop instead of counting as absent: a locked or damaged file
                // gets no CREATE TABLE. Tables made before a failure stay, and a later call goes
                // on from there.
                const TableState state = tableState(db, table.name, &cause);
                if (state == TableState::Unknown)
                    ok = false;
                else if (state == TableState::Absent)
                    ok = exec(db, table.createStatement(), &cause);
            }
            db.close();
        }
    }
    // Placed after the block so that db and the query are already destroyed; Qt warns about a
    // connection still in use otherwise.
    QSqlDatabase::removeDatabase(name);
    if (!ok && error)
        *error =
            QStringLiteral("Cannot prepare the database %1: %2").arg(QDir::toNativeSeparators(path), cause);
    return ok;
}

QSqlDatabase Db::openExisting(const QString& path, const QString& connectionName, QString* error,
                              bool* busy) {
    bool held = false;
    if (busy)
        *busy = false;
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("Database not found: %1").arg(QDir::toNativeSeparators(path));
        return {};
    }
    // Percent-encoded because the open options follow a "?": a file named "a?b.mdb" becomes
    // "a%3Fb.mdb" and keeps its whole name.
    const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QString cause;
    // Registers the connection and leaves it there even on failure, so each failed attempt is
    // followed by removeDatabase() outside, once the local db is gone.
    auto attempt = [&](bool readOnly) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setConnectOptions(connectOptions(true, readOnly));
        if (!readOnly) {
            // mode=rw: SQLite refuses to create the file should it vanish between the check and the open.
            db.setDatabaseName(uri + QStringLiteral("?mode=rw"));
        } else {
            // An immutable open would ignore a -wal file and miss the changes still in it, so that
            // mode is used only when neither side file exists.
            const bool journalBeside = QFileInfo::exists(path + QStringLiteral("-wal")) ||
                                       QFileInfo::exists(path + QStringLiteral("-shm"));
            db.setDatabaseName(uri +
                               (journalBeside ? QStringLiteral("?mode=ro") : QStringLiteral("?immutable=1")));
        }
        if (!db.open()) {
            cause = causeText(db.lastError());
            return false;
        }
        return probe(db, &cause, &held);
    };
    if (attempt(false))
        return QSqlDatabase::database(connectionName, false);
    // Frees the name for the second attempt, which registers the same one.
    QSqlDatabase::removeDatabase(connectionName);
    if (busy)
        *busy = held;
    // A failure on a writable file, such as a lock or damage, is reported as it is and not retried
    // read-only.
    if (!mayWrite(path)) {
        const QString first = cause;
        if (attempt(true))
            return QSqlDatabase::database(connectionName, false);
        QSqlDatabase::removeDatabase(connectionName);
        if (cause.isEmpty())
            cause = first;
    }
    if (error)
        *error = QStringLiteral("Cannot open the database %1: %2").arg(QDir::toNativeSeparators(path), cause);
    return {};
}

void Db::close(const QString& connectionName) {
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // The inner block ends this copy before the name is removed. Queries and copies held by
        // callers should be gone by then as well.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QString Db::uniqueConnectionName(const QString& prefix) {
    static QAtomicInt counter;
    // The counter is shared by all prefixes and threads, so "ensure" and "driver" might give
    // "ensure#0" and "driver#1".
    return QStringLiteral("%1#%2").arg(prefix).arg(counter.fetchAndAddRelaxed(1));
}

Db::TableState Db::tableState(const QSqlDatabase& db, const QString& table, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The comparison ignores case because SQLite's own table names do.
    if (q.prepare(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"))) {
        q.addBindValue(table);
        if (q.exec()) {
            if (q.next())
                return TableState::Present;
            // next() is false both for an empty result and for a failed read; only the first, with
            // no error set, proves the table absent.
            if (!q.lastError().isValid())
                return TableState::Absent;
        }
    }
    if (error)
        *error = causeText(q.lastError());
    return TableState::Unknown;
}

bool Db::hasTable(const QSqlDatabase& db, const QString& table) {
    // False also covers Unknown, so it does not prove that the table may be created.
    return tableState(db, table) == TableState::Present;
}

// The path serves only the message; the query goes through db.
bool Db::requireTable(const QSqlDatabase& db, const QString& table, const QString& path, QString* error) {
    QString cause;
    switch (tableState(db, table, &cause)) {
    case TableState::Present:
        return true;
    case TableState::Absent:
        if (error)
            *error = QStringLiteral("The table %1 is missing in the database %2")
                         .arg(table, QDir::toNativeSeparators(path));
        return false;
    case TableState::Unknown:
        break;
    }
    if (error)
        *error = QStringLiteral("Cannot read the database %1: %2").arg(QDir::toNativeSeparators(path), cause);
    return false;
}

// Never returns an empty text, so messages built from it always have a cause to show.
QString Db::causeText(const QSqlError& error) {
    const QString own = error.databaseText().trimmed();
    if (!own.isEmpty())
        return own;
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown cause") : text;
}

QString Db::readOnlyReason(const QSqlDatabase& db) {
    sqlite3* h = handleOf(db);
    // SQLite returns 1 for read-only, 0 for writable and -1 for an unknown database name. A
    // connection without an SQLite handle also yields the empty text.
    if (!h || sqlite3_db_readonly(h, "main") != 1)
        return {};
    // Preferred to databaseName(), which for a connection from openExisting() is the URI with its
    // options and not a plain path.
    const char* file = sqlite3_db_filename(h, "main");
    const QString path = file ? QString::fromUtf8(file) : db.databaseName();
    return QStringLiteral("The folder %1 is read-only: nothing can be changed there")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

sqlite3* Db::sqliteHandle(const QSqlDatabase& db) {
    return handleOf(db);
}

// Only reserves a name; nothing is registered with Qt until open().
DbConnection::DbConnection(const QString& prefix)
    : m_name(Db::uniqueConnectionName(prefix)) {}

DbConnection::~DbConnection() {
    close();
}

bool DbConnection::open(const QString& path, QString* error, bool* busy) {
    // Drops the connection of an earlier open(), so the object can move to another file under the
    // same name.
    close();
    // A default-constructed object gets its name here and keeps it for later calls.
    if (m_name.isEmpty())
        m_name = Db::uniqueConnectionName(QStringLiteral("connection"));
    // openExisting() returns a default QSqlDatabase on failure, for which isOpen() is false.
    return Db::openExisting(path, m_name, error, busy).isOpen();
}

void DbConnection::close() {
    if (!m_name.isEmpty())
        Db::close(m_name);
}

bool DbConnection::isOpen() const {
    return !m_name.isEmpty() && QSqlDatabase::contains(m_name) &&
           QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase DbConnection::database() const {
    // The copy shares the connection, so release it, and queries made from it, before close() or
    // the destructor runs. Without a successful open() it is invalid.
    return QSqlDatabase::database(m_name, false);
}

} // namespace kv
