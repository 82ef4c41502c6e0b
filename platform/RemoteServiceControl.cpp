#include "platform/RemoteServiceControl.h"

#include "platform/ErrorWords.h"
#include "platform/RemoteManagement.h"
#include "platform/SystemdServiceManager.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>

namespace kv::platform {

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
        , m_manager(SystemdServices(runnerOf(m_transport.get()), true, {}, batchOf(m_transport.get()))) {}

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

} // namespace kv::platform
