#include "platform/Signals.h"

#include "platform/SshTransport.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kv::platform {

namespace {

int g_pair[2] = {-1, -1};

std::function<void()>& thenRun() {
    static std::function<void()> then;
    return then;
}

// Only what is safe in a signal handler: one byte into the pair, read by the event loop.
void onSignal(int signal) {
    const char byte = char(signal);
    const ssize_t written = ::write(g_pair[1], &byte, 1);
    (void)written;
}

} // namespace

void endOnSignals(std::function<void()> then) {
    thenRun() = std::move(then);
    if (g_pair[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pair) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_pair[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(g_pair[0], bytes, sizeof bytes) > 0) {
        }
        SshTransport::endAll();
        if (thenRun())
            thenRun()();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace kv::platform
