#include "common/AppSetup.h"

#include "common/AppFolder.h"
#include "common/Db.h"
#include "common/Schema.h"

#include <QDir>
#include <QFile>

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

QStringList PrepareApplicationFolder() {
    QStringList errors;
    for (Known folder : AppFolder::folders()) {
        const QString path = AppFolder::path(folder);
        if (!QDir().mkpath(path))
            errors << QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(path));
    }
    writeStyleSheet(AppFolder::path(Known::StyleSheet), errors);
    for (Known folder : {Known::DatabasesAlert, Known::DatabasesExport})
        writeStyleSheet(AppFolder::path(folder) + QStringLiteral("/regular.css"), errors);
    for (const schema::Database& db : schema::allDatabases()) {
        QString error;
        if (!Db::ensure(db, &error))
            errors << error;
    }
    return errors;
}

} // namespace kv
