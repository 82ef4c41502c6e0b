#include "platform/LocalServiceControl.h"

#include "platform/LocalManagement.h"
#include "platform/RemoteManagement.h"

#include <QFileInfo>
#include <QTimer>

namespace kv::platform {

namespace {

class SnapshotService final : public ServiceHandle {
public:
    explicit SnapshotService(ManagedObject service)
        : m_service(std::move(service)) {}
    bool QueryServiceStatus(int* currentState) override {
        *currentState = scm::stateOfWord(m_service.property(QStringLiteral("State")).toString());
        return *currentState != 0;
    }
    bool QueryServiceConfig(QString* displayName) override {
        *displayName = m_service.property(QStringLiteral("DisplayName")).toString();
        return true;
    }

private:
    ManagedObject m_service;
};

void finishLater(QObject* context, std::function<void(const ToolResult&)> finished, const QString& why) {
    if (!context)
        return;
    QTimer::singleShot(0, context, [finished = std::move(finished), why] {
        ToolResult refused;
        refused.outcome = ToolResult::FailedToStart;
        refused.error = why;
        if (finished)
            finished(refused);
    });
}

bool systemdRuns() {
    return QFileInfo::exists(QStringLiteral("/run/systemd/system"));
}

} // namespace

SystemdServiceManager::SystemdServiceManager(SystemdServices systemd)
    : m_systemd(std::move(systemd)) {}

ServiceEnumeration SystemdServiceManager::EnumServicesStatus(quint32 serviceType, quint32 serviceState,
                                                             quint32 bufferBytes) {
    ServiceEnumeration answer;
    if ((serviceType & scm::kWin32Services) == 0 ||
        (serviceState != scm::kActive && serviceState != scm::kAll)) {
        answer.lastError = 87; // an invalid parameter
        return answer;
    }
    if (!m_listed) {
        ObjectSet set;
        QString error;
        if (!m_systemd.list(&set, &error)) {
            answer.lastError = error == QLatin1String(errors::kTimedOut) ? scm::kTimeout : scm::kGenFailure;
            return answer;
        }
        m_listed.emplace();
        for (const auto& item : std::as_const(set.items))
            if (item)
                m_listed->append(*item);
    }
    QStringList names, displays;
    for (const ManagedObject& s : std::as_const(*m_listed)) {
        const int state = scm::stateOfWord(s.property(QStringLiteral("State")).toString());
        if (serviceState == scm::kActive && !scm::isActive(state))
            continue;
        names << s.property(QStringLiteral("Name")).toString();
        displays << s.property(QStringLiteral("DisplayName")).toString();
    }
    const quint32 needed = scm::enumerationBytes(names, displays);
    if (bufferBytes < needed || needed == 0) {
        // nothing to list needs no buffer: the probe itself succeeds empty
        if (needed == 0) {
            answer.succeeded = true;
            return answer;
        }
        answer.lastError = scm::kMoreData;
        answer.bytesNeeded = needed;
        return answer;
    }
    answer.succeeded = true;
    answer.names = names;
    return answer;
}

std::unique_ptr<ServiceHandle> SystemdServiceManager::OpenService(const QString& name, quint32) {
    if (!scm::isServiceName(name))
        return nullptr;
    ManagedObject service;
    QString error;
    if (!m_systemd.get(name, &service, &error))
        return nullptr;
    return std::make_unique<SnapshotService>(service);
}

bool localServiceToolArguments(const QStringList& arguments, QStringList* systemctlArguments) {
    if (arguments.size() != 3)
        return false;
    QString server = arguments.at(0);
    if (server.startsWith(QLatin1String("\\\\")))
        server = server.mid(2);
    const QString verb = arguments.at(1);
    const QString service = arguments.at(2);
    if (!LocalLocator::isLocalComputer(server) ||
        (verb != QLatin1String("start") && verb != QLatin1String("stop")) || !scm::isServiceName(service))
        return false;
    // "--" ends the options: a unit name is never read as one
    *systemctlArguments = {QStringLiteral("--no-ask-password"), verb, QStringLiteral("--"),
                           service + QStringLiteral(".service")};
    return true;
}

std::unique_ptr<ServiceManagerHandle> Locator::OpenSCManager(const QString&, quint32, quint32* lastError) {
    if (lastError)
        *lastError = scm::kUnavailable;
    return nullptr;
}

void Locator::StartServiceTool(const QStringList&, QObject* context,
                               std::function<void(const ToolResult&)> finished) {
    finishLater(context, std::move(finished), QLatin1String(errors::kUnavailable));
}

std::unique_ptr<ServiceManagerHandle> LocalLocator::OpenSCManager(const QString& machine, quint32,
                                                                  quint32* lastError) {
    if (!isLocalComputer(machine))
        return openRemoteServiceManager(machine, lastError);
    if (!systemdRuns()) {
        if (lastError)
            *lastError = scm::kUnavailable;
        return nullptr;
    }
    return std::make_unique<SystemdServiceManager>(SystemdServices(plainLocaleRunner(), true));
}

void LocalLocator::StartServiceTool(const QStringList& arguments, QObject* context,
                                    std::function<void(const ToolResult&)> finished) {
    QStringList systemctl;
    const QString server =
        arguments.value(0).startsWith(QLatin1String("\\\\")) ? arguments.value(0).mid(2) : arguments.value(0);
    if (arguments.size() == 3 && !isLocalComputer(server)) {
        startRemoteServiceTool(server, arguments.mid(1), context, std::move(finished));
        return;
    }
    if (!localServiceToolArguments(arguments, &systemctl)) {
        finishLater(context, std::move(finished), QLatin1String(errors::kUnavailable));
        return;
    }
    ToolRunner::start(QStringLiteral("systemctl"), systemctl, ToolRunner::kMethodTimeoutMs, context,
                      std::move(finished), {QStringLiteral("LC_ALL=C")});
}

void LocalLocator::CloseServiceConnections() {
    endServiceConnections();
}

} // namespace kv::platform
