// responsiveness_bench WORKDIR [CASE...]: the real windows, offscreen, doing their longest waits while a
// 10 ms timer on the GUI thread records the longest gap between its ticks (what an operator feels as a
// frozen console). Every dialog is answered at once by the tests' recorder, so no modal box is counted.
// The cases, in this order unless named:
//   import5m, import1m  the console (alarms & logs) imports a 5,000,000- / 1,000,000-line service log,
//                       from Enter on "Service logs" to "Records found"; import_bench then imports the
//                       same file in a process of its own, and console_bench lists the table it left:
//                       the ratio to import_bench, and to import_bench and the listing together;
//   close               Close 0.5 s into the 5,000,000-line import: the time from Close to the window
//                       gone, and the rows of `Export` before and after (they must be the same);
//   graph               the service report window loads a 2,000,000-line log and draws its first chart
//                       (import_bench on the same file beside it);
//   connect             the process manager connects to a server whose ssh waits out its ConnectTimeout;
//   listing             the service manager lists another machine whose systemctl sleeps 5 s;
//   counters            the counter viewer samples another machine whose cat sleeps 3 s, for 10 s.
// WORKDIR keeps the generated logs (made once, in import_bench's line format), the application folder
// and import_bench's database between runs. Each case prints one line of "name value" pairs.

#include "admin/AdminWindows.h"
#include "admin/PerfCounter.h"
#include "admin/ProcessManagerNow.h"
#include "admin/ServiceManagerNow.h"
#include "bench/EngineLog.h"
#include "common/AppFolder.h"
#include "common/AppSetup.h"
#include "console/Console_Main.h"
#include "platform/SshTransport.h"
#include "reports/GraphProfiles.h"
#include "reports/GraphWindow.h"
#include "tests/support/machine/FakeSsh.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/SideMenu.h"
#include "widgets/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace kv;

namespace {

// The longest gap between two ticks of a 10 ms timer of the GUI thread, while it runs.
class GapRecorder final {
public:
    GapRecorder() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(m_clock.nsecsElapsed()); });
    }
    void start() {
        m_longest = 0;
        m_longestAt = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    // The gap still open at the stop counts too: a hold that lasts to the end is a hold.
    double stopMs() {
        m_timer.stop();
        tick(m_clock.nsecsElapsed());
        return m_longest / 1e6;
    }
    // Where the longest gap began, in milliseconds from the start.
    double longestAtMs() const { return m_longestAt / 1e6; }

private:
    void tick(qint64 now) {
        if (now - m_last > m_longest) {
            m_longest = now - m_last;
            m_longestAt = m_last;
        }
        // KV_BENCH_GAPS=MS: every gap longer than MS on standard error, in CLOCK_MONOTONIC seconds, to
        // be laid beside a profile of the GUI thread (perf record -k CLOCK_MONOTONIC)
        if (s_report > 0 && now - m_last > s_report * 1'000'000LL)
            std::fprintf(stderr, "gap %.1f ms from %.6f to %.6f\n", (now - m_last) / 1e6,
                         (m_clock.msecsSinceReference() * 1'000'000LL + m_last) / 1e9,
                         (m_clock.msecsSinceReference() * 1'000'000LL + now) / 1e9);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_longestAt = 0;
    static inline const int s_report = qEnvironmentVariableIntValue("KV_BENCH_GAPS");
};

// How long the timer goes on once a case's work is done: a hold the window leaves for later (a
// queued fit of the columns, a first paint of the list) counts too.
constexpr int kSettleMs = 500;

// Serves events until `done` or `timeoutMs`; false on the time-out.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void serve(int ms) {
    waitFor([] { return false; }, ms);
}

// Closes a window as its operator does and serves events until it is deleted (it deletes itself on
// close), so what its close leaves to a worker is done before the next case.
// What a manager's Connect on web1 measured, from the click until `panel` says `text`.
struct ConnectRun {
    bool reached = false;
    double seconds = 0;
    double gap = 0;
    double gapAt = 0;
};

template <class W> ConnectRun timeConnect(QPointer<W>& w, int panel, const QString& text) {
    serve(300);
    w->ComboDomaine->setEditText(QStringLiteral("LAB"));
    w->ComboServer->setEditText(QStringLiteral("web1"));
    GapRecorder gaps;
    QElapsedTimer clock;
    gaps.start();
    clock.start();
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    ConnectRun run;
    run.reached = waitFor([&] { return w && w->panelText(panel) == text; }, 120'000);
    run.seconds = clock.nsecsElapsed() / 1e9;
    serve(kSettleMs);
    run.gap = gaps.stopMs();
    run.gapAt = gaps.longestAtMs();
    return run;
}

template <class W> void closeAndWait(QPointer<W>& w) {
    if (w)
        w->close();
    waitFor([&] { return !w; }, 120'000);
    delete w.data();
    test::flushDeletes();
}

struct Bench {
    QString work;
    test::UiRecorder ui;

    QString log(int lines) const {
        return QDir(work).filePath(QStringLiteral("lines%1Service.log").arg(lines));
    }
    QString ensureLog(int lines) const {
        const QString path = log(lines);
        if (!QFileInfo::exists(path)) {
            const QString part = path + QStringLiteral(".part");
            if (!bench::writeEngineLog(part, Kind::Service, lines) || !QFile::rename(part, path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                std::exit(1);
            }
        }
        return path;
    }

    // The seconds a peer prints of itself ("seconds S", or "... seconds S ..." on one line), run in a
    // process of its own next to this one; -1 when it failed.
    static double peerSeconds(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, arguments);
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                         p.readAllStandardError().constData());
            return -1;
        }
        const QList<QByteArray> words = p.readAllStandardOutput().simplified().split(' ');
        const qsizetype at = words.indexOf("seconds");
        return at >= 0 && at + 1 < words.size() ? words.at(at + 1).toDouble() : -1;
    }
    // import_bench on `file` into its own database (refilled from the second run on, as the console's
    // table is).
    double importBench(const QString& file) const {
        return peerSeconds(
            QStringLiteral("import_bench"),
            {QStringLiteral("Service"), QDir(work).filePath(QStringLiteral("import_bench.mdb")), file});
    }
    // console_bench's listing of the console's own `Export`: the count and first rows the console adds
    // to an import before "Records found".
    static double listingBench() {
        return peerSeconds(QStringLiteral("console_bench"),
                           {AppFolder::path(reportDatabase(Kind::Service)), QStringLiteral("listing")});
    }

    static qint64 exportRows() {
        qint64 rows = -1;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-count"));
            db.setDatabaseName(AppFolder::path(reportDatabase(Kind::Service)));
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("SELECT count(*) FROM Export")) && q.next())
                    rows = q.value(0).toLongLong();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-count"));
        return rows;
    }

    // A console window, shown and settled; the import starts on Return on "Service logs".
    Console_Main* console() {
        auto* w = new Console_Main;
        w->show();
        serve(300);
        return w;
    }
    static void pressServiceLogs(Console_Main* w) {
        QAbstractButton* item = w->xpSideMenuGlobal->itemButton(3, 2);
        item->setFocus();
        QTest::keyClick(item, Qt::Key_Return);
    }
    static bool recordsFound(Console_Main* w) {
        return w->panelText(3).startsWith(QLatin1String("Records found"));
    }

    void import(const char* name, int lines) {
        const QString file = ensureLog(lines);
        QPointer<Console_Main> w = console();
        ui.answerFile(file);
        GapRecorder gaps;
        QElapsedTimer clock;
        gaps.start();
        clock.start();
        pressServiceLogs(w);
        const bool found = waitFor([&] { return w && recordsFound(w); }, 600'000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        serve(kSettleMs);
        const double gap = gaps.stopMs();
        const QString count = w ? w->panelText(3) : QString();
        closeAndWait(w);
        const double peer = importBench(file);
        const double listing = listingBench();
        std::printf(
            "case %s lines %d gap_ms %.1f gap_at_ms %.0f seconds %.3f import_bench_seconds %.3f ratio %.3f "
            "listing_seconds %.3f ratio_with_listing %.3f found %d panel \"%s\"\n",
            name, lines, gap, gaps.longestAtMs(), seconds, peer, peer > 0 ? seconds / peer : 0.0, listing,
            peer > 0 && listing > 0 ? seconds / (peer + listing) : 0.0, found ? 1 : 0, qPrintable(count));
        std::fflush(stdout);
    }

    void closeDuringImport() {
        const QString file = ensureLog(5'000'000);
        const qint64 before = exportRows();
        QPointer<Console_Main> w = console();
        ui.answerFile(file);
        GapRecorder gaps;
        QElapsedTimer clock, sinceClose;
        bool clicked = false;
        bool busyAtClose = false;
        QTimer::singleShot(500, w, [&] {
            busyAtClose = !recordsFound(w);
            sinceClose.start();
            clicked = true;
            QTest::mouseClick(w->CmdClose, Qt::LeftButton);
        });
        gaps.start();
        clock.start();
        pressServiceLogs(w);
        const bool gone = waitFor([&] { return clicked && !w; }, 600'000);
        const double closeMs = clicked ? sinceClose.nsecsElapsed() / 1e6 : -1;
        const double closeAt = clock.nsecsElapsed() / 1e6 - closeMs;
        serve(kSettleMs);
        const double gap = gaps.stopMs();
        delete w.data();
        test::flushDeletes();
        const qint64 after = exportRows();
        std::printf("case close gap_ms %.1f gap_at_ms %.0f close_at_ms %.0f close_to_gone_ms %.1f gone %d "
                    "importing_at_close %d "
                    "rows_before %lld rows_after %lld same %d\n",
                    gap, gaps.longestAtMs(), closeAt, closeMs, gone ? 1 : 0, busyAtClose ? 1 : 0, before,
                    after, before == after ? 1 : 0);
        std::fflush(stdout);
    }

    void graph() {
        const int lines = 2'000'000;
        const QString file = ensureLog(lines);
        QPointer<GraphWindow> w = new GraphWindow(*GraphProfiles::find(QStringLiteral("ServiceGraph")));
        if (!w->isUsable()) {
            std::fprintf(stderr, "the service report window cannot open its database\n");
            std::exit(1);
        }
        w->resize(1600, 1000);
        w->show();
        serve(300);
        const int drawings = w->drawings();
        ui.answerFile(file);
        GapRecorder gaps;
        QElapsedTimer clock;
        gaps.start();
        clock.start();
        QTest::mouseClick(w->SelectFile1, Qt::LeftButton);
        const bool loaded = waitFor(
            [&] {
                return w && !w->isLoading() && w->ProgressLabel->text() == GraphProfiles::loaded() &&
                       w->drawings() > drawings;
            },
            600'000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        serve(kSettleMs);
        const double gap = gaps.stopMs();
        const int rows = w ? w->rowCount() : -1;
        closeAndWait(w);
        const double peer = importBench(file);
        std::printf("case graph lines %d gap_ms %.1f gap_at_ms %.0f seconds %.3f import_bench_seconds %.3f "
                    "ratio %.3f loaded %d "
                    "rows_charted %d\n",
                    lines, gap, gaps.longestAtMs(), seconds, peer, peer > 0 ? seconds / peer : 0.0,
                    loaded ? 1 : 0, rows);
        std::fflush(stdout);
    }

    // The process manager's connect to web1, whose ssh (first on PATH) waits out its ConnectTimeout as
    // it would for a machine that does not answer, then fails as ssh does.
    void connect() {
        const QString bin = QDir(work).filePath(QStringLiteral("slow-ssh"));
        QDir().mkpath(bin);
        QFile ssh(bin + QStringLiteral("/ssh"));
        if (!ssh.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::exit(1);
        ssh.write("#!/bin/sh\n"
                  "t=10\n"
                  "for a in \"$@\"; do case \"$a\" in ConnectTimeout=*) t=${a#ConnectTimeout=};; esac; done\n"
                  "sleep \"$t\"\n"
                  "echo \"ssh: connect to host web1 port 22: Connection timed out\" >&2\n"
                  "exit 255\n");
        ssh.close();
        ssh.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + path);

        QPointer<ProcessManagerNow> w =
            WindowRegistry::instance().open<ProcessManagerNow>(QStringLiteral("ProcessManagerNow"));
        const ConnectRun run = timeConnect(w, 1, QStringLiteral("Unable to connect"));
        const QString cause = w ? w->panelText(2) : QString();
        test::closeAllWindows();
        test::flushDeletes();
        qputenv("PATH", path);
        std::printf(
            "case connect gap_ms %.1f gap_at_ms %.0f seconds %.3f unable_to_connect %d cause \"%s\"\n", run.gap,
            run.gapAt, run.seconds, run.reached ? 1 : 0, qPrintable(cause));
        std::fflush(stdout);
    }

    // The service manager connected to web1 (a fake ssh client), whose systemctl sleeps 5 s on the listing.
    void listing() {
        test::FakeSsh ssh;
        ssh.answerWith(QStringLiteral("systemctl_list-units"),
                       "sleep 5\n"
                       "printf 'cron.service loaded active running Regular background jobs\\n"
                       "nginx.service loaded inactive dead A web server\\n'\n");
        ssh.answer(QStringLiteral("systemctl_list-unit-files"),
                   "cron.service enabled enabled\nnginx.service disabled enabled\n");
        QPointer<ServiceManagerNow> w =
            WindowRegistry::instance().open<ServiceManagerNow>(QStringLiteral("ServiceManagerNow"));
        const ConnectRun run = timeConnect(w, 3, QStringLiteral("Service listing done"));
        const int rows = w ? w->objectRows().rowCount() : -1;
        test::closeAllWindows();
        test::flushDeletes();
        std::printf("case listing gap_ms %.1f gap_at_ms %.0f seconds %.3f listed %d rows %d\n", run.gap,
                    run.gapAt, run.seconds, run.reached ? 1 : 0, rows);
        std::fflush(stdout);
    }

    // The counter viewer reading a counter of web1 (a fake ssh client), whose cat sleeps 3 s, for 10 s
    // from the counter's adding on (the viewer's own 1 s timer samples meanwhile).
    void counters() {
        test::FakeSsh ssh;
        ssh.answerWith(QStringLiteral("cat"), QByteArray("sleep 3\n") + test::kCounterSourcesScript);
        QPointer<PerfCounter> w = WindowRegistry::instance().open<PerfCounter>(QStringLiteral("PerfCounter"));
        serve(300);
        ui.answerCounters({QStringLiteral("\\\\web1\\Processor(_Total)\\% Processor Time")});
        GapRecorder gaps;
        QElapsedTimer clock;
        gaps.start();
        clock.start();
        QTest::mouseClick(test::child<QPushButton>(w, QStringLiteral("cmdAddCounter")), Qt::LeftButton);
        waitFor([&] { return !w || clock.elapsed() >= 10'000; }, 600'000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        serve(kSettleMs);
        const double gap = gaps.stopMs();
        int cats = 0;
        for (const QStringList& run : ssh.runs())
            cats += run.value(0) == QLatin1String("cat");
        const QString value = w ? w->rows().cell(0, 1) : QString();
        test::closeAllWindows();
        test::flushDeletes();
        std::printf("case counters gap_ms %.1f gap_at_ms %.0f seconds %.3f cat_runs %d value \"%s\"\n", gap,
                    gaps.longestAtMs(), seconds, cats, qPrintable(value));
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    // as the console's main(): a run of this executable as ssh's askpass program answers and ends here
    const int askpass = platform::answerAskpass();
    if (askpass >= 0)
        return askpass;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KV_NO_MODAL", "1"); // a dialog no recorder answers fails loudly rather than waiting
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QStringList all{QStringLiteral("import5m"), QStringLiteral("import1m"), QStringLiteral("close"),
                          QStringLiteral("graph"),    QStringLiteral("connect"),  QStringLiteral("listing"),
                          QStringLiteral("counters")};
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: responsiveness_bench WORKDIR [%s ...]\n",
                     qPrintable(all.join(QLatin1Char(' '))));
        return 2;
    }
    Bench bench;
    bench.work = QFileInfo(args.takeFirst()).absoluteFilePath();
    const QStringList cases = args.isEmpty() ? all : args;
    for (const QString& c : cases)
        if (!all.contains(c)) {
            std::fprintf(stderr, "unknown case %s\n", qPrintable(c));
            return 2;
        }
    const QString home = QDir(bench.work).filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    AppFolder::setRoot(home);
    const QStringList errors = PrepareApplicationFolder();
    if (!errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(errors.join(QLatin1Char('\n'))));
        return 1;
    }
    RegisterAdminWindows();
    for (const QString& c : cases) {
        if (c == QLatin1String("import5m"))
            bench.import("import5m", 5'000'000);
        else if (c == QLatin1String("import1m"))
            bench.import("import1m", 1'000'000);
        else if (c == QLatin1String("close"))
            bench.closeDuringImport();
        else if (c == QLatin1String("graph"))
            bench.graph();
        else if (c == QLatin1String("connect"))
            bench.connect();
        else if (c == QLatin1String("listing"))
            bench.listing();
        else if (c == QLatin1String("counters"))
            bench.counters();
    }
    test::closeAllWindows();
    test::flushDeletes();
    return 0;
}
