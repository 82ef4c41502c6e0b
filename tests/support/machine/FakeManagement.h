#pragma once

// The managed machines of a test, installed as the remote-management locator while it lives (the
// local machine's name and folders are told by test::FakeMachine in TestSupport.h). Each machine
// answers the listing requests from the lists a test gives it, and the service methods change its
// state; failures are injected per machine.
// Every connect is recorded with its arguments, and the levels the caller then set on the
// connection are added to that record.

#include "platform/Management.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace kv::test {

class FakeManagement final : public platform::Locator {
public:
    FakeManagement();
    ~FakeManagement() override;

    struct Machine {
        QStringList services;  // Win32_Service Name
        QStringList processes; // Win32_Process Name
        QStringList printers;  // Win32_Printer Caption
        QStringList shares;    // Win32_Share Name

        bool unreachable = false;  // connect fails "The RPC server is unavailable."
        bool accessDenied = false; // connect fails "Access is denied."
        int nullItemAt = -1;       // that item of every listing holds no object
        int failAt = -1;           // reading that item of every listing fails with `failure`
        QString failure = QStringLiteral("Generic failure ");

        // What a service shows besides its name; without an entry: its name, "Stopped", "Manual".
        struct Service {
            QString displayName;
            QString state = QStringLiteral("Stopped");
            QString startMode = QStringLiteral("Manual");
        };
        QHash<QString, Service> serviceFacts;
        // A method whose call fails (raises) instead of answering, and forced results by method name.
        QStringList raisingMethods;
        QHash<QString, int> methodResults;
        bool noOperatingSystem = false; // the Win32_OperatingSystem query returns nothing
        int shutdownResult = 0;

        // More properties of a listed process, printer or share, by its name (ProcessId,
        // WorkingSetSize, PortName, Type...). A process's GetOwner answers from `owners`
        // (user, domain); without an entry it answers 8 with both empty.
        QHash<QString, QVariantMap> processFacts;
        QHash<QString, QVariantMap> printerFacts;
        QHash<QString, QVariantMap> shareFacts;
        QHash<QString, QStringList> owners;
        // Win32_Process Create adds a process named after the line's first word with this id;
        // Terminate removes the process; the share Create and Delete add and remove the share.
        qlonglong nextProcessId = 4242;

        // The service control manager: refused at its opening, or its enumeration failing with
        // that last error at the size probe or at the read. A state word of no status ("Unknown")
        // cannot be queried.
        bool noServiceManager = false;
        quint32 enumProbeError = 0;
        quint32 enumReadError = 0;
        // How the service tool ends here; an exit of 0 starts or stops the service.
        platform::ToolResult::Outcome serviceToolOutcome = platform::ToolResult::Finished;
        int serviceToolExitCode = 0;
    };

    // The machine answering to `name` (compared without regard to case); made on first use.
    Machine& machine(const QString& name);

    struct Connect {
        platform::ConnectRequest request;
        int impersonationLevel = -1; // -1 until the caller sets it
        int authenticationLevel = -1;
        bool succeeded = false;
    };
    const QList<Connect>& connects() const { return m_state->connects; }
    // The requests the connections were asked: "ExecQuery <text>", "InstancesOf <class>",
    // "Get <path>" or "ExecMethod <Class>.<Name> <method> <arguments>" (a Null argument as "Null").
    const QStringList& requests() const { return m_state->requests; }
    void clear();

    // The service tool's argument lists, in order. A held tool runs until finishServiceTools().
    const QList<QStringList>& serviceTools() const { return m_state->tools; }
    bool holdServiceTools = false;
    void finishServiceTools();

    // Runs inside each request, before it answers (a test closes a window or clicks meanwhile).
    void setOnRequest(std::function<void(const QString& request)> hook) {
        m_state->onRequest = std::move(hook);
    }

    std::unique_ptr<platform::Services> ConnectServer(const platform::ConnectRequest& request,
                                                      QString* error) override;
    // Also recorded in requests(): "OpenSCManager <machine> <access>", "EnumServicesStatus <type>
    // <state> <bytes>", "OpenService <name> <access>", "QueryServiceStatus <name>",
    // "QueryServiceConfig <name>", "CloseServiceHandle <name>" (the manager's: its machine) and
    // "ServiceTool <arguments>".
    std::unique_ptr<platform::ServiceManagerHandle> OpenSCManager(const QString& machine, quint32 access,
                                                                  quint32* lastError) override;
    void StartServiceTool(const QStringList& arguments, QObject* context,
                          std::function<void(const platform::ToolResult&)> finished) override;

private:
    class FakeServices;
    class FakeServiceManager;
    class FakeService;
    struct PendingTool {
        QStringList arguments;
        QPointer<QObject> context;
        std::function<void(const platform::ToolResult&)> finished;
    };

    // Shared with the connections, which may outlive the fake.
    struct State {
        QList<Connect> connects;
        QStringList requests;
        std::function<void(const QString&)> onRequest;
        // the machines by lower-case name; connections read and change them live
        QHash<QString, Machine> machines;
        QList<QStringList> tools;
        QList<PendingTool> pending;
        void note(const QString& request) {
            requests.append(request);
            if (onRequest)
                onRequest(request);
        }
        void endTool(const PendingTool& tool);
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace kv::test
