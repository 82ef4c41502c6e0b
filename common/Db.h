#pragma once

// Connections to the console's SQLite files. Working windows and importers open existing files only;
// the start-up creates them.

#include "common/Schema.h"

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

namespace kv {

class Db final {
public:
    // Creates the file if missing, adds missing tables, switches the journal to WAL. Nothing existing
    // is dropped or altered. On failure returns false and sets `error` to a text naming the path.
    static bool ensure(const schema::Database& database, QString* error);

    // Opens an existing file read-write under `connectionName`; never creates it. On failure the
    // connection is removed and `error` names the path and the cause.
    static QSqlDatabase openExisting(const QString& path, const QString& connectionName, QString* error);

    // Closes and removes a connection made by openExisting (no-op when absent).
    static void close(const QString& connectionName);

    // A connection name no other window uses.
    static QString uniqueConnectionName(const QString& prefix);

    static bool hasTable(const QSqlDatabase& db, const QString& table);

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

    bool open(const QString& path, QString* error);
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;
    const QString& name() const { return m_name; }

private:
    QString m_name;
};

} // namespace kv
