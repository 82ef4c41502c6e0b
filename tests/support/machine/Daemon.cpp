/*
 * Runs a server process for a test and makes sure it goes away again, together with its direct
 * children, which are found through Linux's /proc. start() begins by ending an earlier process,
 * waitUntil() polls until the server answers, and end() also runs from the destructor. Small
 * helpers pick a port and write or read files.
 */
#include "tests/support/machine/Daemon.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kv::test {

namespace {

constexpr int kStepMs = 50;
constexpr int kReadySteps = 600; // 30 s
constexpr int kEndMs = 5000;

// Finds direct children only, not grandchildren. A process that ends between the listing and the
// read gives an empty status and is skipped.
QList<qint64> childrenOf(qint64 pid) {
    QList<qint64> out;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        if (!number)
            continue;
        const QByteArray status = readTestFile(QStringLiteral("/proc/%1/status").arg(id));
        const qsizetype at = status.indexOf("\nPPid:\t");
        if (at >= 0 && status.mid(at + 7).split('\n').value(0).trimmed().toLongLong() == pid)
            out << id;
    }
    return out;
}

// The start time of a process (field 22 of its stat), which tells it from a later one of its ID.
QByteArray startTime(qint64 pid) {
    const QByteArray stat = readTestFile(QStringLiteral("/proc/%1/stat").arg(pid));
    // The name in field 2 may itself hold spaces or brackets, so counting starts after the last
    // ')'. The text from there begins with field 3, which makes index 19 field 22.
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 ? QByteArray() : stat.mid(close + 2).split(' ').value(19);
}

} // namespace

quint16 freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    quint16 port = 0;
    // Port 0 in the zeroed address lets the kernel choose; getsockname then tells which one it
    // took. Any failure leaves 0.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool writeTestFile(const QString& path, const QByteArray& data, bool executable) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return false;
    file.close();
    QFile::Permissions permissions =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (executable)
        permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return file.setPermissions(permissions);
}

// A file that can't be opened and an empty one both give an empty array.
QByteArray readTestFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Constructor and destructor are defined here because the header only declares QProcess, and
// unique_ptr needs the full type to delete it.
Daemon::Daemon() = default;

Daemon::~Daemon() {
    end();
}

bool Daemon::start(const QString& program, const QStringList& arguments, const QString& logFile) {
    end();
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(program);
    m_process->setArguments(arguments);
    m_process->setStandardInputFile(QProcess::nullDevice());
    // Both streams append to one file, so neither overwrites the other and a restart keeps the
    // earlier output.
    m_process->setStandardOutputFile(logFile, QIODevice::Append);
    m_process->setStandardErrorFile(logFile, QIODevice::Append);
    // a test program that dies takes its daemon along
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process->start();
    return m_process->waitForStarted(kEndMs);
}

bool Daemon::waitUntil(const std::function<bool()>& ready) {
    for (int step = 0; step < kReadySteps; ++step) {
        // Checked before `ready`, so an answer from some other process can't pass for a daemon
        // that has died.
        if (!running())
            return false;
        if (ready())
            return true;
        // Serves as the pause between checks: it returns early when the process ends and updates
        // its state without an event loop.
        m_process->waitForFinished(kStepMs);
    }
    return false;
}

bool Daemon::waitForEnd() {
    return !running() || m_process->waitForFinished(kStepMs * kReadySteps);
}

bool Daemon::running() const {
    return m_process && m_process->state() == QProcess::Running;
}

qint64 Daemon::pid() const {
    return running() ? m_process->processId() : 0;
}

void Daemon::end() {
    if (!m_process)
        return;
    if (running()) {
        const qint64 id = m_process->processId();
        QList<QPair<qint64, QByteArray>> children;
        // The children are collected before the daemon is signalled: once it is gone they get
        // another parent and can't be found by its ID.
        for (const qint64 child : childrenOf(id)) {
            children.append({child, startTime(child)});
            ::kill(pid_t(child), SIGTERM);
        }
        ::kill(pid_t(id), SIGTERM);
        if (!m_process->waitForFinished(kEndMs)) {
            m_process->kill();
            m_process->waitForFinished(kEndMs);
        }
        const auto alive = [](const QPair<qint64, QByteArray>& c) {
            return !c.second.isEmpty() && startTime(c.first) == c.second;
        };
        // These are not our own children, so they can only be polled: 5000 / 50 gives 100 steps,
        // about 5 s.
        for (int step = 0; step < kEndMs / kStepMs && std::any_of(children.cbegin(), children.cend(), alive);
             ++step)
            QThread::msleep(kStepMs);
        for (const auto& [child, started] : std::as_const(children))
            if (!started.isEmpty() && startTime(child) == started)
                ::kill(pid_t(child), SIGKILL); // still the same process: it would not end
    }
    m_process.reset();
}

} // namespace kv::test
