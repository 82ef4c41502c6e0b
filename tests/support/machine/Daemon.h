#pragma once

// A server the test starts for itself: its output in a log file, ended with what it forked by
// process ID, and by the kernel should the test program die first.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QProcess;

namespace kv::test {

// A port on 127.0.0.1 that nothing listens on right now (another process may still take it: a
// caller retries on a failed bind).
quint16 freeLoopbackPort();

bool writeTestFile(const QString& path, const QByteArray& data, bool executable = false);
QByteArray readTestFile(const QString& path);

class Daemon final {
public:
    Daemon();
    ~Daemon(); // end()
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;

    bool start(const QString& program, const QStringList& arguments, const QString& logFile);
    // Waits until `ready` holds, checking every 50 ms for at most 30 s; false when the process
    // ended first or the time ran out.
    bool waitUntil(const std::function<bool()>& ready);
    // Waits as long for the process to end by itself.
    bool waitForEnd();
    bool running() const;
    qint64 pid() const;
    // The daemon's children first (SIGTERM), then the daemon; SIGKILL for what is left after 5 s.
    void end();

private:
    std::unique_ptr<QProcess> m_process;
};

} // namespace kv::test
