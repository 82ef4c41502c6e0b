// catalogue_bench SCHEDULE_DB [ALERTS]: opens "View / Delete alerts" offscreen through the catalogue's own code
// on SCHEDULE_DB and prints the seconds until it shows " Record 1 of N" with the server combo filled,
// and its peak memory over that of the same window on an empty table. A missing SCHEDULE_DB is first
// made with ALERTS alerts (100,000 by default) of as many distinct servers, in a process of its own so that making it
// leaves no mark on the figures.

#include "bench/PeakMemory.h"
#include "catalogue/ViewAlerts.h"
#include "common/AppFolder.h"
#include "common/AppSetup.h"
#include "common/Kinds.h"
#include "common/Schema.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace kv;
using kv::bench::peakRssKb;

namespace {

bool generate(const QString& path, int alerts, QString* error) {
    const QString name = QStringLiteral("bench-generate");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            const schema::Table& table = schema::alertTable();
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.exec(table.createStatement()) &&
                 db.transaction() && q.prepare(table.insertStatement());
            const Kind kinds[] = {Kind::Service, Kind::Process, Kind::Share,
                                  Kind::Printer, Kind::Socket,  Kind::Perfmon};
            const QStringList columns = table.columnNames();
            for (int i = 0; ok && i < alerts; ++i) {
                const Kind kind = kinds[i % 6];
                const QString server = QStringLiteral("SRV%1").arg(i, 6, 10, QLatin1Char('0'));
                for (const QString& c : columns) {
                    QVariant v;
                    if (c == QLatin1String("domains"))
                        v = QStringLiteral("CORP");
                    else if (c == QLatin1String("server"))
                        v = server;
                    else if (c == QLatin1String("SystemControl"))
                        v = systemControlWord(kind);
                    else if (c == QLatin1String("modeALERT"))
                        v = QStringLiteral("SMTP");
                    else if (c == QLatin1String("Minute"))
                        v = QStringLiteral("0,15,30,45,");
                    else if (c == QLatin1String("Subject"))
                        v = QStringLiteral("Alert %1 on %2").arg(i).arg(server);
                    else if (c == QLatin1String("SQL_Push"))
                        v = 0;
                    else
                        v = QStringLiteral("all");
                    q.addBindValue(v);
                }
                ok = q.exec();
            }
            if (ok)
                ok = db.commit();
            if (!ok)
                *error = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Shows the catalogue and serves events until it shows its first record and the server combo is
// filled; the seconds it took, or -1.
double openCatalogue(int expectedAlerts, int* servers) {
    QElapsedTimer timer;
    timer.start();
    auto* window = new ViewAlerts;
    window->show();
    const QString wanted =
        expectedAlerts > 0 ? QStringLiteral(" Record 1 of %1").arg(expectedAlerts) : QString();
    for (;;) {
        QApplication::processEvents();
        const bool shown = expectedAlerts == 0 || window->panelText(2) == wanted;
        if (shown && window->isVisible() && (expectedAlerts == 0 || window->Cbo->count() > 0))
            break;
        if (timer.elapsed() > 600000)
            return -1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    *servers = window->Cbo->count();
    window->close();
    delete window;
    QApplication::processEvents();
    return seconds;
}

int countAlerts(const QString& path) {
    const QString name = QStringLiteral("bench-count");
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM Alert")) && q.next())
                n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return n;
}

} // namespace

int main(int argc, char** argv) {
    const int generated = argc == 3 ? std::atoi(argv[2]) : 100000;
    if ((argc != 2 && argc != 3) || generated <= 0) {
        std::fprintf(stderr, "usage: catalogue_bench SCHEDULE_DB [ALERTS]\n");
        return 2;
    }
    const QString database = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    if (!QFileInfo::exists(database)) {
        QCoreApplication generator(argc, argv);
        QString error;
        if (!generate(database, generated, &error)) {
            std::fprintf(stderr, "cannot make %s: %s\n", qPrintable(database), qPrintable(error));
            return 1;
        }
        execv("/proc/self/exe", argv); // measure in a fresh process
        std::perror("execv");
        return 1;
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KV_NO_MODAL", "1"); // a message box would end the run loudly rather than wait
    QApplication app(argc, argv);
    const int alerts = countAlerts(database);
    if (alerts <= 0) {
        std::fprintf(stderr, "no alerts in %s\n", qPrintable(database));
        return 1;
    }

    // the same window on an empty table first: what the window costs without alerts
    QTemporaryDir emptyHome;
    AppFolder::setRoot(emptyHome.path());
    if (!PrepareApplicationFolder().isEmpty())
        return 1;
    int servers = 0;
    if (openCatalogue(0, &servers) < 0)
        return 1;
    const long emptyKb = peakRssKb();

    QTemporaryDir home;
    AppFolder::setRoot(home.path());
    const QString scheduleDb = AppFolder::path(Known::ScheduleDb);
    if (!QDir().mkpath(QFileInfo(scheduleDb).absolutePath()) || !QFile::link(database, scheduleDb))
        return 1;
    const double seconds = openCatalogue(alerts, &servers);
    if (seconds < 0)
        return 1;
    const long peakKb = peakRssKb();

    std::printf(
        "alerts %d\nservers %d\nseconds %.3f\nempty_window_peak_kb %ld\npeak_kb %ld\nover_empty_kb %ld\n",
        alerts, servers, seconds, emptyKb, peakKb, peakKb - emptyKb);
    return 0;
}
