#pragma once

// The one dispatcher of a managed machine's requests, the local computer's and any other's alike:
// the classes, queries, object paths and methods the windows use, each mapped once onto the tools
// (systemctl, lpstat, net usershare) run through the machine's own runner. What differs between
// machines (their processes, their operating system, how a lost connection shows) is the backend's.
// A new request is added here, once.

#include "platform/Management.h"
#include "platform/SambaShares.h"
#include "platform/SystemdServices.h"

#include <functional>
#include <memory>

namespace kv::platform {

class MachineBackend {
public:
    virtual ~MachineBackend() = default;

    // The runner of the machine's tools, with LC_ALL=C.
    virtual ToolRun runner() const = 0;
    virtual SystemdServices systemd() const = 0;
    virtual SambaShares shares() const = 0;
    // A listing of printers or shares, whose tools take any failure for "nothing to list": a lost
    // connection must still fail it. By default the listing alone.
    virtual bool guarded(const std::function<bool()>& listing, QString* error) const;

    virtual bool listProcesses(ObjectSet* set, QString* error) = 0;
    // Whether the process of `handle` (its id in digits) is there; false with `error` set when the
    // machine cannot tell.
    virtual bool processExists(const QString& handle, bool* exists, QString* error) = 0;
    // GetOwner's return value, with the owner's user and domain, for `process` as a listing or Get
    // gave it.
    virtual int processOwner(const ManagedObject& process, QString* user, QString* domain) = 0;
    // Create's and Terminate's return values.
    virtual int createProcess(const QString& commandLine, qint64* id) = 0;
    virtual int terminateProcess(qint64 id) = 0;
    // The one Win32_OperatingSystem object.
    virtual bool operatingSystem(ObjectSet* set, QString* error) = 0;
    // True once the connection itself is gone (another machine's); this machine never loses it.
    virtual bool connectionLost() const { return false; }
};

class ManagedServices final : public Services {
public:
    explicit ManagedServices(std::unique_ptr<MachineBackend> machine);

    bool ExecQuery(const QString& query, ObjectSet* result, QString* error) override;
    bool InstancesOf(const QString& className, ObjectSet* result, QString* error) override;
    bool Get(const QString& objectPath, ManagedObject* result, QString* error) override;
    bool ExecMethod(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                    int* result, QString* error) override;
    bool ExecMethodOut(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                       int* result, QVariantMap* out, QString* error) override;
    ToolRun runner() const override { return m_machine->runner(); }
    bool connectionLost() const override { return m_machine->connectionLost(); }

private:
    std::unique_ptr<MachineBackend> m_machine;
};

} // namespace kv::platform
