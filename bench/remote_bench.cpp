// ROUNDS listings of HOST through the locator over one ssh master connection, and the seconds they
// took: its services as the service manager asks for them, or its processes with their details and
// each one's owner as the process manager lists them (InstancesOf, then GetOwner of every process).
// Usage: remote_bench HOST [ROUNDS] [services|processes]   (100 services listings by default; the
// current logon, so HOST must take the key)

#include "platform/Management.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace kv::platform;

namespace {

// One listing; false with `error` when it failed. `count` is what it listed.
bool listServices(Services& services, int* count, QString* error) {
    ObjectSet set;
    if (!services.ExecQuery(QLatin1String(requests::kAllServices), &set, error))
        return false;
    *count = set.Count();
    return true;
}

bool listProcesses(Services& services, int* count, QString* error) {
    ObjectSet set;
    if (!services.InstancesOf(QLatin1String(requests::kProcessClass), &set, error))
        return false;
    int owned = 0;
    for (int i = 0; i < set.readable(); ++i) {
        const ObjectSet::Step step = set.at(i);
        if (step.kind != ObjectSet::Step::Object)
            continue;
        int result = -1;
        QVariantMap out;
        QString ownerError;
        if (services.ExecMethodOut(step.object, QStringLiteral("GetOwner"), {}, &result, &out, &ownerError) &&
            result == 0)
            ++owned;
    }
    *count = owned;
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString kind = args.value(3, QStringLiteral("services"));
    if (args.size() < 2 || (kind != QLatin1String("services") && kind != QLatin1String("processes"))) {
        std::fprintf(stderr, "usage: remote_bench HOST [ROUNDS] [services|processes]\n");
        return 2;
    }
    const QString host = args.at(1);
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 100;
    const bool processes = kind == QLatin1String("processes");
    QElapsedTimer clock;
    clock.start();
    QString error;
    std::unique_ptr<Services> services = locator().ConnectServer(connectRequest(host), &error);
    if (!services) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(host), qPrintable(error));
        return 1;
    }
    const double connect = double(clock.nsecsElapsed()) / 1e9;
    clock.restart();
    int count = 0;
    for (int i = 0; i < rounds; ++i) {
        const bool ok =
            processes ? listProcesses(*services, &count, &error) : listServices(*services, &count, &error);
        if (!ok) {
            std::fprintf(stderr, "listing %d: %s\n", i + 1, qPrintable(error));
            return 1;
        }
    }
    const double listings = double(clock.nsecsElapsed()) / 1e9;
    services.reset();
    if (processes)
        std::printf(
            "shared connection: connect %.3f s, %d listings of %d processes with their owners %.3f s\n",
            connect, rounds, count, listings);
    else
        std::printf("shared connection: connect %.3f s, %d listings of %d services %.3f s\n", connect, rounds,
                    count, listings);
    return 0;
}
