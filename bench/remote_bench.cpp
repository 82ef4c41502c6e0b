// 100 service listings of HOST through the locator over one ssh master connection, as the service
// manager asks for them, and the seconds they took.
// Usage: remote_bench HOST [ROUNDS]   (100 by default; the current logon, so HOST must take the key)

#include "platform/Management.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace kv::platform;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: remote_bench HOST [ROUNDS]\n");
        return 2;
    }
    const QString host = args.at(1);
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 100;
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
    int units = 0;
    for (int i = 0; i < rounds; ++i) {
        ObjectSet set;
        if (!services->ExecQuery(QLatin1String(requests::kAllServices), &set, &error)) {
            std::fprintf(stderr, "listing %d: %s\n", i + 1, qPrintable(error));
            return 1;
        }
        units = set.Count();
    }
    const double listings = double(clock.nsecsElapsed()) / 1e9;
    services.reset();
    std::printf("shared connection: connect %.3f s, %d listings of %d services %.3f s\n", connect, rounds, units,
                listings);
    return 0;
}
