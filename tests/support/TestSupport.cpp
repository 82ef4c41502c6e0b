#include "tests/support/TestSupport.h"

#include "common/AppFolder.h"
#include "common/AppSetup.h"
#include "common/Db.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QtGlobal>

namespace kv::test {

FakeMachine::FakeMachine(const QString& host, const QString& system, const QString& windows)
    : m_host(host)
    , m_system(system)
    , m_windows(windows) {
    setMachineFactsSource(this);
}

FakeMachine::~FakeMachine() {
    // Sets null rather than an earlier source, so two of these must not overlap.
    setMachineFactsSource(nullptr);
}

TempAppFolder::TempAppFolder(bool prepare) {
    Q_ASSERT(m_dir.isValid());
    // The root comes first because PrepareApplicationFolder takes no path.
    AppFolder::setRoot(m_dir.path());
    if (prepare)
        m_errors = PrepareApplicationFolder();
}

TempAppFolder::~TempAppFolder() = default;

QList<QSqlRecord> tableRecords(const QString& dbPath, const QString& table, QString* error) {
    DbConnection c(QStringLiteral("probe"));
    QString why;
    if (!c.open(dbPath, &why)) {
        if (error)
            *error = why;
        return {};
    }
    QSqlQuery q(c.database());
    // A quote inside the name is doubled, so a"b is queried as "a""b".
    const QString quoted = QString(table).replace(QLatin1Char('"'), QLatin1String("\"\""));
    if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(quoted))) {
        if (error)
            *error = q.lastError().text();
        return {};
    }
    QList<QSqlRecord> rows;
    while (q.next())
        rows << q.record();
    // Success leaves `error` untouched, so callers should pass an empty text.
    return rows;
}

// A failed read looks like an empty table here, and the map sorts columns by name.
QList<QVariantMap> tableRows(const QString& dbPath, const QString& table) {
    QList<QVariantMap> rows;
    for (const QSqlRecord& record : tableRecords(dbPath, table)) {
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
        rows << row;
    }
    return rows;
}

QList<QStringList> tableTexts(const QString& dbPath, const QString& table) {
    QString error;
    const QList<QSqlRecord> records = tableRecords(dbPath, table, &error);
    if (!error.isEmpty())
        return {{QStringLiteral("<error> ") + error}};
    QList<QStringList> rows;
    for (const QSqlRecord& record : records) {
        QStringList row;
        // toString() gives an empty text for NULL too, hence the isNull test.
        for (int i = 0; i < record.count(); ++i)
            row << (record.isNull(i) ? QStringLiteral("<null>") : record.value(i).toString());
        rows << row;
    }
    return rows;
}

QString fixture(const QString& name) {
    return QDir(qEnvironmentVariable("KV_FIXTURES")).filePath(name);
}

} // namespace kv::test
