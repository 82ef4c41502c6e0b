// One collect and 10,000 value reads of a query of 10,000 counters (the viewer's limit), against
// `cat` of the four /proc sources to /dev/null, in the same run. Prints the median and the worst of
// each over the rounds, in milliseconds.

#include "platform/PerfCounters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace kv::platform;

namespace {
double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Takes its own copy, so sorting leaves the caller's rounds in order. The list must not be empty.
// An even count gives the upper middle value: with 50 rounds, v[25] is the 26th smallest.
QString figures(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return QStringLiteral("median %1 ms, worst %2 ms")
        .arg(v[v.size() / 2], 0, 'f', 3)
        .arg(v.back(), 0, 'f', 3);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // At least one round, since figures() needs a value; text that is no number reads as 0 and
    // becomes 1.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    constexpr int kCounters = 10000;
    QTextStream out(stdout);

    auto counters = makeProcCounters({});
    const QStringList catalogue = counters->catalogue().paths();
    // An empty catalogue has to end here, because the adding loop takes an index modulo its size.
    if (catalogue.isEmpty()) {
        out << "no counters on this machine\n";
        return 1;
    }
    QString error;
    auto query = counters->openQuery(&error);
    if (!query) {
        out << "OpenQuery failed: " << error << "\n";
        return 1;
    }
    QElapsedTimer t;
    t.start();
    std::vector<CounterHandle> handles;
    handles.reserve(kCounters);
    for (int i = 0; i < kCounters; ++i) {
        CounterHandle h = 0;
        // A catalogue shorter than the query is gone through again: with 3,000 paths, counter
        // 3,000 is path 0 once more.
        query->add(catalogue[i % catalogue.size()], &h);
        handles.push_back(h);
    }
    const double addMs = ms(t);
    query->collect(); // the first sample: rates need two

    std::vector<double> collect, reads, both, cat;
    int shown = 0;
    double sum = 0;
    for (int r = 0; r < rounds; ++r) {
        t.restart();
        query->collect();
        const double c = ms(t);
        t.restart();
        // Restarted each round, so the count printed is the last round's, while the sum runs on
        // over all of them.
        shown = 0;
        for (CounterHandle h : handles) {
            const CounterValue v = query->value(h);
            if (isShown(v.status)) {
                ++shown;
                sum += v.value;
            }
        }
        const double v = ms(t);
        collect.push_back(c);
        reads.push_back(v);
        // Added per round, as medians do not add up: collects of 1, 2, 9 with reads of 9, 2, 1
        // have medians of 2 and 2, but their sums a median of 10.
        both.push_back(c + v);

        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        // The time covers starting the process and waiting for its exit, not just the reading.
        t.restart();
        p.start(QStringLiteral("cat"), {QStringLiteral("/proc/stat"), QStringLiteral("/proc/meminfo"),
                                        QStringLiteral("/proc/diskstats"), QStringLiteral("/proc/net/dev")});
        p.waitForFinished();
        cat.push_back(ms(t));
    }

    // The checksum drops the fraction and keeps the last three digits: 1234567.8 gives 567.
    out << "catalogue: " << catalogue.size() << " paths; query: " << kCounters << " counters, " << shown
        << " with a value (checksum " << qint64(sum) % 1000 << ")\n";
    out << "adding 10,000 counters: " << QString::number(addMs, 'f', 3) << " ms\n";
    out << rounds << " rounds\n";
    out << "collect:                 " << figures(collect) << "\n";
    out << "10,000 value reads:      " << figures(reads) << "\n";
    out << "collect + reads:         " << figures(both) << "\n";
    out << "cat of the four sources: " << figures(cat) << "\n";
    return 0;
}
