#include "common/Db.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

namespace kv {

namespace {

QAtomicInt g_busyTimeoutMs = Db::BusyTimeoutMs;

QString connectOptions(bool uri) {
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(Db::busyTimeoutMs());
    if (uri)
        options += QStringLiteral(";QSQLITE_OPEN_URI");
    return options;
}

bool exec(QSqlDatabase& db, const QString& sql, QString* error) {
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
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
    const QString name = uniqueConnectionName(QStringLiteral("ensure"));
    bool ok = true;
    QString cause;
    {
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
            cause = db.lastError().text();
        } else {
            QSqlQuery wal(db);
            if (!wal.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !wal.next() ||
                wal.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
                ok = false;
                cause = wal.lastError().isValid() ? wal.lastError().text()
                                                  : QStringLiteral("the journal cannot be switched to WAL");
            }
            for (const schema::Table& table : database.tables) {
                if (!ok)
                    break;
                if (!hasTable(db, table.name))
                    ok = exec(db, table.createStatement(), &cause);
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok && error)
        *error =
            QStringLiteral("Cannot prepare the database %1: %2").arg(QDir::toNativeSeparators(path), cause);
    return ok;
}

QSqlDatabase Db::openExisting(const QString& path, const QString& connectionName, QString* error) {
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("Database not found: %1").arg(QDir::toNativeSeparators(path));
        return {};
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setConnectOptions(connectOptions(true));
    // mode=rw: SQLite refuses to create the file should it vanish between the check and the open.
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("Cannot open the database %1: %2")
                         .arg(QDir::toNativeSeparators(path), db.lastError().text());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return {};
    }
    return db;
}

void Db::close(const QString& connectionName) {
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QString Db::uniqueConnectionName(const QString& prefix) {
    static QAtomicInt counter;
    return QStringLiteral("%1#%2").arg(prefix).arg(counter.fetchAndAddRelaxed(1));
}

bool Db::hasTable(const QSqlDatabase& db, const QString& table) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    return q.exec() && q.next();
}

sqlite3* Db::sqliteHandle(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

DbConnection::DbConnection(const QString& prefix)
    : m_name(Db::uniqueConnectionName(prefix)) {}

DbConnection::~DbConnection() {
    close();
}

bool DbConnection::open(const QString& path, QString* error) {
    close();
    if (m_name.isEmpty())
        m_name = Db::uniqueConnectionName(QStringLiteral("connection"));
    return Db::openExisting(path, m_name, error).isOpen();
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
    return QSqlDatabase::database(m_name, false);
}

} // namespace kv
