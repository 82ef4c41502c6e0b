#include "platform/RemoteManagement.h"

#include "platform/CupsPrinters.h"
#include "platform/RemoteProcesses.h"
#include "platform/SambaShares.h"
#include "platform/SystemdServiceManager.h"
#include "platform/SystemdServices.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>

namespace kv::platform {

namespace {

bool isDigits(const QString& text) {
    bool digits = !text.isEmpty();
    for (const QChar c : text)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return digits;
}

// The transports of the open connections; one thread, so no lock.
QList<const SshTransport*>& openTransports() {
    static QList<const SshTransport*> open;
    return open;
}

ToolRun runnerOf(const SshTransport* transport) {
    return [transport](const QString& program, const QStringList& arguments, int timeoutMs) {
        return transport->run(program, arguments, timeoutMs, {QStringLiteral("LC_ALL=C")});
    };
}

class RemoteServices final : public Services {
public:
    explicit RemoteServices(std::unique_ptr<SshTransport> transport)
        : m_transport(std::move(transport)) {
        openTransports().append(m_transport.get());
    }
    ~RemoteServices() override { openTransports().removeOne(m_transport.get()); }

    bool ExecQuery(const QString& query, ObjectSet* result, QString* error) override {
        *result = ObjectSet();
        if (requests::same(query, requests::kServices) || requests::same(query, requests::kAllServices))
            return systemd().list(result, error);
        if (requests::same(query, requests::kOperatingSystem))
            return operatingSystem(result, error);
        if (requests::same(query, requests::kShares))
            return guarded([&] { return shares().list(result, error); }, error);
        *error = QLatin1String(errors::kInvalidQuery);
        return false;
    }

    bool InstancesOf(const QString& className, ObjectSet* result, QString* error) override {
        *result = ObjectSet();
        if (requests::same(className, requests::kProcessClass))
            return processes().listProcesses(result, error);
        if (requests::same(className, requests::kPrinterClass))
            return guarded([&] { return CupsPrinters(runner()).list(result, error); }, error);
        *error = QLatin1String(errors::kInvalidClass);
        return false;
    }

    bool Get(const QString& objectPath, ManagedObject* result, QString* error) override {
        for (const char* known : {requests::kProcessClass, requests::kShareClass})
            if (requests::same(objectPath, known)) {
                *result = ManagedObject{QLatin1String(known), {}};
                return true;
            }
        QString className, key, value;
        if (parseObjectPath(objectPath, &className, &key, &value)) {
            const bool byName = key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
            if (requests::same(className, requests::kServiceClass) && byName)
                return systemd().get(value, result, error);
            if (requests::same(className, requests::kShareClass) && byName)
                return guarded([&] { return shares().find(value, result, error); }, error);
            if (requests::same(className, requests::kProcessClass) &&
                key.compare(QLatin1String("Handle"), Qt::CaseInsensitive) == 0 && isDigits(value)) {
                const ToolResult alive =
                    run(QStringLiteral("kill"), {QStringLiteral("-0"), QStringLiteral("--"), value});
                if (alive.outcome == ToolResult::FailedToStart || alive.outcome == ToolResult::TimedOut) {
                    *error = alive.error;
                    return false;
                }
                if (alive.succeeded() || alive.errors.contains("ermitted")) {
                    *result = ManagedObject{QLatin1String(requests::kProcessClass),
                                            {{QStringLiteral("Handle"), value},
                                             {QStringLiteral("ProcessId"), value.toLongLong()}}};
                    return true;
                }
            }
        }
        *error = QLatin1String(errors::kNotFound);
        return false;
    }

    bool ExecMethodOut(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                       int* result, QVariantMap* out, QString* error) override {
        out->clear();
        const auto is = [&](const char* name) {
            return method.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        if (requests::same(object.className, requests::kProcessClass)) {
            const qint64 id = object.property(QStringLiteral("ProcessId")).toLongLong();
            if (is("GetOwner")) {
                const ToolResult owner =
                    run(QStringLiteral("ps"), {QStringLiteral("-o"), QStringLiteral("user="),
                                               QStringLiteral("-p"), QString::number(id)});
                const QString user = QString::fromUtf8(owner.output).trimmed();
                *result = owner.succeeded() && !user.isEmpty() ? 0 : 8;
                out->insert(QStringLiteral("User"), *result == 0 ? user : QString());
                out->insert(QStringLiteral("Domain"), *result == 0 ? hostName() : QString());
                return true;
            }
            if (is("Create")) {
                qint64 created = 0;
                *result = processes().create(arguments.value(0).toString(), &created);
                out->insert(QStringLiteral("ProcessId"), created);
                return true;
            }
        }
        return ExecMethod(object, method, arguments, result, error);
    }

    bool ExecMethod(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                    int* result, QString* error) override {
        const auto is = [&](const char* name) {
            return method.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        if (requests::same(object.className, requests::kServiceClass))
            return systemd().call(object, method, arguments, result, error);
        if (requests::same(object.className, requests::kProcessClass) && is("Terminate")) {
            *result = processes().terminate(object.property(QStringLiteral("ProcessId")).toLongLong());
            return true;
        }
        if (requests::same(object.className, requests::kShareClass)) {
            if (is("Create")) {
                *result = shares().create(arguments);
                return true;
            }
            if (is("Delete")) {
                *result = shares().remove(object.property(QStringLiteral("Name")).toString());
                return true;
            }
        }
        if (requests::same(object.className, requests::kOperatingSystemClass) && is("Win32ShutDown")) {
            *result = systemd().shutdown(arguments.value(0).toInt());
            return true;
        }
        *error = QLatin1String(errors::kNotSupported);
        return false;
    }

private:
    // Keeps the connection's failure of the last run: the listings of the CUPS and Samba classes take
    // any failing tool for "nothing to list", which a lost connection is not.
    ToolRun runner() const {
        const ToolRun plain = runnerOf(m_transport.get());
        return [this, plain](const QString& program, const QStringList& arguments, int timeoutMs) {
            ToolResult done = plain(program, arguments, timeoutMs);
            if (done.outcome == ToolResult::FailedToStart || done.outcome == ToolResult::TimedOut)
                m_lost = done.error;
            return done;
        };
    }
    template <class Call> bool guarded(Call call, QString* error) {
        m_lost.clear();
        const bool ok = call();
        if (!m_lost.isEmpty()) {
            *error = m_lost;
            return false;
        }
        return ok;
    }
    ToolResult run(const QString& program, const QStringList& arguments,
                   int timeoutMs = ToolRunner::kListingTimeoutMs) const {
        return m_transport->run(program, arguments, timeoutMs, {QStringLiteral("LC_ALL=C")});
    }
    RemoteProcesses processes() const { return RemoteProcesses(runnerOf(m_transport.get())); }
    // The power actions go to that machine too, never to this one's switch.
    SystemdServices systemd() const { return SystemdServices(runner(), true, runner()); }
    SambaShares shares() const {
        return SambaShares(runner(), [this](const QString& path) {
            return run(QStringLiteral("test"), {QStringLiteral("-d"), path}).succeeded();
        });
    }

    QString hostName() {
        if (m_hostName.isEmpty()) {
            const ToolResult done = run(QStringLiteral("cat"), {QStringLiteral("/proc/sys/kernel/hostname")});
            m_hostName = QString::fromUtf8(done.output).trimmed().section(QLatin1Char('.'), 0, 0);
        }
        return m_hostName;
    }

    bool operatingSystem(ObjectSet* set, QString* error) {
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

    std::unique_ptr<SshTransport> m_transport;
    QString m_hostName;
    mutable QString m_lost;
};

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

ToolRun openConnectionRunner(const QString& server) {
    for (const SshTransport* transport : std::as_const(openTransports()))
        if (transport->server().compare(server, Qt::CaseInsensitive) == 0)
            return runnerOf(transport);
    return {};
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
    return std::make_unique<RemoteServices>(std::move(transport));
}

} // namespace kv::platform
