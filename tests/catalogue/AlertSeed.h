/*
 * Helpers that put rows into the Alert table and count them. A test usually builds a full set of
 * values with alertOf(), adjusts it if needed and hands it to insertAlert().
 */
#pragma once

// Rows for the Alert table of a test, written through the table's column list.

#include "common/Schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantHash>

namespace kv::test {

// Columns not named are Null. Returns the rowid, or -1 (with `error`) on failure.
inline qint64 insertAlert(const QSqlDatabase& db, const QVariantHash& values, QString* error = nullptr) {
    // Names are checked first, because the binding loop asks only for the table's own columns and
    // would silently pass over a misspelt one.
    const schema::Table& table = schema::alertTable();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (table.indexOf(it.key()) < 0) {
            if (error)
                *error = QStringLiteral("no column ") + it.key();
            return -1;
        }
    QSqlQuery q(db);
    q.prepare(table.insertStatement());
    // Values are bound by position, so they must follow the column order of the insert statement.
    // A column missing from the hash yields an invalid QVariant, which is stored as Null.
    for (const QString& c : table.columnNames())
        q.addBindValue(values.value(c));
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toLongLong();
}

// Columns not listed here, such as Program, stay Null.
inline QVariantHash alertOf(const QString& kind, const QString& server, const QString& resourceColumn,
                            const QString& resource, const QString& status) {
    QVariantHash v{{"domains", "CORP"},
                   {"server", server},
                   {"SystemControl", kind},
                   {"modeALERT", "SMTP"},
                   {"Year", "all"},
                   {"Date", "all"},
                   {"Month", "all"},
                   {"Day", "all"},
                   {"Hour", "all"},
                   {"Minute", "30,0,"},
                   {"Status", status},
                   {"ServerSMTP", "mail.corp"},
                   {"EmailSender", "ops@corp"},
                   {"EmailRcpt", "admin@corp"},
                   {"Subject", "alert"},
                   {"Severity", "None"},
                   {"SQL_Push", 0}};
    // An empty column name gives an alert without a resource.
    if (!resourceColumn.isEmpty())
        v.insert(resourceColumn, resource);
    return v;
}

// The condition is pasted into the statement, with values for its ? marks in `binds`. Failure
// gives -1, which cannot be mistaken for an empty table.
inline qint64 countRows(const QSqlDatabase& db, const QString& where = {}, const QVariantList& binds = {}) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM Alert") +
              (where.isEmpty() ? QString() : " WHERE " + where));
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

} // namespace kv::test
