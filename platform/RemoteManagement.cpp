#include "platform/RemoteManagement.h"

#include "platform/ManagedServices.h"
#include "platform/RemoteProcesses.h"
#include "platform/SambaShares.h"
#include "platform/SystemdServiceManager.h"
#include "platform/SystemdServices.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>

namespace kv::platform {

namespace {

ToolRun runnerOf(const SshTransport* transport) {
    return [transport](const QString& program, const QStringList& arguments, int timeoutMs) {
        return transport->run(program, arguments, timeoutMs, {QStringLiteral("LC_ALL=C")});
    };
}

// Another machine over its ssh connection, which ends with the object.
class RemoteMachine final : public MachineBackend {
public:
    explicit RemoteMachine(std::unique_ptr<SshTransport> transport)
        : m_transport(std::move(transport)) {}

    // Keeps the connection's failure of the last run: the listings of the CUPS and Samba classes take
    // any failing tool for "nothing to list", which a lost connection is not.
    ToolRun runner() const override {
        const ToolRun plain = runnerOf(m_transport.get());
        return [this, plain](const QString& program, const QStringList& arguments, int timeoutMs) {
            ToolResult done = plain(program, arguments, timeoutMs);
            if (done.outcome == ToolResult::FailedToStart || done.outcome == ToolResult::TimedOut)
                m_lost = done.error;
            return done;
        };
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
    SystemdServices systemd() const override { return SystemdServices(runner(), true, runner()); }
    SambaShares shares() const override {
        return SambaShares(runner(), [this](const QString& path) {
            return run(QStringLiteral("test"), {QStringLiteral("-d"), path}).succeeded();
        });
    }

    bool listProcesses(ObjectSet* set, QString* error) override {
        return processes().listProcesses(set, error);
    }
    bool processExists(const QString& handle, bool* exists, QString* error) override {
        const ToolResult alive =
            run(QStringLiteral("kill"), {QStringLiteral("-0"), QStringLiteral("--"), handle});
        if (alive.outcome == ToolResult::FailedToStart || alive.outcome == ToolResult::TimedOut) {
            *error = alive.error;
            return false;
        }
        *exists = alive.succeeded() || alive.errors.contains("ermitted");
        return true;
    }
    int processOwner(qint64 id, QString* user, QString* domain) override {
        const ToolResult owner = run(QStringLiteral("ps"), {QStringLiteral("-o"), QStringLiteral("user="),
                                                            QStringLiteral("-p"), QString::number(id)});
        const QString name = QString::fromUtf8(owner.output).trimmed();
        const int result = owner.succeeded() && !name.isEmpty() ? 0 : 8;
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
    RemoteProcesses processes() const { return RemoteProcesses(runnerOf(m_transport.get())); }
    QString hostName() {
        if (m_hostName.isEmpty()) {
            const ToolResult done = run(QStringLiteral("cat"), {QStringLiteral("/proc/sys/kernel/hostname")});
            m_hostName = QString::fromUtf8(done.output).trimmed().section(QLatin1Char('.'), 0, 0);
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

namespace {

QHash<QString, std::shared_ptr<SshTransport>>& serviceConnections() {
    static QHash<QString, std::shared_ptr<SshTransport>> connections;
    return connections;
}

// The service check's connection to `machine`; nullptr with the manager's last error.
std::shared_ptr<SshTransport> serviceConnection(QString machine, quint32* lastError) {
    if (machine.startsWith(QLatin1String("\\\\")))
        machine = machine.mid(2);
    const QString key = machine.toLower();
    if (auto found = serviceConnections().value(key))
        return found;
    QString error;
    auto transport = std::make_shared<SshTransport>(machine, QString(), false);
    if (!SshTransport::isValidServerName(machine) || !transport->open({}, &error)) {
        if (lastError)
            *lastError = error == QLatin1String(errors::kAccessDenied) ? scm::kAccessDenied
                         : error == QLatin1String(errors::kTimedOut)   ? scm::kTimeout
                                                                       : scm::kUnavailable;
        return nullptr;
    }
    serviceConnections().insert(key, transport);
    return transport;
}

// The manager keeps its connection while it lives.
class RemoteServiceManager final : public ServiceManagerHandle {
public:
    explicit RemoteServiceManager(std::shared_ptr<SshTransport> transport)
        : m_transport(std::move(transport))
        , m_manager(SystemdServices(runnerOf(m_transport.get()), true)) {}

    ServiceEnumeration EnumServicesStatus(quint32 serviceType, quint32 serviceState,
                                          quint32 bufferBytes) override {
        return m_manager.EnumServicesStatus(serviceType, serviceState, bufferBytes);
    }
    std::unique_ptr<ServiceHandle> OpenService(const QString& name, quint32 access) override {
        return m_manager.OpenService(name, access);
    }

private:
    std::shared_ptr<SshTransport> m_transport;
    SystemdServiceManager m_manager;
};

} // namespace

std::unique_ptr<ServiceManagerHandle> openRemoteServiceManager(const QString& machine, quint32* lastError) {
    std::shared_ptr<SshTransport> transport = serviceConnection(machine, lastError);
    if (!transport)
        return nullptr;
    return std::make_unique<RemoteServiceManager>(std::move(transport));
}

void startRemoteServiceTool(const QString& machine, const QStringList& verbAndService, QObject* context,
                            std::function<void(const ToolResult&)> finished) {
    const QString verb = verbAndService.value(0);
    const QString service = verbAndService.value(1);
    quint32 lastError = 0;
    std::shared_ptr<SshTransport> transport =
        (verb == QLatin1String("start") || verb == QLatin1String("stop")) && scm::isServiceName(service)
            ? serviceConnection(machine, &lastError)
            : nullptr;
    if (!transport) {
        ToolResult refused;
        refused.error = QLatin1String(errors::kUnavailable);
        if (context && finished)
            QMetaObject::invokeMethod(
                context, [finished, refused] { finished(refused); }, Qt::QueuedConnection);
        return;
    }
    // "--" ends the options: a unit name is never read as one
    transport->start(QStringLiteral("systemctl"),
                     {QStringLiteral("--no-ask-password"), verb, QStringLiteral("--"),
                      service + QStringLiteral(".service")},
                     ToolRunner::kMethodTimeoutMs, context,
                     [transport, finished = std::move(finished)](const ToolResult& done) {
                         if (finished)
                             finished(done); // the connection is kept for the run's length
                     },
                     {QStringLiteral("LC_ALL=C")});
}

void endServiceConnections() {
    serviceConnections().clear();
}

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
