// import_bench KIND DATABASE [FILE]: imports an engine file of KIND into `Export` of DATABASE through
// the console's own import and prints the lines, the seconds and the lines per second. Without FILE a
// file of 1,000,000 lines of the kind is generated next to the database first.

#include "bench/EngineLog.h"
#include "bench/PeakMemory.h"
#include "common/Schema.h"
#include "importers/ReportImporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

using namespace kv;
using kv::bench::peakRssKb;

namespace {

constexpr int GeneratedLines = 1000000;

// As the start-up creates a report database: the table of the kind, journal in WAL.
bool createDatabase(const QString& path, Kind kind, QString* error) {
    const QString name = QStringLiteral("bench-create");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
                 q.exec(schema::exportTable(kind).createStatement());
            if (!ok)
                *error = q.lastError().text();
            db.close();
        } else {
            *error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: import_bench KIND DATABASE [FILE]\n"
                             "KIND: Service Perfmon Process Winsock ShareMS Printer Action\n");
        return 2;
    }
    const std::optional<Kind> kind = kindFromEngineWord(args.at(1));
    if (!kind) {
        std::fprintf(stderr, "unknown kind %s\n", qPrintable(args.at(1)));
        return 2;
    }
    const QString database = QFileInfo(args.at(2)).absoluteFilePath();
    QString error;
    if (!QFileInfo::exists(database) && !createDatabase(database, *kind, &error)) {
        std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(database), qPrintable(error));
        return 1;
    }
    QString file = args.value(3);
    if (file.isEmpty()) {
        file = QFileInfo(database).absolutePath() + QStringLiteral("/bench") + engineWord(*kind) +
               QStringLiteral(".log");
        if (!bench::writeEngineLog(file, *kind, GeneratedLines)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("generated %s\n", qPrintable(file));
    }

    ReportImporter importer(*kind, ParserFlavour::Log);
    importer.setDatabasePath(database);
    QElapsedTimer timer;
    timer.start();
    const ImportResult result = importer.importFile(file);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!result.ok) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(result.error));
        return 1;
    }
    std::printf("kind %s\nlines %lld\nrows %lld\nseconds %.3f\nlines/s %.0f\npeak_rss_kb %ld\n",
                qPrintable(engineWord(*kind)), result.linesRead, result.rowsStored, seconds,
                seconds > 0 ? result.linesRead / seconds : 0.0, peakRssKb());
    return 0;
}
