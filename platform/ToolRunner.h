#pragma once

// Runs a tool of this machine: a program and its argument list, never a shell, so nothing typed can
// become a command. Each call gives its own time-out, counted from the start; a tool still running
// then is killed. The listings of the local machine give 10 s.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv::platform {

struct ToolResult {
    enum Outcome { Finished, NotInstalled, FailedToStart, TimedOut } outcome = FailedToStart;
    int exitCode = -1; // when Finished
    QByteArray output; // standard output
    QByteArray errors; // standard error
    QString error;     // a description when not Finished ("Timed out" for TimedOut)

    bool succeeded() const { return outcome == Finished && exitCode == 0; }
};

class ToolRunner final {
public:
    static constexpr int kListingTimeoutMs = 10'000;
    static constexpr int kMethodTimeoutMs = 30'000;

    // `program` is looked up on PATH; one that is not there gives NotInstalled without starting.
    // `environment` ("NAME=value") is added to this program's own.
    static ToolResult run(const QString& program, const QStringList& arguments, int timeoutMs,
                          const QStringList& environment = {});
};

} // namespace kv::platform
