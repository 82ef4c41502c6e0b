#pragma once

// Connections to the console's SQLite files. Working windows and importers open existing files only;
// the start-up creates them.

#include "common/Schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

struct sqlite3;

namespace kv {

class Db final {
public:
    // Creates the file if missing, adds missing tables, switches the journal to WAL. Nothing existing
    // is dropped or altered. On failure returns false and sets `error` to a text naming the path.
    static bool ensure(const schema::Database& database, QString* error);

    // Opens an existing file read-write under `connectionName`; never creates it. Where the file or its
    // folder may not be written, it is opened read-only instead (as immutable when no -wal or -shm
    // lies beside it, since nothing could write one), so it can still be read. On failure the
    // connection is removed and `error` names the path and the cause.
    // `busy`, when given, tells whether the file was held by another connection (SQLITE_BUSY after
    // the busy timeout) rather than missing or damaged.
    static QSqlDatabase openExisting(const QString& path, const QString& connectionName, QString* error,
                                     bool* busy = nullptr);

    // Closes and removes a connection made by openExisting (no-op when absent).
    static void close(const QString& connectionName);

    // A connection name no other window uses.
    static QString uniqueConnectionName(const QString& prefix);

    enum class TableState { Present, Absent, Unknown };
    // Whether `table` exists. Unknown when the database could not be asked (not a database, locked,
    // unreadable); `error` then holds SQLite's own text.
    static TableState tableState(const QSqlDatabase& db, const QString& table, QString* error = nullptr);
    // True only when the table is known to exist.
    static bool hasTable(const QSqlDatabase& db, const QString& table);
    // tableState() as a check: false with "The table T is missing in the database P" or "Cannot read
    // the database P: cause" in `error`.
    static bool requireTable(const QSqlDatabase& db, const QString& table, const QString& path,
                             QString* error);

    // The cause of a failure in SQLite's own words, without Qt's "Unable to fetch row" tail.
    static QString causeText(const QSqlError& error);

    // Empty when the connection may write; else a text saying the folder of the file is read-only.
    static QString readOnlyReason(const QSqlDatabase& db);

    // The SQLite handle under a Qt connection, for the bulk paths; nullptr for any other driver.
    static sqlite3* sqliteHandle(const QSqlDatabase& db);

    static constexpr int BusyTimeoutMs = 5000;
    // How long a connection opened from now on waits for another one's lock (BusyTimeoutMs unless a
    // test shortens it).
    static int busyTimeoutMs();
    static void setBusyTimeoutMs(int ms);
};

// Owns one connection for a window or an importer and removes it when destroyed.
class DbConnection final {
public:
    DbConnection() = default;
    explicit DbConnection(const QString& prefix);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    bool open(const QString& path, QString* error, bool* busy = nullptr);
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;
    const QString& name() const { return m_name; }

private:
    QString m_name;
};

} // namespace kv
