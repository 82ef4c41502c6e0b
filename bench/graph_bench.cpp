// graph_bench HOME [FILE]: loads an engine service log into DatabaseService.mdb of the application
// folder HOME through the service report window's own load (the window offscreen), then redraws the
// chart of one service on one server, and prints the lines, the load seconds, the lines per second,
// the milliseconds of choosing that pair (its rows read, mapped and drawn), the median milliseconds of
// five redraws of it (a resize, another chart kind) and the peak resident memory. Without FILE it first
// writes a log of 500,000 lines, 43,200 of them for the service Spooler on SRV01, into HOME/log.

#include "bench/EngineLog.h"
#include "bench/PeakMemory.h"
#include "common/AppFolder.h"
#include "common/AppSetup.h"
#include "reports/GraphProfiles.h"
#include "reports/GraphWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kv;
using kv::bench::peakRssKb;

namespace {

constexpr int GeneratedLines = 500000;
constexpr int TargetRows = 43200; // one check a minute for 30 days

bool generate(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    static const char* states[] = {"Running", "Running", "Running",  "Stopped",
                                   "Paused",  "Unknown", "AlarmSent"};
    static const char* others[] = {"Dnscache", "W32Time", "LanmanServer", "EventLog", "Schedule", "Spooler"};
    // every line_step-th line is the target's, the others spread over eight servers
    const int step = GeneratedLines / TargetRows;
    int target = 0;
    kv::bench::ChunkedWriter out(f);
    for (int i = 0; i < GeneratedLines; ++i) {
        const int s = i % 60, m = (i / 60) % 60, h = (i / 3600) % 24;
        QByteArray line = "12" + QByteArray::number(1 + (i / 86400) % 28).rightJustified(2, '0') + "2026 " +
                          QByteArray::number(h).rightJustified(2, '0') + ':' +
                          QByteArray::number(m).rightJustified(2, '0') + ':' +
                          QByteArray::number(s).rightJustified(2, '0') +
                          " Customer Site Manager Severity Dashboard KESTROVA ";
        if (i % step == 0 && target < TargetRows) {
            line += "SRV01 Spooler";
            ++target;
        } else {
            line += "SRV0" + QByteArray::number(2 + i % 8) + ' ' + others[i % 6];
        }
        line += ' ' + QByteArray(states[i % 7]) + " mail 0\n";
        if (!out.add(line))
            return false;
    }
    return out.finish();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KV_NO_MODAL", "1"); // a message box would wait for nobody
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: graph_bench HOME [FILE]\n");
        return 2;
    }
    QDir().mkpath(args.at(1));
    AppFolder::setRoot(QFileInfo(args.at(1)).absoluteFilePath());
    const QStringList errors = PrepareApplicationFolder();
    if (!errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(errors.join('\n')));
        return 1;
    }
    QString file = args.value(2);
    if (file.isEmpty()) {
        file = AppFolder::path(Known::Log) + QStringLiteral("/12012026Service.log");
        if (!generate(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    file = QFileInfo(file).absoluteFilePath();

    auto* window = new GraphWindow(*GraphProfiles::find(QStringLiteral("ServiceGraph")));
    if (!window->isUsable())
        return 1;
    window->resize(1600, 1000);
    window->show();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    const bool loaded = window->LoadLogFile(file);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!loaded) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    QFile counter(file);
    qint64 lines = 0;
    if (counter.open(QIODevice::ReadOnly))
        while (!counter.readLine().isEmpty())
            ++lines;

    window->Combo_Server->setCurrentIndex(window->Combo_Server->findText(QStringLiteral("SRV01")));
    timer.restart();
    window->keyList->setCurrentIndex(window->keyList->findText(QStringLiteral("Spooler")));
    const double selectMs = timer.nsecsElapsed() / 1e6; // the rows read, mapped and drawn
    std::vector<double> redraws;
    for (int i = 0; i < 5; ++i) {
        timer.restart();
        window->DrawReport();
        redraws.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(redraws.begin(), redraws.end());
    std::printf(
        "file %s\ndatabase %s\nlines %lld\nrows_charted %d\nchart_kind %d\nload_seconds %.3f\nlines/s %.0f\n"
        "select_ms %.1f\nredraw_ms %.1f\npeak_rss_kb %ld\n",
        qPrintable(file), qPrintable(AppFolder::path(Known::GraphServiceDb)), lines, window->rowCount(),
        window->List_Type->currentIndex() + 1, seconds, seconds > 0 ? lines / seconds : 0.0, selectMs,
        redraws[redraws.size() / 2], peakRssKb());
    window->close();
    delete window;
    return 0;
}
