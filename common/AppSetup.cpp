#include "common/AppSetup.h"

#include "common/AppFolder.h"
#include "common/Db.h"
#include "common/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <exception>
#include <thread>
#include <vector>

namespace kv {

namespace {

const char kStyleSheet[] =
    R"(body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; color: #202020; }
table { border-collapse: collapse; }
th { background-color: #dde4ee; border: 1px solid #a0a8b8; padding: 2px 6px; text-align: left; }
td { border: 1px solid #c8ccd4; padding: 2px 6px; }
)";

void writeStyleSheet(const QString& path, QStringList& errors) {
    if (QFile::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(kStyleSheet) != qint64(sizeof kStyleSheet - 1))
        errors << QStringLiteral("Cannot create %1").arg(QDir::toNativeSeparators(path));
}

} // namespace

QStringList PrepareApplicationFolder(const std::function<void()>& meanwhile) {
    QStringList errors;
    for (Known folder : AppFolder::folders()) {
        const QString path = AppFolder::path(folder);
        if (!QDir().mkpath(path))
            errors << QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(path));
    }
    writeStyleSheet(AppFolder::path(Known::StyleSheet), errors);
    for (Known folder : {Known::DatabasesAlert, Known::DatabasesExport})
        writeStyleSheet(AppFolder::path(folder) + QStringLiteral("/regular.css"), errors);
    // Each missing file is made apart (a connection of its own on a thread of its own): a fresh folder
    // waits for one file's writes to reach the disk, not for fourteen in a row. The files already there
    // are only read, and quickly, one after the other on one more thread: fourteen threads would cost
    // the start more than they save.
    const QList<schema::Database> databases = schema::allDatabases();
    QStringList failures(databases.size());
    {
        // the SQL driver loaded here, as before, not first by a worker thread
        const QString probe = Db::uniqueConnectionName(QStringLiteral("driver"));
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), probe);
        QSqlDatabase::removeDatabase(probe);
    }
    const auto ensure = [&databases, &failures](qsizetype i) {
        QString error;
        if (!Db::ensure(databases.at(i), &error))
            failures[i] = error;
    };
    QList<qsizetype> present;
    std::vector<std::thread> workers;
    workers.reserve(databases.size() + 1);
    for (qsizetype i = 0; i < databases.size(); ++i) {
        if (QFileInfo::exists(AppFolder::path(databases.at(i).file)))
            present << i;
        else
            workers.emplace_back(ensure, i);
    }
    if (!present.isEmpty())
        workers.emplace_back([&ensure, present] {
            for (qsizetype i : present)
                ensure(i);
        });
    std::exception_ptr failed;
    if (meanwhile) {
        try {
            meanwhile();
        } catch (...) {
            failed = std::current_exception(); // the workers are joined first
        }
    }
    for (std::thread& worker : workers)
        worker.join();
    if (failed)
        std::rethrow_exception(failed);
    for (const QString& failure : failures)
        if (!failure.isEmpty())
            errors << failure; // in the order of the databases, as made one after the other
    return errors;
}

} // namespace kv
