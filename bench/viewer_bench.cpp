// The counter viewer's refresh of 10,000 counters (one sample, the values written into the list in
// place) against a QTreeWidget cleared and refilled with the same 10,000 rows, in the same run, both
// windows shown. Prints the median and the worst of each over the rounds, in milliseconds.

#include "admin/PerfCounter.h"
#include "platform/PerfCounters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

using namespace kv;
using namespace kv::platform;

namespace {

// Every path is accepted; each sample moves every value.
class SteppingQuery final : public CounterQuery {
public:
    CounterStatus add(const QString&, CounterHandle* handle) override {
        *handle = ++m_count;
        return CounterStatus::ValidData;
    }
    bool collect() override {
        ++m_round;
        return true;
    }
    CounterValue value(CounterHandle handle) const override {
        return {handle * 0.125 + m_round, CounterStatus::ValidData};
    }
    void close() override {}

private:
    int m_count = 0;
    int m_round = 0;
};

class SteppingCounters final : public PerfCounters {
public:
    CounterCatalogue catalogue() override { return {}; }
    std::unique_ptr<CounterQuery> openQuery(QString*) override { return std::make_unique<SteppingQuery>(); }
};

double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

QString figures(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return QStringLiteral("median %1 ms, worst %2 ms")
        .arg(v[v.size() / 2], 0, 'f', 2)
        .arg(v.back(), 0, 'f', 2);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    QTextStream out(stdout);

    SteppingCounters counters;
    setPerfCounters(&counters);
    auto* viewer = new PerfCounter;
    viewer->Timer1->stop(); // the rounds below are the ticks
    for (int i = 0; i < PerfCounter::kTableSize; ++i)
        viewer->AddCounterToQuery(QStringLiteral("\\\\BENCH\\Processor(%1)\\% Processor Time").arg(i));
    viewer->show();

    QTreeWidget peer;
    peer.setColumnCount(2);
    peer.setHeaderLabels({QStringLiteral("Performance Counter"), QStringLiteral("Value")});
    peer.show();
    SteppingQuery peerQuery;
    std::vector<CounterHandle> handles(PerfCounter::kTableSize);
    QStringList paths;
    for (int i = 0; i < PerfCounter::kTableSize; ++i) {
        peerQuery.add({}, &handles[size_t(i)]);
        paths << QStringLiteral("\\\\BENCH\\Processor(%1)\\% Processor Time").arg(i);
    }
    const QLocale locale;

    std::vector<double> viewerMs, peerMs;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        viewer->RefreshCounterValues();
        app.processEvents(); // the repaint belongs to the refresh
        viewerMs.push_back(ms(t));

        t.restart();
        peer.clear();
        peerQuery.collect();
        QList<QTreeWidgetItem*> items;
        items.reserve(PerfCounter::kTableSize);
        for (int i = 0; i < PerfCounter::kTableSize; ++i) {
            const CounterValue v = peerQuery.value(handles[size_t(i)]);
            items << new QTreeWidgetItem(QStringList{paths.at(i), PerfCounter::valueText(v.value, locale)});
        }
        peer.addTopLevelItems(items);
        app.processEvents();
        peerMs.push_back(ms(t));
    }
    out << "counters: " << PerfCounter::kTableSize << ", rounds: " << rounds << "\n";
    out << "viewer refresh in place: " << figures(viewerMs) << "\n";
    out << "QTreeWidget cleared and refilled: " << figures(peerMs) << "\n";
    viewer->close();
    delete viewer;
    setPerfCounters(nullptr);
    return 0;
}
