// The local process listing through the locator, as the process picker asks for it, against
// `ps -e -o comm=` in the same run, with CHILDREN sleeping children started first and ended after.
// Usage: wizard_bench [CHILDREN] [ROUNDS]   (1000 and 20 by default)

#include "platform/Management.h"
#include "platform/ToolRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace kv::platform;

namespace {

// The children get no pipes, so a thousand of them need no file descriptors of ours.
std::vector<pid_t> startSleepers(int count) {
    std::vector<pid_t> ids;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    char sleep[] = "sleep";
    char seconds[] = "600";
    char* argv[] = {sleep, seconds, nullptr};
    for (int i = 0; i < count; ++i) {
        pid_t id = 0;
        if (posix_spawnp(&id, "sleep", &actions, nullptr, argv, environ) == 0)
            ids.push_back(id);
    }
    posix_spawn_file_actions_destroy(&actions);
    return ids;
}

void endSleepers(const std::vector<pid_t>& ids) {
    for (pid_t id : ids)
        kill(id, SIGTERM);
    for (pid_t id : ids)
        waitpid(id, nullptr, 0);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int children = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
    const std::vector<pid_t> sleepers = startSleepers(children);

    std::vector<double> ours, ps;
    int listed = 0, psLines = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        QString error;
        auto services = locator().ConnectServer(connectRequest(QString()), &error);
        ObjectSet set;
        if (!services || !services->InstancesOf(QStringLiteral("Win32_Process"), &set, &error)) {
            std::fprintf(stderr, "listing failed: %s\n", qPrintable(error));
            endSleepers(sleepers);
            return 1;
        }
        int names = 0;
        for (int i = 0; set.at(i).kind == ObjectSet::Step::Object; ++i)
            names += !set.at(i).object.property(QStringLiteral("Name")).toString().isEmpty();
        ours.push_back(clock.nsecsElapsed() / 1e6);
        listed = names;

        clock.restart();
        const ToolResult result = ToolRunner::run(QStringLiteral("ps"), {"-e", "-o", "comm="}, 10'000);
        ps.push_back(clock.nsecsElapsed() / 1e6);
        psLines = int(result.output.count('\n'));
    }
    endSleepers(sleepers);

    std::printf("children %zu rounds %d\n", sleepers.size(), rounds);
    std::printf("locator_ms %.2f processes %d\n", median(ours), listed);
    std::printf("ps_ms %.2f processes %d\n", median(ps), psLines);
    return 0;
}
