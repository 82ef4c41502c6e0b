#include "editors/AlertStore.h"

#include "common/Db.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

namespace kv {

AlertStore::AlertStore(DbConnection& connection)
    : m_connection(connection) {}

bool AlertStore::append(const AlertRow& row, QString* error) {
    const QString path = AppFolder::path(Known::ScheduleDb);
    QString cause;
    bool ok = m_connection.open(path, &cause);
    if (ok)
        ok = insert(row, path, &cause);
    m_connection.close();
    if (!ok && error)
        *error = QStringLiteral("The alert was not saved.\n%1").arg(cause);
    return ok;
}

bool AlertStore::insert(const AlertRow& row, const QString& path, QString* cause) {
    QSqlDatabase db = m_connection.database();
    const schema::Table& table = schema::alertTable();
    if (!Db::requireTable(db, table.name, path, cause))
        return false;
    if (const QString readOnly = Db::readOnlyReason(db); !readOnly.isEmpty()) {
        *cause = readOnly;
        return false;
    }
    if (!db.transaction()) {
        *cause = Db::causeText(db.lastError());
        return false;
    }
    bool ok;
    {
        QSqlQuery q(db);
        ok = q.prepare(table.insertStatement());
        if (ok) {
            for (const QVariant& v : row.values())
                q.addBindValue(v);
            ok = q.exec();
        }
        if (!ok)
            *cause = Db::causeText(q.lastError());
    }
    if (ok && !db.commit()) {
        ok = false;
        *cause = Db::causeText(db.lastError());
    }
    if (!ok)
        db.rollback();
    return ok;
}

} // namespace kv
