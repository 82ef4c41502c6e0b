#pragma once

// The tools of another machine, run through the OpenSSH client: `ssh` with an argument list (never a
// local shell) and, after `--`, the tool's own argument list, each argument quoted for the remote
// POSIX shell. One transport is one master connection: open() makes it, every run() shares it, and
// the destructor ends it. Host keys are never accepted on the operator's behalf.
//
// "Other credential": the password reaches ssh through its askpass program, which is this very
// executable put in that role by KESTROVA_ASKPASS naming a pipe beside the control socket; the
// console writes the password into that pipe while ssh runs. It is never on a command line, in an
// environment, in a file or in an error text.

#include "platform/ToolRunner.h"

#include <QString>
#include <QStringList>
#include <memory>

class QObject;
class QTemporaryDir;

namespace kv::platform {

class SshTransport final {
public:
    // The variable that turns this executable into the askpass program: the pipe to read.
    static constexpr char kAskpassVariable[] = "KESTROVA_ASKPASS";
    static constexpr int kConnectTimeoutMs = 30'000;

    // Without `account`: the current logon (the user's keys and agent, BatchMode). With it: `login`
    // (when not empty) as the user name, and the password that open() hands over.
    SshTransport(const QString& server, const QString& login, bool account);
    ~SshTransport();
    SshTransport(const SshTransport&) = delete;
    SshTransport& operator=(const SshTransport&) = delete;

    // Opens the master connection. false with `error` in the platform's words.
    bool open(const QString& password, QString* error);
    // Ends the master connection of every transport alive and removes their folders (a console
    // ended by a signal); each then runs nothing more.
    static void endAll();

    // Runs `program` there; the outcome as a local run gives it: Finished with the tool's exit status
    // and output, NotInstalled when the machine lacks the tool, TimedOut with "Timed out", else
    // FailedToStart with the connection's failure in the platform's words.
    ToolResult run(const QString& program, const QStringList& arguments, int timeoutMs,
                   const QStringList& environment = {}) const;

    // Runs the tools there one after the other in one remote command: one session channel over the
    // master, however many tools. Each result is what run() would give that tool alone; its output
    // and errors are told apart by a line no tool can foresee. The time-out is timeoutMs a tool.
    QList<ToolResult> runAll(const QList<ToolCall>& calls, int timeoutMs, const QStringList& environment = {}) const;
    // The remote command of runAll, and the reading of its output and errors, with that line's `mark`.
    static QString batchCommand(const QList<ToolCall>& calls, const QString& mark, const QStringList& environment);
    static QList<ToolResult> splitBatch(const ToolResult& all, const QList<ToolCall>& calls, const QString& mark,
                                        const QString& server);

    // The same as run(), without waiting: `finished` runs once from the event loop unless `context` is gone.
    void start(const QString& program, const QStringList& arguments, int timeoutMs, QObject* context,
               std::function<void(const ToolResult&)> finished, const QStringList& environment = {}) const;

    QString server() const { return m_server; }
    QString controlPath() const; // the folder and ssh's %C
    // True once a run failed in ssh itself and found the master connection ended (its idle minute
    // passed, or the server went): every later run would fail the same way.
    bool gone() const { return m_gone; }

    // A host name, an IPv4 or an IPv6 address: letters, digits, '.', '-', '_', ':', '[', ']' and '%'
    // (an IPv6 scope), not beginning with '-'.
    static bool isValidServerName(const QString& server);
    // 'text', a quote inside written as '\''.
    static QString quoted(const QString& text);
    // The argument list as one line for the remote shell; environment entries go first through env.
    static QString remoteCommand(const QString& program, const QStringList& arguments,
                                 const QStringList& environment = {});
    // The description of a failure of ssh itself (exit status 255) from what it wrote.
    static QString describeFailure(const QByteArray& errors, const QString& server);

    // The options of every call (the master connection's and the account's included).
    QStringList options(bool withPassword) const;

private:
    QStringList runArguments(const QString& program, const QStringList& arguments,
                             const QStringList& environment) const;
    // A local run of ssh in the words of a run there.
    static ToolResult mapped(ToolResult result, const QString& program, const QString& server);
    bool masterAlive() const;
    void end();
    static ToolResult ended();

    QString m_server;
    QString m_login;
    bool m_account;
    std::unique_ptr<QTemporaryDir> m_folder;
    bool m_open = false;
    mutable bool m_gone = false;
};

// The askpass role: when KESTROVA_ASKPASS names a pipe, reads the password from it, writes it to
// standard output and gives the exit status to end with; -1 when this process has no such role.
// main() calls it first, before anything else of the program, and ends with that status.
int answerAskpass();

} // namespace kv::platform
