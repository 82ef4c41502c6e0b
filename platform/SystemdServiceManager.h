#pragma once

// The service control manager over systemd, of this machine or (with a connection's runner) another,
// from the same listing as Win32_Service: the services are the service units less ".service", their
// display names the descriptions, and their states those words again (Running 4, Start Pending 2,
// Stop Pending 3, Stopped 1).

#include "platform/ServiceControl.h"
#include "platform/SystemdServices.h"

#include <optional>

namespace kv::platform {

class SystemdServiceManager final : public ServiceManagerHandle {
public:
    explicit SystemdServiceManager(SystemdServices systemd);

    // One listing serves the size probe and the read that follows it on the same manager.
    ServiceEnumeration EnumServicesStatus(quint32 serviceType, quint32 serviceState,
                                          quint32 bufferBytes) override;
    std::unique_ptr<ServiceHandle> OpenService(const QString& name, quint32 access) override;

private:
    SystemdServices m_systemd;
    std::optional<QList<ManagedObject>> m_listed;
};

} // namespace kv::platform
