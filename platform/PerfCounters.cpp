#include "platform/PerfCounters.h"

#include "platform/ErrorWords.h"
#include "platform/LocalComputer.h"
#include "platform/ProcSamples.h"
#include "platform/SshTransport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSysInfo>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

namespace kv::platform {

QString counterPath(const QString& machine, const QString& object, const QString& instance,
                    const QString& counter) {
    QString path = QStringLiteral("\\\\") + machine + QLatin1Char('\\') + object;
    if (!instance.isEmpty())
        path += QLatin1Char('(') + instance + QLatin1Char(')');
    return path + QLatin1Char('\\') + counter;
}

QStringList CounterCatalogue::paths() const {
    QStringList list;
    for (const CounterObject& o : objects) {
        const QStringList instances = o.instances.isEmpty() ? QStringList{QString()} : o.instances;
        for (const QString& instance : instances)
            for (const QString& counter : o.counters)
                list << counterPath(machine, o.name, instance, counter);
    }
    return list;
}

QString localComputerName() {
    return QSysInfo::machineHostName().trimmed().section(QLatin1Char('.'), 0, 0);
}

namespace {

using namespace procsamples;

class ProcQuery final : public CounterQuery {
public:
    explicit ProcQuery(const CounterSources& sources)
        : m_sources(sources) {}

    CounterStatus add(const QString& path, CounterHandle* handle) override {
        if (handle)
            *handle = 0;
        if (m_closed)
            return CounterStatus::QueryClosed;
        ParsedPath p;
        if (!parsePath(path, &p))
            return CounterStatus::BadPath;
        if (!p.machine.isEmpty() && p.machine.compare(m_sources.machine, Qt::CaseInsensitive) != 0)
            return CounterStatus::NoMachine;
        bool objectKnown = false;
        const Definition* d = findDefinition(p.object, p.counter, &objectKnown);
        if (!objectKnown)
            return CounterStatus::NoObject;
        if (!d)
            return CounterStatus::NoCounter;
        if (!sourcePresent(d->source))
            return CounterStatus::NoObject;
        if (d->instanced != p.hasInstance || (p.hasInstance && p.instance.isEmpty()))
            return CounterStatus::NoInstance;
        m_counters.push_back({d, p.instance});
        m_wanted[int(d->source)] = true;
        if (handle)
            *handle = CounterHandle(m_counters.size());
        return CounterStatus::ValidData;
    }

    bool collect() override {
        if (m_closed)
            return false;
        m_previous = std::move(m_current);
        m_current = readSample(m_sources, m_wanted);
        ++m_collects;
        return true;
    }

    CounterValue value(CounterHandle handle) const override {
        if (m_closed)
            return {0, CounterStatus::QueryClosed};
        if (handle < 1 || handle > int(m_counters.size()))
            return {0, CounterStatus::NoCounter};
        if (m_collects == 0)
            return {0, CounterStatus::InvalidData};
        const Counter& c = m_counters[size_t(handle - 1)];
        const int source = int(c.definition->source);
        if (!m_current.read[source])
            return {0, CounterStatus::NoObject};
        switch (c.definition->measure) {
        case Measure::AvailableMBytes:
            return known(std::floor(m_current.availableKb / 1024), m_current.availableKb);
        case Measure::CommittedPercent:
            if (m_current.commitLimitKb <= 0 || m_current.committedKb < 0)
                return {0, CounterStatus::InvalidData};
            return {100.0 * m_current.committedKb / m_current.commitLimitKb, CounterStatus::ValidData};
        case Measure::Processes:
            return known(m_current.processes, m_current.processes);
        case Measure::Threads:
            return known(m_current.threads, m_current.threads);
        case Measure::CpuPercent:
            return rate(
                m_current.cpu, m_previous.cpu, c.instance, source, false, [](Pair now, Pair before, double) {
                    const double total = now.b - before.b;
                    if (total < 0)
                        return -1.0;
                    return total == 0 ? 0.0 : std::clamp(100.0 * (now.a - before.a) / total, 0.0, 100.0);
                });
        case Measure::DiskReads:
        case Measure::BytesReceived:
            return rate(table(c.definition->source, m_current), table(c.definition->source, m_previous),
                        c.instance, source, true,
                        [](Pair now, Pair before, double s) { return (now.a - before.a) / s; });
        case Measure::DiskWrites:
        case Measure::BytesSent:
            return rate(table(c.definition->source, m_current), table(c.definition->source, m_previous),
                        c.instance, source, true,
                        [](Pair now, Pair before, double s) { return (now.b - before.b) / s; });
        }
        return {0, CounterStatus::NoCounter};
    }

    void close() override {
        m_closed = true;
        m_counters.clear();
    }

private:
    struct Counter {
        const Definition* definition;
        QString instance;
    };

    static CounterValue known(double value, double raw) {
        return raw < 0 ? CounterValue{0, CounterStatus::InvalidData}
                       : CounterValue{value, CounterStatus::ValidData};
    }

    static const QHash<QString, Pair>& table(Source s, const Sample& sample) {
        return s == Source::DiskStats ? sample.disks : sample.interfaces;
    }

    template <class F>
    CounterValue rate(const QHash<QString, Pair>& now, const QHash<QString, Pair>& before,
                      const QString& instance, int source, bool perSecond, F compute) const {
        const auto at = now.constFind(instance);
        if (at == now.constEnd())
            return {0, CounterStatus::NoInstance};
        const auto was = before.constFind(instance);
        const double seconds = double(m_current.atMs - m_previous.atMs) / 1000.0;
        if (m_collects < 2 || !m_previous.read[source] || was == before.constEnd() || seconds < 0)
            return {0, CounterStatus::InvalidData};
        // per-second rates need elapsed time; the processor share needs none
        if (seconds == 0 && perSecond)
            return {0, CounterStatus::InvalidData};
        const double v = compute(*at, *was, seconds);
        if (v < 0) // a counter that went backwards (wrapped or reset)
            return {0, CounterStatus::InvalidData};
        return {v, CounterStatus::ValidData};
    }

    bool sourcePresent(Source s) {
        const int i = int(s);
        if (!m_checked[i]) {
            m_checked[i] = true;
            std::array<bool, kSources> one{};
            one[i] = true;
            m_present[i] = readSample(m_sources, one).read[i];
        }
        return m_present[i];
    }

    CounterSources m_sources;
    std::vector<Counter> m_counters;
    std::array<bool, kSources> m_wanted{};
    std::array<bool, kSources> m_checked{};
    std::array<bool, kSources> m_present{};
    Sample m_previous;
    Sample m_current;
    int m_collects = 0;
    bool m_closed = false;
};

// Another computer's /proc, read with cat (and listed with ls) over `transport`.
CounterSources remoteSources(const QString& machine, const std::shared_ptr<SshTransport>& transport,
                             const std::function<qint64()>& nowMs) {
    CounterSources sources;
    sources.machine = machine;
    sources.nowMs = nowMs;
    sources.read = [transport](const QString& path, QByteArray* bytes) {
        const ToolResult done =
            transport->run(QStringLiteral("cat"), {QStringLiteral("--"), path}, ToolRunner::kListingTimeoutMs);
        if (!done.succeeded())
            return false;
        *bytes = done.output;
        return true;
    };
    sources.procEntries = [transport](QStringList* entries) {
        const ToolResult done = transport->run(QStringLiteral("ls"), {QStringLiteral("-1"), QStringLiteral("/proc")},
                                               ToolRunner::kListingTimeoutMs);
        if (!done.succeeded())
            return false;
        *entries = QString::fromUtf8(done.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return true;
    };
    return sources;
}

// The objects whose source can be read, their counters, and the instances in file order.
CounterCatalogue catalogueFrom(const CounterSources& sources) {
    std::array<bool, kSources> all;
    all.fill(true);
    QHash<int, QStringList> orders;
    const Sample s = readSample(sources, all, &orders);
    CounterCatalogue cat;
    cat.machine = sources.machine;
    for (const Definition& d : kDefinitions) {
        const int source = int(d.source);
        if (!s.read[source])
            continue;
        const QStringList instances = d.instanced ? orders.value(source) : QStringList();
        if (d.instanced && instances.isEmpty())
            continue;
        const QString name = QLatin1String(d.object);
        if (cat.objects.isEmpty() || cat.objects.last().name != name)
            cat.objects.push_back({name, {}, instances});
        cat.objects.last().counters << QLatin1String(d.counter);
    }
    return cat;
}

// This computer's counters, and those of every other computer a path names, each from its own
// query; the handles are this query's own.
class MachinesQuery final : public CounterQuery {
public:
    explicit MachinesQuery(CounterSources local)
        : m_local(std::move(local)) {}

    CounterStatus add(const QString& path, CounterHandle* handle) override {
        if (handle)
            *handle = 0;
        if (m_closed)
            return CounterStatus::QueryClosed;
        QString machine;
        if (path.startsWith(QLatin1String("\\\\")))
            machine = path.mid(2).section(QLatin1Char('\\'), 0, 0);
        const bool here = machine.isEmpty() || machine.compare(m_local.machine, Qt::CaseInsensitive) == 0 ||
                          isLocalComputer(machine);
        CounterQuery* query = here ? localQuery() : remoteQuery(machine);
        if (!query)
            return CounterStatus::NoMachine;
        // the local query knows its computer by one name only
        const QString asked = here && !machine.isEmpty()
                                  ? QStringLiteral("\\\\") + m_local.machine + path.mid(2 + machine.size())
                                  : path;
        CounterHandle inner = 0;
        const CounterStatus status = query->add(asked, &inner);
        if (inner != 0) {
            m_handles.push_back({query, inner});
            if (handle)
                *handle = CounterHandle(m_handles.size());
        }
        return status;
    }

    bool collect() override {
        if (m_closed)
            return false;
        if (m_here)
            m_here->collect();
        for (auto& remote : m_remote)
            if (remote.query)
                remote.query->collect();
        return true;
    }

    CounterValue value(CounterHandle handle) const override {
        if (m_closed)
            return {0, CounterStatus::QueryClosed};
        if (handle < 1 || handle > int(m_handles.size()))
            return {0, CounterStatus::NoCounter};
        const auto& [query, inner] = m_handles[size_t(handle - 1)];
        return query->value(inner);
    }

    void close() override {
        m_closed = true;
        m_handles.clear();
        m_here.reset();
        m_remote.clear(); // the connections end here
    }

private:
    struct Remote {
        QString machine;
        std::shared_ptr<SshTransport> transport;
        std::unique_ptr<CounterQuery> query; // nullptr: that computer was not reached
    };

    CounterQuery* localQuery() {
        if (!m_here)
            m_here = std::make_unique<ProcQuery>(m_local);
        return m_here.get();
    }

    CounterQuery* remoteQuery(const QString& machine) {
        for (auto& remote : m_remote)
            if (remote.machine.compare(machine, Qt::CaseInsensitive) == 0)
                return remote.query.get();
        Remote remote{machine, std::make_shared<SshTransport>(machine, QString(), false), nullptr};
        QString error;
        if (SshTransport::isValidServerName(machine) && remote.transport->open({}, &error))
            remote.query = std::make_unique<ProcQuery>(remoteSources(machine, remote.transport, m_local.nowMs));
        else
            remote.transport.reset();
        m_remote.push_back(std::move(remote));
        return m_remote.back().query.get();
    }

    CounterSources m_local;
    std::unique_ptr<CounterQuery> m_here;
    std::vector<Remote> m_remote;
    std::vector<std::pair<CounterQuery*, CounterHandle>> m_handles;
    bool m_closed = false;
};

class ProcCounters final : public PerfCounters {
public:
    explicit ProcCounters(CounterSources sources)
        : m_sources(std::move(sources)) {}

    CounterCatalogue catalogue() override { return catalogueFrom(m_sources); }

    // Another machine's catalogue over a connection of its own, ended once it is read.
    CounterCatalogue catalogueOf(const QString& machine, QString* error) override {
        if (machine.isEmpty() || machine.compare(m_sources.machine, Qt::CaseInsensitive) == 0 ||
            (!m_sources.read && isLocalComputer(machine)))
            return catalogue();
        if (m_sources.read) // the sources already stand for one machine's files
            return PerfCounters::catalogueOf(machine, error);
        if (!SshTransport::isValidServerName(machine)) {
            *error = QLatin1String(errors::kInvalidServerPrefix) + machine;
            return {};
        }
        const auto transport = std::make_shared<SshTransport>(machine, QString(), false);
        if (!transport->open({}, error))
            return {};
        CounterCatalogue cat = catalogueFrom(remoteSources(machine, transport, m_sources.nowMs));
        if (cat.objects.isEmpty())
            *error = QStringLiteral("No counter of %1 can be read").arg(machine);
        return cat;
    }

    std::unique_ptr<CounterQuery> openQuery(QString*) override {
        if (m_sources.read)
            return std::make_unique<ProcQuery>(m_sources);
        return std::make_unique<MachinesQuery>(m_sources);
    }

private:
    CounterSources m_sources;
};

PerfCounters* g_counters = nullptr;

} // namespace

CounterCatalogue PerfCounters::catalogueOf(const QString& machine, QString* error) {
    CounterCatalogue here = catalogue();
    if (machine.isEmpty() || machine.compare(here.machine, Qt::CaseInsensitive) == 0)
        return here;
    *error = QLatin1String(errors::kUnavailable);
    return {};
}

std::unique_ptr<PerfCounters> makeProcCounters(CounterSources sources) {
    if (sources.machine.isEmpty())
        sources.machine = localComputerName();
    if (!sources.nowMs)
        sources.nowMs = [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
    return std::make_unique<ProcCounters>(std::move(sources));
}

void setPerfCounters(PerfCounters* counters) {
    g_counters = counters;
}

PerfCounters& perfCounters() {
    if (g_counters)
        return *g_counters;
    static const std::unique_ptr<PerfCounters> local = makeProcCounters({});
    return *local;
}

} // namespace kv::platform
