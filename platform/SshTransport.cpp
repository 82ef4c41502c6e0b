#include "platform/SshTransport.h"

#include "platform/ErrorWords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

namespace {

const QString kSsh = QStringLiteral("ssh");
constexpr int kAskpassWaitMs = 30'000;
constexpr int kExitTimeoutMs = 5'000;

QString ownExecutable() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

void wipe(QByteArray& secret) {
    if (!secret.isEmpty())
        std::memset(secret.data(), 0, size_t(secret.size()));
    secret.clear();
}

// The folder of the control socket and the askpass pipe: in XDG_RUNTIME_DIR, else in the temporary
// folder; either way 0700 and our own.
std::unique_ptr<QTemporaryDir> makeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base = !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
    auto folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/kv-ssh-XXXXXX"));
    if (!folder->isValid())
        return nullptr;
    QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

} // namespace

int answerAskpass() {
    const char* pipePath = std::getenv(SshTransport::kAskpassVariable);
    if (!pipePath || !*pipePath)
        return -1;
    const int fd = ::open(pipePath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 1;
    char buffer[1024];
    size_t length = 0;
    bool ended = false;
    int waited = 0;
    while (!ended && length < sizeof buffer && waited < kAskpassWaitMs) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        if (ready <= 0) {
            waited += 100;
            continue;
        }
        const ssize_t n = ::read(fd, buffer + length, sizeof buffer - length);
        if (n > 0) {
            length += size_t(n);
            ended = std::memchr(buffer, '\n', length) != nullptr;
        } else if (n == 0 || errno != EAGAIN) {
            ended = true; // the console closed its end
        }
    }
    ::close(fd);
    const char* newline = static_cast<const char*>(std::memchr(buffer, '\n', length));
    const size_t size = newline ? size_t(newline - buffer) : length;
    const bool answered = newline != nullptr;
    if (answered) {
        ssize_t written = ::write(STDOUT_FILENO, buffer, size);
        written += ::write(STDOUT_FILENO, "\n", 1);
        (void)written;
    }
    std::memset(buffer, 0, sizeof buffer);
    return answered ? 0 : 1;
}

namespace {

QList<SshTransport*>& liveTransports() {
    static QList<SshTransport*> live;
    return live;
}

} // namespace

SshTransport::SshTransport(const QString& server, const QString& login, bool account)
    : m_server(server)
    , m_login(login)
    , m_account(account) {
    liveTransports().append(this);
}

SshTransport::~SshTransport() {
    liveTransports().removeOne(this);
    end();
}

void SshTransport::end() {
    if (m_open && m_folder)
        ToolRunner::run(kSsh,
                        {QStringLiteral("-o"), QStringLiteral("ControlPath=") + controlPath(),
                         QStringLiteral("-O"), QStringLiteral("exit"), QStringLiteral("--"), m_server},
                        kExitTimeoutMs);
    m_open = false;
    m_folder.reset();
}

void SshTransport::endAll() {
    for (SshTransport* transport : std::as_const(liveTransports()))
        transport->end();
}

bool SshTransport::isValidServerName(const QString& server) {
    if (server.isEmpty() || server.startsWith(QLatin1Char('-')))
        return false;
    // a host name, an IPv4 address or an IPv6 one, bracketed or not, with "%" before its scope
    for (const QChar c : server) {
        const char16_t u = c.unicode();
        const bool ascii = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (!ascii && !QStringView(u".-_:[]%").contains(c))
            return false;
    }
    return true;
}

QString SshTransport::quoted(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString SshTransport::remoteCommand(const QString& program, const QStringList& arguments,
                                    const QStringList& environment) {
    QStringList words;
    if (!environment.isEmpty())
        words << quoted(QStringLiteral("env"));
    for (const QString& entry : environment)
        words << quoted(entry);
    words << quoted(program);
    for (const QString& argument : arguments)
        words << quoted(argument);
    return words.join(QLatin1Char(' '));
}

QString SshTransport::describeFailure(const QByteArray& errors, const QString& server) {
    const QString text = QString::fromUtf8(errors);
    if (text.contains(QLatin1String("Host key verification failed"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("host key is known"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("HOST IDENTIFICATION HAS CHANGED"), Qt::CaseInsensitive))
        return QStringLiteral("The host key of %1 is not known: connect once with ssh to accept it")
            .arg(server);
    if (text.contains(QLatin1String("Permission denied"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("Too many authentication failures"), Qt::CaseInsensitive))
        return QLatin1String(errors::kAccessDenied);
    if (text.contains(QLatin1String("Could not resolve hostname"), Qt::CaseInsensitive))
        return QLatin1String(errors::kUnavailable) + QStringLiteral(" The name %1 does not resolve.").arg(server);
    if (text.contains(QLatin1String("not responding"), Qt::CaseInsensitive) &&
        text.contains(QLatin1String("Timeout"), Qt::CaseInsensitive))
        return QLatin1String(errors::kTimedOut);
    return QLatin1String(errors::kUnavailable);
}

QString SshTransport::controlPath() const {
    QString folder = m_folder ? m_folder->path() : QString();
    folder.replace(QLatin1Char('%'), QLatin1String("%%"));
    const QString path = folder + QStringLiteral("/%C");
    return path.contains(QLatin1Char(' ')) ? QLatin1Char('"') + path + QLatin1Char('"') : path;
}

QStringList SshTransport::options(bool withPassword) const {
    QStringList o;
    const auto add = [&o](const QString& option) { o << QStringLiteral("-o") << option; };
    if (withPassword) {
        add(QStringLiteral("NumberOfPasswordPrompts=1"));
        add(QStringLiteral("PreferredAuthentications=password,keyboard-interactive"));
    } else {
        add(QStringLiteral("BatchMode=yes"));
    }
    add(QStringLiteral("ConnectTimeout=10"));
    add(QStringLiteral("StrictHostKeyChecking=yes"));
    // a connection that stays silent for 5 s three times (15 s) is ended by ssh itself
    add(QStringLiteral("ServerAliveInterval=5"));
    add(QStringLiteral("ServerAliveCountMax=3"));
    add(QStringLiteral("ControlMaster=auto"));
    add(QStringLiteral("ControlPath=") + controlPath());
    add(QStringLiteral("ControlPersist=60"));
    if (!m_login.isEmpty())
        o << QStringLiteral("-l") << m_login;
    return o;
}

bool SshTransport::open(const QString& password, QString* error) {
    m_folder = makeFolder();
    if (!m_folder) {
        *error = QLatin1String(errors::kUnavailable);
        return false;
    }
    const bool account = m_account;
    QStringList arguments = options(account);
    arguments << QStringLiteral("-f") << QStringLiteral("-N") << QStringLiteral("--") << m_server;

    QStringList environment;
    QByteArray secret;
    QByteArray pipePath;
    std::function<void()> handOver;
    bool delivered = false;
    if (account) {
        pipePath = QFile::encodeName(m_folder->filePath(QStringLiteral("askpass")));
        if (::mkfifo(pipePath.constData(), 0600) != 0) {
            *error = QLatin1String(errors::kUnavailable);
            return false;
        }
        secret = password.toUtf8();
        environment << QStringLiteral("SSH_ASKPASS=") + ownExecutable()
                    << QStringLiteral("SSH_ASKPASS_REQUIRE=force")
                    << QLatin1String(kAskpassVariable) + QLatin1Char('=') + QFile::decodeName(pipePath);
        // The pipe opens for writing only while an askpass program reads it: the first gets the
        // password, any later one an empty answer at once, so a wrong password is asked only once.
        handOver = [&] {
            const int fd = ::open(pipePath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                return;
            if (!delivered) {
                secret.append('\n');
                ssize_t written = ::write(fd, secret.constData(), size_t(secret.size()));
                (void)written;
                wipe(secret);
                delivered = true;
            }
            ::close(fd);
        };
    }
    const ToolResult result = ToolRunner::run(kSsh, arguments, kConnectTimeoutMs, environment, handOver);
    wipe(secret);
    if (!pipePath.isEmpty())
        ::unlink(pipePath.constData());
    if (result.succeeded()) {
        m_open = true;
        return true;
    }
    if (result.outcome == ToolResult::TimedOut)
        *error = result.error;
    else if (result.outcome == ToolResult::Finished)
        *error = describeFailure(result.errors, m_server);
    else
        *error = result.error; // no ssh client here, and the like
    return false;
}

// A run on a transport without its folder (ended, or never opened): no socket to share, so nothing
// may reach ssh.
ToolResult SshTransport::ended() {
    ToolResult result;
    result.outcome = ToolResult::FailedToStart;
    result.error = QLatin1String(errors::kUnavailable);
    return result;
}

QStringList SshTransport::runArguments(const QString& program, const QStringList& arguments,
                                       const QStringList& environment) const {
    QStringList sshArguments = options(false);
    sshArguments << QStringLiteral("--") << m_server << remoteCommand(program, arguments, environment);
    return sshArguments;
}

ToolResult SshTransport::mapped(ToolResult result, const QString& program, const QString& server) {
    if (result.outcome == ToolResult::TooMuchOutput) {
        result.error = ToolRunner::tooMuchOutput(QStringLiteral("%1 on %2").arg(program, server));
    } else if (result.outcome == ToolResult::NotInstalled) {
        result.outcome = ToolResult::FailedToStart; // the client missing here is no empty collection
    } else if (result.outcome == ToolResult::Finished && result.exitCode == 255) {
        result.outcome = ToolResult::FailedToStart;
        result.error = describeFailure(result.errors, server);
    } else if (result.outcome == ToolResult::Finished && result.exitCode == 127) {
        result.outcome = ToolResult::NotInstalled;
        result.error = QStringLiteral("%1 is not installed").arg(program);
    }
    return result;
}

ToolResult SshTransport::run(const QString& program, const QStringList& arguments, int timeoutMs,
                             const QStringList& environment) const {
    if (!m_folder)
        return ended();
    const ToolResult done = ToolRunner::run(kSsh, runArguments(program, arguments, environment), timeoutMs);
    if (m_open && done.outcome == ToolResult::Finished && done.exitCode == 255 && !masterAlive())
        m_gone = true;
    return mapped(done, program, m_server);
}

bool SshTransport::masterAlive() const {
    return ToolRunner::run(kSsh,
                           {QStringLiteral("-o"), QStringLiteral("ControlPath=") + controlPath(),
                            QStringLiteral("-O"), QStringLiteral("check"), QStringLiteral("--"), m_server},
                           kExitTimeoutMs)
        .succeeded();
}

QString SshTransport::batchCommand(const QList<ToolCall>& calls, const QString& mark,
                                  const QStringList& environment) {
    // after each tool: its exit status on a line of the mark on standard output, and the mark alone
    // on standard error; the line end before a mark is ours, so each tool's output comes back whole
    QStringList steps;
    for (const ToolCall& call : calls)
        steps << remoteCommand(call.program, call.arguments, environment) +
                     QStringLiteral("; s=$?; printf '\\n%s %d\\n' %1 \"$s\"; printf '\\n%s\\n' %1 >&2")
                         .arg(quoted(mark));
    return steps.join(QStringLiteral("; "));
}

QList<ToolResult> SshTransport::splitBatch(const ToolResult& all, const QList<ToolCall>& calls, const QString& mark,
                                           const QString& server) {
    QList<ToolResult> results;
    const QByteArray outMark = '\n' + mark.toUtf8() + ' ';
    const QByteArray errMark = '\n' + mark.toUtf8() + '\n';
    qsizetype out = 0, err = 0;
    for (const ToolCall& call : calls) {
        ToolResult one = all; // ssh failed, timed out or was cut short: so is every tool not reported
        const qsizetype outEnd = all.output.indexOf(outMark, out);
        const qsizetype codeEnd = outEnd < 0 ? -1 : all.output.indexOf('\n', outEnd + outMark.size());
        if (codeEnd >= 0) {
            one.outcome = ToolResult::Finished;
            one.error.clear();
            const qsizetype errEnd = all.errors.indexOf(errMark, err);
            one.output = all.output.mid(out, outEnd - out);
            one.errors = errEnd < 0 ? all.errors.mid(err) : all.errors.mid(err, errEnd - err);
            one.exitCode = all.output.mid(outEnd + outMark.size(), codeEnd - outEnd - outMark.size()).toInt();
            out = codeEnd + 1;
            err = errEnd < 0 ? all.errors.size() : errEnd + errMark.size();
        } else if (all.outcome == ToolResult::Finished && all.exitCode != 255) {
            one.outcome = ToolResult::FailedToStart;
            one.error = describeFailure(all.errors, server);
        }
        results << mapped(one, call.program, server);
    }
    return results;
}

QList<ToolResult> SshTransport::runAll(const QList<ToolCall>& calls, int timeoutMs,
                                       const QStringList& environment) const {
    if (calls.isEmpty())
        return {};
    if (!m_folder)
        return QList<ToolResult>(calls.size(), ended());
    const QString mark = QStringLiteral("kv-end-") + QUuid::createUuid().toString(QUuid::Id128);
    QStringList sshArguments = options(false);
    sshArguments << QStringLiteral("--") << m_server << batchCommand(calls, mark, environment);
    const ToolResult all = ToolRunner::run(kSsh, sshArguments, timeoutMs * int(calls.size()));
    if (m_open && all.outcome == ToolResult::Finished && all.exitCode == 255 && !masterAlive())
        m_gone = true; // as run() tells it
    return splitBatch(all, calls, mark, m_server);
}

void SshTransport::start(const QString& program, const QStringList& arguments, int timeoutMs,
                         QObject* context, std::function<void(const ToolResult&)> finished,
                         const QStringList& environment) const {
    if (!m_folder) {
        if (context && finished)
            QTimer::singleShot(0, context, [finished = std::move(finished)] { finished(ended()); });
        return;
    }
    ToolRunner::start(kSsh, runArguments(program, arguments, environment), timeoutMs, context,
                      [program, server = m_server, finished = std::move(finished)](const ToolResult& done) {
                          if (finished)
                              finished(mapped(done, program, server));
                      });
}

} // namespace kv::platform
