#pragma once

// The service control manager of a machine, as the single service check reads it: a manager opened
// with an access, its services enumerated in two steps (the size, then the entries), a service
// opened by name, its status and its configuration. Every handle closes when it is destroyed.
// Managers and the service tool come from the locator (Management.h); the local computer is served
// by systemd (LocalServiceControl.h).

#include <QString>
#include <QStringList>
#include <memory>

namespace kv::platform {

namespace scm {
inline constexpr quint32 kConnect = 0x1;             // manager: connect
inline constexpr quint32 kEnumerate = 0x4;           // manager: enumerate services
inline constexpr quint32 kGenericRead = 0x80000000u; // service: read status and configuration
inline constexpr quint32 kWin32Services = 0x30;      // own-process and shared-process services
inline constexpr quint32 kActive = 1;
inline constexpr quint32 kAll = 3;
inline constexpr quint32 kEntryBytes = 36; // one enumeration entry, less its two names

// Last errors, in the platform's numbers.
inline constexpr quint32 kMoreData = 234;
inline constexpr quint32 kAccessDenied = 5;
inline constexpr quint32 kTimeout = 1460;
inline constexpr quint32 kGenFailure = 31;
inline constexpr quint32 kNoSuchService = 1060;
inline constexpr quint32 kUnavailable = 1722;

// Current states of a status query.
enum State : int {
    Stopped = 1,
    StartPending = 2,
    StopPending = 3,
    Running = 4,
    ContinuePending = 5,
    PausePending = 6,
    Paused = 7,
};

// The state of a service's state word ("Running", "Start Pending", ...); 0 for an unknown word.
int stateOfWord(const QString& word);
// Active: every state but stopped.
inline bool isActive(int state) {
    return state >= StartPending && state <= Paused;
}
// The bytes an enumeration of these services needs: an entry each and both names with their ends.
quint32 enumerationBytes(const QStringList& names, const QStringList& displayNames);
// A service name the service tool may be given: 1 to 250 of ASCII letters, digits and ":_.-@", not
// beginning with "-"; no blank, quote, slash or anything a command line or a unit could read otherwise.
bool isServiceName(const QString& name);
} // namespace scm

struct ServiceEnumeration {
    bool succeeded = false;
    quint32 lastError = 0;   // when it failed; kMoreData with bytesNeeded for a buffer too small
    quint32 bytesNeeded = 0; // when lastError is kMoreData
    QStringList names;       // when it succeeded, in the manager's order
};

class ServiceHandle {
public:
    virtual ~ServiceHandle() = default;
    // false when the status cannot be read
    virtual bool QueryServiceStatus(int* currentState) = 0;
    virtual bool QueryServiceConfig(QString* displayName) = 0;
};

class ServiceManagerHandle {
public:
    virtual ~ServiceManagerHandle() = default;
    // The services of `serviceType` in `serviceState` (scm::kActive, scm::kAll) that fit into
    // `bufferBytes`: with fewer bytes than needed (0 to ask for the size) the call fails with
    // kMoreData and the bytes needed.
    virtual ServiceEnumeration EnumServicesStatus(quint32 serviceType, quint32 serviceState,
                                                  quint32 bufferBytes) = 0;
    // nullptr when there is no such service or it cannot be opened with `access`.
    virtual std::unique_ptr<ServiceHandle> OpenService(const QString& name, quint32 access) = 0;
};

} // namespace kv::platform
