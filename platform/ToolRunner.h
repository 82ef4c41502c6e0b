#pragma once

// Runs a tool of this machine: a program and its argument list, never a shell, so nothing typed can
// become a command. Each call gives its own time-out, counted from the start; a tool still running
// then is killed. The listings of the local machine give 10 s. Tools of another machine run through
// the same call, as the ssh client's argument list (SshTransport.h).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QProcess;

namespace kv::platform {

struct ToolResult {
    // TooMuchOutput: the tool printed more than ToolRunner::kOutputLimit and was ended
    enum Outcome { Finished, NotInstalled, FailedToStart, TimedOut, TooMuchOutput } outcome = FailedToStart;
    int exitCode = -1; // when Finished
    QByteArray output; // standard output
    QByteArray errors; // standard error
    QString error;     // a description when not Finished ("Timed out" for TimedOut)

    bool succeeded() const { return outcome == Finished && exitCode == 0; }
    // ended by the console before the tool's own end
    bool cutShort() const { return outcome == TimedOut || outcome == TooMuchOutput; }
};

// One tool and its argument list, for the runners that take several at once.
struct ToolCall {
    QString program;
    QStringList arguments;
};

class ToolRunner final {
public:
    static constexpr int kListingTimeoutMs = 10'000;
    static constexpr int kMethodTimeoutMs = 30'000;
    // What a tool may print, standard output and error together: far above any real listing.
    static constexpr qsizetype kOutputLimit = 16 * 1024 * 1024;

    // "ps printed more than 16 MiB and was ended"
    static QString tooMuchOutput(const QString& program);
    // Adds what the tool printed since the last call to `result`; false once the two outputs
    // together pass `limit`, the result then made TooMuchOutput for `program`.
    static bool collect(QProcess& process, ToolResult* result, const QString& program,
                        qsizetype limit = kOutputLimit);

    // `program` is looked up on PATH; one that is not there gives NotInstalled without starting.
    // `environment` ("NAME=value") is added to this program's own. `whileRunning` is called about
    // every 100 ms while the tool runs (the ssh transport hands a password over meanwhile). The
    // caller waits in a local event loop that excludes user input: paints and timers go on, so a
    // handler that calls this must hold its window busy (widgets/BusyGuard.h). Where no loop can run
    // (no application, or one that is quitting) the tool is not run, or is ended, and the call fails
    // at once (FailedToStart).
    static ToolResult run(const QString& program, const QStringList& arguments, int timeoutMs,
                          const QStringList& environment = {},
                          const std::function<void()>& whileRunning = {});

    // Lets `ms` pass as run() waits: in a local loop serving everything but the operator's input.
    // For polls between runs; false at once where no loop can run, nothing then waited for.
    static bool pause(int ms);

    // Starts the tool and returns at once, for a caller that does not wait. `finished` runs once,
    // from the event loop, with the outcome (NotInstalled and FailedToStart too), unless `context`
    // is gone by then; the tool runs on to its end or its time-out all the same.
    static void start(const QString& program, const QStringList& arguments, int timeoutMs, QObject* context,
                      std::function<void(const ToolResult&)> finished, const QStringList& environment = {});
};

using ToolRun =
    std::function<ToolResult(const QString& program, const QStringList& arguments, int timeoutMs)>;

// Several tools at once, a result each; a runner may stop after one that did not succeed.
using ToolRuns = std::function<QList<ToolResult>(const QList<ToolCall>& calls, int timeoutMs)>;

} // namespace kv::platform
