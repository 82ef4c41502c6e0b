#include "platform/RemoteManagement.h"

#include "platform/ManagedServices.h"
#include "platform/RemoteProcesses.h"
#include "platform/SambaShares.h"
#include "platform/SystemdServices.h"

namespace kv::platform {

ToolRun runnerOf(const SshTransport* transport) {
    return [transport](const QString& program, const QStringList& arguments, int timeoutMs) {
        return transport->run(program, arguments, timeoutMs, {QStringLiteral("LC_ALL=C")});
    };
}

ToolRuns batchOf(const SshTransport* transport) {
    return [transport](const QList<ToolCall>& calls, int timeoutMs) {
        return transport->runAll(calls, timeoutMs, {QStringLiteral("LC_ALL=C")});
    };
}

namespace {

// Another machine over its ssh connection, which ends with the object.
class RemoteMachine final : public MachineBackend {
public:
    explicit RemoteMachine(std::unique_ptr<SshTransport> transport)
        : m_transport(std::move(transport)) {}

    bool connectionLost() const override { return m_transport->gone(); }

    // Keeps the connection's failure of the last run: the listings of the CUPS and Samba classes take
    // any failing tool for "nothing to list", which a lost connection is not.
    ToolRun runner() const override {
        const ToolRun plain = runnerOf(m_transport.get());
        return [this, plain](const QString& program, const QStringList& arguments, int timeoutMs) {
            ToolResult done = plain(program, arguments, timeoutMs);
            noteLost(done);
            return done;
        };
    }
    // The same for several tools sent as one remote command.
    ToolRuns batch() const {
        const ToolRuns plain = batchOf(m_transport.get());
        return [this, plain](const QList<ToolCall>& calls, int timeoutMs) {
            QList<ToolResult> done = plain(calls, timeoutMs);
            for (const ToolResult& one : std::as_const(done))
                noteLost(one);
            return done;
        };
    }
    void noteLost(const ToolResult& done) const {
        if (done.outcome == ToolResult::FailedToStart || done.cutShort())
            m_lost = done.error;
    }
    bool guarded(const std::function<bool()>& listing, QString* error) const override {
        m_lost.clear();
        const bool ok = listing();
        if (!m_lost.isEmpty()) {
            *error = m_lost;
            return false;
        }
        return ok;
    }
    // The power actions go to that machine too, never to this one's switch.
    SystemdServices systemd() const override { return SystemdServices(runner(), true, runner(), batch()); }
    SambaShares shares() const override {
        return SambaShares(runner(), [this](const QString& path) {
            return run(QStringLiteral("test"), {QStringLiteral("-d"), path}).succeeded();
        });
    }

    bool listProcesses(ObjectSet* set, QString* error) override {
        if (!m_hostName.isEmpty())
            return processes().listProcesses(set, error);
        // the name GetOwner gives as the domain comes in the same remote command as the listing
        const ToolRuns plain = batchOf(m_transport.get());
        const ToolRuns withName = [this, plain](QList<ToolCall> calls, int timeoutMs) {
            calls << hostNameCall();
            QList<ToolResult> done = plain(calls, timeoutMs);
            if (done.size() == calls.size()) {
                const ToolResult name = done.takeLast();
                if (name.outcome == ToolResult::Finished)
                    m_hostName = hostNameOf(name);
            }
            return done;
        };
        return RemoteProcesses(runnerOf(m_transport.get()), withName).listProcesses(set, error);
    }
    bool processExists(const QString& handle, bool* exists, QString* error) override {
        const ToolResult alive =
            run(QStringLiteral("kill"), {QStringLiteral("-0"), QStringLiteral("--"), handle});
        if (alive.outcome == ToolResult::FailedToStart || alive.cutShort()) {
            *error = alive.error;
            return false;
        }
        *exists = alive.succeeded() || alive.errors.contains("ermitted");
        return true;
    }
    int processOwner(const ManagedObject& process, QString* user, QString* domain) override {
        QString name;
        int result = 8;
        if (process.properties.contains(QStringLiteral("User"))) {
            // listed: its owner came with the listing
            name = process.properties.value(QStringLiteral("User")).toString();
            result = name.isEmpty() ? 8 : 0;
        } else {
            const QString id = QString::number(process.property(QStringLiteral("ProcessId")).toLongLong());
            const ToolResult owner = run(QStringLiteral("ps"), {QStringLiteral("-o"), QStringLiteral("user="),
                                                                QStringLiteral("-p"), id});
            name = QString::fromUtf8(owner.output).trimmed();
            result = owner.succeeded() && !name.isEmpty() ? 0 : 8;
        }
        *user = result == 0 ? name : QString();
        *domain = result == 0 ? hostName() : QString();
        return result;
    }
    int createProcess(const QString& commandLine, qint64* id) override {
        return processes().create(commandLine, id);
    }
    int terminateProcess(qint64 id) override { return processes().terminate(id); }
    bool operatingSystem(ObjectSet* set, QString* error) override;

private:
    ToolResult run(const QString& program, const QStringList& arguments,
                   int timeoutMs = ToolRunner::kListingTimeoutMs) const {
        return m_transport->run(program, arguments, timeoutMs, {QStringLiteral("LC_ALL=C")});
    }
    RemoteProcesses processes() const {
        return RemoteProcesses(runnerOf(m_transport.get()), batchOf(m_transport.get()));
    }
    static ToolCall hostNameCall() {
        return {QStringLiteral("cat"), {QStringLiteral("/proc/sys/kernel/hostname")}};
    }
    static QString hostNameOf(const ToolResult& done) {
        return QString::fromUtf8(done.output).trimmed().section(QLatin1Char('.'), 0, 0);
    }
    QString hostName() {
        if (m_hostName.isEmpty()) {
            const ToolCall call = hostNameCall();
            m_hostName = hostNameOf(run(call.program, call.arguments));
        }
        return m_hostName;
    }

    std::unique_ptr<SshTransport> m_transport;
    QString m_hostName;
    mutable QString m_lost;
};

bool RemoteMachine::operatingSystem(ObjectSet* set, QString* error) {
    // cat ends non-zero when one file is missing but still prints the others
    const ToolResult done = run(QStringLiteral("cat"), {QStringLiteral("/proc/sys/kernel/osrelease"),
                                                        QStringLiteral("/proc/sys/kernel/hostname"),
                                                        QStringLiteral("/etc/os-release")});
    if (done.outcome != ToolResult::Finished) {
        *error = done.error;
        return false;
    }
    const QStringList text = QString::fromUtf8(done.output).split(QLatin1Char('\n'));
    QString caption = QStringLiteral("Linux");
    for (const QString& line : text)
        if (line.startsWith(QLatin1String("PRETTY_NAME="))) {
            caption = line.mid(12).trimmed();
            if (caption.size() >= 2 && caption.startsWith(QLatin1Char('"')) &&
                caption.endsWith(QLatin1Char('"')))
                caption = caption.mid(1, caption.size() - 2);
        }
    set->items.append(ManagedObject{QLatin1String(requests::kOperatingSystemClass),
                                    {{QStringLiteral("Name"), caption},
                                     {QStringLiteral("Caption"), caption},
                                     {QStringLiteral("Version"), text.value(0).trimmed()},
                                     {QStringLiteral("CSName"), text.value(1).trimmed()}}});
    return true;
}

} // namespace

std::unique_ptr<Services> connectRemote(const ConnectRequest& request, QString* error) {
    if (!SshTransport::isValidServerName(request.server)) {
        *error = QLatin1String(errors::kInvalidServerPrefix) + request.server;
        return nullptr;
    }
    if (!requests::isDefaultNamespace(request.nameSpace)) {
        *error = QLatin1String(errors::kInvalidNamespace);
        return nullptr;
    }
    const bool account = !request.user.isEmpty() || !request.password.isEmpty();
    const QString login = request.user.section(QLatin1Char('\\'), -1);
    // an account whose user name is empty still takes the password road, as the local user
    auto transport = std::make_unique<SshTransport>(request.server, login, account);
    if (!transport->open(request.password, error))
        return nullptr;
    return std::make_unique<ManagedServices>(std::make_unique<RemoteMachine>(std::move(transport)));
}

} // namespace kv::platform
