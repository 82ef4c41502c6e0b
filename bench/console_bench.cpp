// console_bench DATABASE [listing|search]: the console's list over `Export` of a report database, offscreen:
// (a) the listing of a "Service logs" view over the whole table, (b) a search of `server` with an empty text
// sorted by `Time` descending. Each prints the rows, the seconds until the count, the column widths
// and the first 50 rows are ready, and the peak resident memory.

#include "bench/PeakMemory.h"
#include "common/Db.h"
#include "console/RecordQuery.h"
#include "console/RecordSnapshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <cstdio>

using namespace kv;
using kv::bench::peakRssKb;

namespace {

// What a view does once its table is filled: its own connection, the columns, the snapshot, the
// widths, and the rows the list shows first.
bool run(const char* label, const QString& path, bool search) {
    QElapsedTimer timer;
    timer.start();
    DbConnection cn(QStringLiteral("bench"));
    QString error;
    if (!cn.open(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    const QStringList columns =
        RecordSnapshot::tableColumns(cn.name(), QStringLiteral("Export"), path, &error);
    if (columns.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    std::optional<RecordQuery> query = RecordQuery::all(QStringLiteral("Export"), columns);
    if (search)
        query = RecordQuery::search(QStringLiteral("Export"), columns, QStringLiteral("server"), QString(),
                                    QStringLiteral("Time"), true, &error);
    RecordSnapshot model;
    QTableView view;
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.setModel(&model);
    if (!query || !model.load(cn.name(), *query, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    const QList<int> widths = model.widths();
    for (int c = 0; c < widths.size(); ++c)
        view.horizontalHeader()->resizeSection(c, int(widths.at(c) * 140.5 / 15));
    qint64 chars = 0;
    for (int r = 0; r < qMin(50, model.rowCount()); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            chars += model.text(r, c).size();
    view.resize(900, 500);
    view.show();
    QCoreApplication::processEvents();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%s rows %lld seconds %.3f peak_rss_kb %ld first_rows_chars %lld\n", label,
                static_cast<long long>(model.count()), seconds, peakRssKb(), static_cast<long long>(chars));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray only = argc == 3 ? QByteArray(argv[2]) : QByteArray();
    if (argc < 2 || argc > 3 || !QFileInfo(QString::fromLocal8Bit(argv[1])).isFile() ||
        (!only.isEmpty() && only != "listing" && only != "search")) {
        std::fprintf(stderr, "usage: console_bench DATABASE [listing|search]\n");
        return 2;
    }
    const QString path = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    // one of the two alone gives its own peak memory
    const bool ok =
        (only == "search" || run("listing", path, false)) && (only == "listing" || run("search", path, true));
    return ok ? 0 : 1;
}
