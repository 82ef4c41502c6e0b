#pragma once

// Performance counters of this machine in the Windows path form
// "\\COMPUTER\Object(Instance)\Counter", read from /proc. A query samples all its counters with one
// collect (each source read once) and gives a value with a status; rates come from the last two
// collects. Windows that read counters use perfCounters(); tests install a recorder.

#include "platform/CounterSources.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kv::platform {

// 0 and 1 are values to show; everything else is a failing status.
enum class CounterStatus {
    ValidData = 0,
    NewData = 1,
    NoMachine,   // the path names another computer
    NoObject,    // unknown object, or its source is missing here
    NoCounter,   // unknown counter of a known object, or a handle of no counter
    NoInstance,  // the instance is not there (any more)
    BadPath,     // not of the path form
    InvalidData, // no collect yet, or a rate with one sample only
    QueryClosed,
};

inline bool isShown(CounterStatus status) {
    return status == CounterStatus::ValidData || status == CounterStatus::NewData;
}

struct CounterValue {
    double value = 0;
    CounterStatus status = CounterStatus::InvalidData;
};

// One object of the catalogue: its counters and, when it has any, its instances.
struct CounterObject {
    QString name;
    QStringList counters;
    QStringList instances;
};

struct CounterCatalogue {
    QString machine;
    QList<CounterObject> objects;
    // Every full path, object by object, instance by instance, counter by counter.
    QStringList paths() const;
};

// "\\" + machine + "\" + object + "(" + instance + ")" (when there is one) + "\" + counter.
QString counterPath(const QString& machine, const QString& object, const QString& instance,
                    const QString& counter);

// A counter of a query; 0 is none (a refused add).
using CounterHandle = int;

class CounterQuery {
public:
    virtual ~CounterQuery() = default;
    // Every path gets its status; a refused one gives the handle 0. The same path may be added twice.
    virtual CounterStatus add(const QString& path, CounterHandle* handle) = 0;
    // One sample of every counter; false once closed.
    virtual bool collect() = 0;
    virtual CounterValue value(CounterHandle handle) const = 0;
    // Ends the query; destroying it closes it too.
    virtual void close() = 0;
};

// The catalogue of a named machine; an empty one with `error` filled when it is not reached.
using CatalogueOf = std::function<CounterCatalogue(const QString& machine, QString* error)>;

class PerfCounters {
public:
    virtual ~PerfCounters() = default;
    virtual CounterCatalogue catalogue() = 0;
    // The catalogue of `machine` (empty: this computer's). By default only this computer's is
    // known; the real counters read another machine's over its ssh connection.
    virtual CounterCatalogue catalogueOf(const QString& machine, QString* error);
    // nullptr with `error` filled when the query cannot be opened.
    virtual std::unique_ptr<CounterQuery> openQuery(QString* error) = 0;
};

// The counters of `sources`; the default sources are this machine's /proc under its computer name,
// and then a path naming another computer is read from that computer's /proc with cat over one ssh
// connection of the query (SshTransport.h), made at its first counter and ended with the query.
std::unique_ptr<PerfCounters> makeProcCounters(CounterSources sources);

// The host name up to its first dot, as the console names this computer.
QString localComputerName();

// nullptr restores this machine's counters. Not owned.
void setPerfCounters(PerfCounters* counters);
PerfCounters& perfCounters();

} // namespace kv::platform
