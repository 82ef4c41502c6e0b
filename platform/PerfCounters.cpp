#include "platform/PerfCounters.h"

#include "platform/LocalComputer.h"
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

enum class Source { Stat, MemInfo, DiskStats, NetDev, ProcList, LoadAvg };
constexpr int kSources = 6;

enum class Measure {
    CpuPercent,
    AvailableMBytes,
    CommittedPercent,
    DiskReads,
    DiskWrites,
    BytesReceived,
    BytesSent,
    Processes,
    Threads
};

struct Definition {
    const char* object;
    const char* counter;
    Source source;
    Measure measure;
    bool instanced;
    bool rate;
};

// The counters offered, in the order of the catalogue.
constexpr std::array<Definition, 9> kDefinitions{{
    {"Processor", "% Processor Time", Source::Stat, Measure::CpuPercent, true, true},
    {"Memory", "Available MBytes", Source::MemInfo, Measure::AvailableMBytes, false, false},
    {"Memory", "% Committed Bytes In Use", Source::MemInfo, Measure::CommittedPercent, false, false},
    {"PhysicalDisk", "Disk Reads/sec", Source::DiskStats, Measure::DiskReads, true, true},
    {"PhysicalDisk", "Disk Writes/sec", Source::DiskStats, Measure::DiskWrites, true, true},
    {"Network Interface", "Bytes Received/sec", Source::NetDev, Measure::BytesReceived, true, true},
    {"Network Interface", "Bytes Sent/sec", Source::NetDev, Measure::BytesSent, true, true},
    {"System", "Processes", Source::ProcList, Measure::Processes, false, false},
    {"System", "Threads", Source::LoadAvg, Measure::Threads, false, false},
}};

const char* sourceFile(Source s) {
    switch (s) {
    case Source::Stat:
        return "stat";
    case Source::MemInfo:
        return "meminfo";
    case Source::DiskStats:
        return "diskstats";
    case Source::NetDev:
        return "net/dev";
    case Source::ProcList:
        return "";
    case Source::LoadAvg:
        return "loadavg";
    }
    return "";
}

// Two counts of one instance: busy and total jiffies, reads and writes, received and sent bytes.
struct Pair {
    double a = 0;
    double b = 0;
};

// One reading of the sources a query needs.
struct Sample {
    std::array<bool, kSources> read{};
    qint64 atMs = 0;
    QHash<QString, Pair> cpu;
    QHash<QString, Pair> disks;
    QHash<QString, Pair> interfaces;
    double availableKb = -1;
    double committedKb = -1;
    double commitLimitKb = -1;
    double processes = -1;
    double threads = -1;
};

QList<QByteArray> fields(const QByteArray& line) {
    QList<QByteArray> out;
    for (const QByteArray& f : line.split(' '))
        if (!f.isEmpty())
            out << f;
    return out;
}

bool readFile(const QString& path, QByteArray* bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

void parseStat(const QByteArray& bytes, Sample* s) {
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.startsWith("cpu"))
            continue;
        const QList<QByteArray> f = fields(line);
        if (f.size() < 5)
            continue;
        // user nice system idle iowait irq softirq steal; guest time is inside user already
        double total = 0;
        for (int i = 1; i < f.size() && i <= 8; ++i)
            total += f[i].toDouble();
        const double idle = f[4].toDouble() + (f.size() > 5 ? f[5].toDouble() : 0);
        const QByteArray name = f[0].mid(3);
        s->cpu.insert(name.isEmpty() ? QStringLiteral("_Total") : QString::fromLatin1(name),
                      {total - idle, total});
    }
}

void parseMemInfo(const QByteArray& bytes, Sample* s) {
    for (const QByteArray& line : bytes.split('\n')) {
        const QList<QByteArray> f = fields(line);
        if (f.size() < 2)
            continue;
        if (f[0] == "MemAvailable:")
            s->availableKb = f[1].toDouble();
        else if (f[0] == "Committed_AS:")
            s->committedKb = f[1].toDouble();
        else if (f[0] == "CommitLimit:")
            s->commitLimitKb = f[1].toDouble();
    }
}

// Whole disks only: no loop or RAM devices, and no partition of a disk listed too (sda1 of sda,
// nvme0n1p1 of nvme0n1).
bool isPartitionOf(const QString& name, const QString& disk) {
    if (name.size() <= disk.size() || !name.startsWith(disk))
        return false;
    QStringView rest = QStringView(name).mid(disk.size());
    if (rest.startsWith(QLatin1Char('p')))
        rest = rest.mid(1);
    if (rest.isEmpty())
        return false;
    for (QChar c : rest)
        if (!c.isDigit())
            return false;
    return true;
}

void parseDiskStats(const QByteArray& bytes, Sample* s, QStringList* order) {
    QStringList names;
    QList<Pair> counts;
    for (const QByteArray& line : bytes.split('\n')) {
        const QList<QByteArray> f = fields(line);
        if (f.size() < 8)
            continue;
        const QString name = QString::fromLatin1(f[2]);
        if (name.startsWith(QLatin1String("loop")) || name.startsWith(QLatin1String("ram")))
            continue;
        names << name;
        counts << Pair{f[3].toDouble(), f[7].toDouble()};
    }
    for (int i = 0; i < names.size(); ++i) {
        bool partition = false;
        for (const QString& other : names)
            if (isPartitionOf(names[i], other)) {
                partition = true;
                break;
            }
        if (partition)
            continue;
        s->disks.insert(names[i], counts[i]);
        if (order)
            *order << names[i];
    }
}

void parseNetDev(const QByteArray& bytes, Sample* s, QStringList* order) {
    for (const QByteArray& line : bytes.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QString name = QString::fromLatin1(line.left(colon).trimmed());
        const QList<QByteArray> f = fields(line.mid(colon + 1));
        if (name.isEmpty() || f.size() < 9)
            continue;
        s->interfaces.insert(name, {f[0].toDouble(), f[8].toDouble()});
        if (order)
            *order << name;
    }
}

bool countProcesses(const CounterSources& src, Sample* s) {
    QStringList entries;
    if (src.procEntries) {
        if (!src.procEntries(&entries))
            return false;
    } else {
        QDir dir(src.procRoot);
        if (!dir.exists())
            return false;
        entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    int count = 0;
    for (const QString& entry : std::as_const(entries)) {
        bool number = false;
        entry.toUInt(&number);
        count += number ? 1 : 0;
    }
    s->processes = count;
    return true;
}

// "0.10 0.20 0.30 2/345 6789": the fourth field counts the scheduling entities, the threads.
bool parseLoadAvg(const QByteArray& bytes, Sample* s) {
    const QList<QByteArray> f = fields(bytes.trimmed());
    if (f.size() < 4 || !f[3].contains('/'))
        return false;
    bool ok = false;
    const double threads = f[3].mid(f[3].indexOf('/') + 1).toDouble(&ok);
    if (ok)
        s->threads = threads;
    return ok;
}

// Reads the given sources; `orders` collects the instance names in file order for the catalogue.
Sample readSample(const CounterSources& src, const std::array<bool, kSources>& wanted,
                  QHash<int, QStringList>* orders = nullptr) {
    Sample s;
    QByteArray bytes;
    for (int i = 0; i < kSources; ++i) {
        if (!wanted[i])
            continue;
        const Source source = Source(i);
        if (source == Source::ProcList) {
            s.read[i] = countProcesses(src, &s);
            continue;
        }
        const QString file = src.procRoot + QLatin1Char('/') + QLatin1String(sourceFile(source));
        if (!(src.read ? src.read(file, &bytes) : readFile(file, &bytes)))
            continue;
        QStringList* order = orders ? &(*orders)[i] : nullptr;
        switch (source) {
        case Source::Stat:
            parseStat(bytes, &s);
            if (order)
                for (const QByteArray& line : bytes.split('\n'))
                    if (line.startsWith("cpu"))
                        *order << (line.startsWith("cpu ") ? QStringLiteral("_Total")
                                                           : QString::fromLatin1(fields(line)[0].mid(3)));
            s.read[i] = !s.cpu.isEmpty();
            break;
        case Source::MemInfo:
            parseMemInfo(bytes, &s);
            s.read[i] = true;
            break;
        case Source::DiskStats:
            parseDiskStats(bytes, &s, order);
            s.read[i] = true;
            break;
        case Source::NetDev:
            parseNetDev(bytes, &s, order);
            s.read[i] = true;
            break;
        case Source::LoadAvg:
            s.read[i] = parseLoadAvg(bytes, &s);
            break;
        case Source::ProcList:
            break;
        }
    }
    s.atMs = src.nowMs();
    return s;
}

const Definition* findDefinition(const QString& object, const QString& counter, bool* objectKnown) {
    *objectKnown = false;
    for (const Definition& d : kDefinitions) {
        if (object.compare(QLatin1String(d.object), Qt::CaseInsensitive) != 0)
            continue;
        *objectKnown = true;
        if (counter.compare(QLatin1String(d.counter), Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
}

struct ParsedPath {
    QString machine; // empty: this computer
    QString object;
    QString instance;
    bool hasInstance = false;
    QString counter;
};

// "\\MACHINE\Object(Instance)\Counter", or without the machine "\Object(Instance)\Counter".
bool parsePath(const QString& path, ParsedPath* p) {
    QString rest;
    if (path.startsWith(QLatin1String("\\\\"))) {
        const int end = path.indexOf(QLatin1Char('\\'), 2);
        if (end < 0)
            return false;
        p->machine = path.mid(2, end - 2);
        rest = path.mid(end + 1);
    } else if (path.startsWith(QLatin1Char('\\'))) {
        rest = path.mid(1);
    } else {
        return false;
    }
    const int last = rest.lastIndexOf(QLatin1Char('\\'));
    if (last <= 0 || last == rest.size() - 1)
        return false;
    QString object = rest.left(last);
    p->counter = rest.mid(last + 1);
    const int open = object.indexOf(QLatin1Char('('));
    if (open >= 0) {
        if (!object.endsWith(QLatin1Char(')')))
            return false;
        p->hasInstance = true;
        p->instance = object.mid(open + 1, object.size() - open - 2);
        object = object.left(open);
    }
    p->object = object;
    return !object.isEmpty();
}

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
        if (SshTransport::isValidServerName(machine) && remote.transport->open({}, &error)) {
            CounterSources sources;
            sources.machine = machine;
            sources.nowMs = m_local.nowMs;
            const std::shared_ptr<SshTransport> transport = remote.transport;
            sources.read = [transport](const QString& path, QByteArray* bytes) {
                const ToolResult done = transport->run(QStringLiteral("cat"), {QStringLiteral("--"), path},
                                                       ToolRunner::kListingTimeoutMs);
                if (!done.succeeded())
                    return false;
                *bytes = done.output;
                return true;
            };
            sources.procEntries = [transport](QStringList* entries) {
                const ToolResult done =
                    transport->run(QStringLiteral("ls"), {QStringLiteral("-1"), QStringLiteral("/proc")},
                                   ToolRunner::kListingTimeoutMs);
                if (!done.succeeded())
                    return false;
                *entries = QString::fromUtf8(done.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                return true;
            };
            remote.query = std::make_unique<ProcQuery>(sources);
        } else {
            remote.transport.reset();
        }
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

    CounterCatalogue catalogue() override {
        std::array<bool, kSources> all;
        all.fill(true);
        QHash<int, QStringList> orders;
        const Sample s = readSample(m_sources, all, &orders);
        CounterCatalogue cat;
        cat.machine = m_sources.machine;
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
