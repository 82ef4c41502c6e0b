#pragma once

// The processes of another machine through its own tools, run by the connection's runner:
//   listing     ps -e -o pid=,ppid=,user:256=,comm=,args=, their /proc files read with cat and find
//   ending one  kill (TERM, then KILL)
//   starting    setsid -f, the command line split into an argument list
// A process whose files cannot be read there (another user's) keeps Null in those properties.

#include "platform/Management.h"
#include "platform/SystemdServices.h"

namespace kv::platform {

class RemoteProcesses final {
public:
    // `runs`, when given, takes the tools of a listing at once (one remote command).
    explicit RemoteProcesses(ToolRun run, ToolRuns runs = {});

    bool listProcesses(ObjectSet* set, QString* error);
    // The split line started detached there; 0 with its id, 9 not found, 21 an empty line or an open
    // quote, 8 other.
    int create(const QString& commandLine, qint64* id);
    // SIGTERM, then SIGKILL after 2 s; 0 once ended, 2 when the signal is refused, 8 still running.
    int terminate(qint64 id);

    // The stat, status and executable details of the listed processes, from one cat and one find.
    static void addDetails(ObjectSet* set, const QByteArray& proc, const QByteArray& found);

private:
    bool alive(qint64 id);
    bool waitForEnd(qint64 id, int ms);
    static int signalResult(const ToolResult& done);
    ToolResult run(const QString& program, const QStringList& arguments,
                   int timeoutMs = ToolRunner::kListingTimeoutMs) const {
        return m_run(program, arguments, timeoutMs);
    }

    ToolRun m_run;
    ToolRuns m_runs;
};

// The ps listing as Win32_Process objects (Name, ProcessId, ParentProcessId, User, CommandLine); User
// is the owner GetOwner gives for a listed process.
ObjectSet parseProcesses(const QByteArray& psOutput);

} // namespace kv::platform
