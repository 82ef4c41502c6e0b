#include "platform/ProcSamples.h"

#include <QDir>
#include <QFile>

namespace kv::platform::procsamples {

namespace {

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

} // namespace

Sample readSample(const CounterSources& src, const std::array<bool, kSources>& wanted,
                  QHash<int, QStringList>* orders) {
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

} // namespace kv::platform::procsamples
