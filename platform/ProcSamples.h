#pragma once

// The /proc side of the performance counters: the counters offered, their sources, one reading of
// the sources a query needs, and the counter paths. The queries over them are in PerfCounters.cpp.

#include "platform/CounterSources.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>

namespace kv::platform::procsamples {

enum class Source { Stat, MemInfo, DiskStats, NetDev, ProcList, LoadAvg };
inline constexpr int kSources = 6;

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
inline constexpr std::array<Definition, 9> kDefinitions{{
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

// Reads the given sources; `orders` collects the instance names in file order for the catalogue.
Sample readSample(const CounterSources& src, const std::array<bool, kSources>& wanted,
                  QHash<int, QStringList>* orders = nullptr);

const Definition* findDefinition(const QString& object, const QString& counter, bool* objectKnown);

struct ParsedPath {
    QString machine; // empty: this computer
    QString object;
    QString instance;
    bool hasInstance = false;
    QString counter;
};

// "\\MACHINE\Object(Instance)\Counter", or without the machine "\Object(Instance)\Counter".
bool parsePath(const QString& path, ParsedPath* p);

} // namespace kv::platform::procsamples
