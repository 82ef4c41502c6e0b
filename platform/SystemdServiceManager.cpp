#include "platform/SystemdServiceManager.h"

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

} // namespace kv::platform
