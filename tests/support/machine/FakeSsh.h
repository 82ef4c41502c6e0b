#pragma once

// A fake OpenSSH client first on PATH while it lives. It records every call's arguments and
// environment, keeps a "master connection" from `-N` to `-O exit`, asks the askpass program like
// ssh does and, for a remote command, runs it through /bin/sh with only the fake remote tools on
// PATH (systemctl, ps, lpstat, cupsenable, cupsdisable, net, loginctl, cat, find, kill, readlink,
// setsid, sleep; env, sh and test are the real ones, so a pattern of the remote shell names this
// machine's files). Each remote
// tool records its arguments and answers from answer(): the key is the tool's name and its first
// argument that is no option ("systemctl_list-units"), else its first argument ("lpstat_-p"), else
// the name alone; without an answer of its key, the answer of its name.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

namespace kv::test {

// For the initMain() of a test class whose fake ssh asks for a password: the test executable is the
// askpass program, and a run of it in that role answers and ends here, as the console's main() does.
void answerAskpassFirst();

// The base of such a test class.
class AskpassTestCase : public QObject {
public:
    static void initMain() { answerAskpassFirst(); }
};

// A remote `cat` script for answerWith("cat", ...): /proc/meminfo with 2 GiB free of 8 GB, and a
// /proc/stat whose every read shows 50 more busy and 100 more total jiffies.
inline constexpr char kCounterSourcesScript[] =
    "case \"$2\" in\n"
    "  /proc/meminfo) printf 'MemTotal: 8000000 kB\\nMemAvailable: 2097152 kB\\n';;\n"
    "  /proc/stat) n=$(ls \"$KV_FAKE_SSH/runs\" | wc -l)\n"
    "    printf 'cpu  %d 0 0 %d 0 0 0 0 0 0\\n' $((n * 50)) $((n * 50));;\n"
    "  *) exit 1;;\n"
    "esac\n";

class FakeSsh final {
public:
    FakeSsh();
    ~FakeSsh();

    void answer(const QString& key, const QByteArray& output, int exitCode = 0,
                const QByteArray& errors = {});
    // The tool of `key` runs this sh script with its arguments instead (a state kept in files of
    // folder() between runs).
    void answerWith(const QString& key, const QByteArray& script);
    // Every ssh call from now on writes `errors` and ends with `exitCode`; 0 lifts it.
    void failEveryCall(int exitCode, const QByteArray& errors = {});
    // The password the "server" accepts; without one any answer passes.
    void acceptPassword(const QString& password);
    void removeTool(const QString& name);

    struct Call {
        QStringList arguments;
        QStringList environment;
        QString password; // what the askpass program answered, when asked
        bool asked = false;
        QString secondAnswer; // a second askpass after a refused password
    };
    QList<Call> calls() const;
    // Each remote tool run: its name, then its arguments.
    QList<QStringList> runs() const;
    bool masterOpen() const;
    // How many master connections were made ("-N" calls).
    int mastersMade() const {
        int n = 0;
        for (const Call& call : calls())
            n += call.arguments.contains(QStringLiteral("-N"));
        return n;
    }
    int directRequests() const; // remote commands run with no master open
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

} // namespace kv::test
