#include "platform/RemoteProcesses.h"

#include "platform/LocalProcesses.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>

namespace kv::platform {

namespace {

// /proc gives its times in clock ticks of 100 a second on every Linux (USER_HZ)
constexpr qint64 kTicksPerSecond = 100;

QStringList lines(const QByteArray& output) {
    QStringList result;
    for (const QByteArray& line : output.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            result.append(text);
    }
    return result;
}

} // namespace

RemoteProcesses::RemoteProcesses(ToolRun run, ToolRuns runs)
    : m_run(std::move(run))
    , m_runs(std::move(runs)) {}

// ps for the processes and their owners, one cat of their stat and status files and one find of
// their executables and open files, the three as one remote command where the runner takes several:
// a listing is one session channel whatever the count. The cat and the find name every process
// there is by a pattern of the remote shell, so they need not wait for ps's output; what they find of
// a process ps did not list is left aside. Null where a file cannot be read (another user's process).
bool RemoteProcesses::listProcesses(ObjectSet* set, QString* error) {
    const QString sh = QStringLiteral("sh");
    const QString c = QStringLiteral("-c");
    // one line a readable entry: "E /proc/ID/exe TARGET" for an executable, "F /proc/ID/fd" an open file
    const QStringList findTests{
        QStringLiteral("-maxdepth"),  QStringLiteral("1"),       QStringLiteral("("),
        QStringLiteral("-name"),      QStringLiteral("exe"),     QStringLiteral("-printf"),
        QStringLiteral("E %p %l\\n"), QStringLiteral(")"),       QStringLiteral("-o"),
        QStringLiteral("("),          QStringLiteral("-path"),   QStringLiteral("/proc/*/fd/*"),
        QStringLiteral("-printf"),    QStringLiteral("F %h\\n"), QStringLiteral(")")};
    const QList<ToolCall> calls{
        // the owner as GetOwner tells it: a column as wide as a user name may be, so that a long name
        // stays whole where ps would give its number
        {QStringLiteral("ps"),
         {QStringLiteral("-e"), QStringLiteral("-o"), QStringLiteral("pid=,ppid=,user:256=,comm=,args=")}},
        {sh, {c, QStringLiteral("exec cat /proc/stat /proc/[0-9]*/stat /proc/[0-9]*/status")}},
        {sh, QStringList{c, QStringLiteral("exec find /proc/[0-9]*/exe /proc/[0-9]*/fd \"$@\""), sh} +
                 findTests}};
    QList<ToolResult> done;
    if (m_runs)
        done = m_runs(calls, ToolRunner::kListingTimeoutMs);
    // more than one command may print (the files of many thousands of processes): each tool alone,
    // so that the listing stands whatever its details give
    if (!done.isEmpty() && done.first().outcome == ToolResult::TooMuchOutput)
        done.clear();
    // without a runner of several, or after one that stopped early, each tool on its own when needed
    const auto result = [&](qsizetype i) {
        while (done.size() <= i)
            done << run(calls.at(done.size()).program, calls.at(done.size()).arguments);
        return done.at(i);
    };
    const ToolResult ps = result(0);
    if (ps.cutShort() || ps.outcome == ToolResult::FailedToStart) {
        *error = ps.error;
        return false;
    }
    *set = parseProcesses(ps.succeeded() ? ps.output : QByteArray());
    if (set->items.isEmpty())
        return true;
    const ToolResult found = result(2);
    addDetails(set, result(1).output, found.outcome == ToolResult::Finished ? found.output : QByteArray());
    return true;
}

void RemoteProcesses::addDetails(ObjectSet* set, const QByteArray& proc, const QByteArray& found) {
    qint64 boot = 0;
    QHash<QString, processes::Stat> stats;
    QHash<QString, QVariant> rss;
    QHash<QString, QString> names;
    QString statusOf;
    QString statusName;
    for (const QByteArray& line : proc.split('\n')) {
        if (line.startsWith("btime ")) {
            boot = processes::procNumber(line.mid(6).trimmed());
        } else if (line.startsWith("Name:")) {
            statusOf.clear();
            statusName = QString::fromUtf8(line.mid(5)).trimmed();
        } else if (line.startsWith("Pid:")) {
            statusOf = QString::fromLatin1(line.mid(4).trimmed());
            if (!statusName.isEmpty())
                names.insert(statusOf, statusName);
        } else if (line.startsWith("VmRSS:") && !statusOf.isEmpty()) {
            rss.insert(statusOf,
                       processes::bytes(processes::procNumber(line.mid(6).simplified().split(' ').value(0)), 1024));
        } else if (!line.isEmpty() && line.at(0) >= '0' && line.at(0) <= '9' && line.contains('(')) {
            const processes::Stat stat = processes::parseStat(line);
            if (stat.ok)
                stats.insert(QString::fromLatin1(line.left(line.indexOf(' '))), stat);
        }
    }
    QHash<QString, QString> exes;
    QHash<QString, qlonglong> handles;
    for (const QString& line : QString::fromUtf8(found).split(QLatin1Char('\n'))) {
        const QString id = line.section(QLatin1Char('/'), 2, 2);
        if (line.startsWith(QLatin1String("E ")))
            exes.insert(id, line.section(QLatin1Char(' '), 2));
        else if (line.startsWith(QLatin1String("F ")))
            handles[id] += 1;
    }
    for (auto& item : set->items) {
        QVariantMap& p = item->properties;
        const QString id = p.value(QStringLiteral("Handle")).toString();
        const auto stat = stats.constFind(id);
        const bool known = stat != stats.constEnd() && boot > 0;
        p.insert(QStringLiteral("CreationDate"),
                 known ? processes::creationDate(boot, stat->starttime, kTicksPerSecond) : QVariant());
        p.insert(QStringLiteral("KernelModeTime"),
                 known ? processes::hundredNanoseconds(stat->stime, kTicksPerSecond) : QVariant());
        p.insert(QStringLiteral("UserModeTime"),
                 known ? processes::hundredNanoseconds(stat->utime, kTicksPerSecond) : QVariant());
        p.insert(QStringLiteral("WorkingSetSize"), rss.value(id));
        p.insert(QStringLiteral("HandleCount"),
                 handles.contains(id) ? QVariant(handles.value(id)) : QVariant());
        // ps cuts its columns at blanks, so a command name holding one spilled into the command
        // line: the status file has it whole
        const QString name = names.value(id);
        const QStringList nameWords = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (nameWords.size() > 1 && p.value(QStringLiteral("Name")).toString() == nameWords.first()) {
            p.insert(QStringLiteral("Name"), name);
            const QStringList words =
                p.value(QStringLiteral("CommandLine")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            p.insert(QStringLiteral("CommandLine"), words.mid(nameWords.size() - 1).join(QLatin1Char(' ')));
        }
        QString exe = exes.value(id);
        const QLatin1String deleted(" (deleted)");
        if (exe.endsWith(deleted))
            exe.chop(deleted.size());
        p.insert(QStringLiteral("ExecutablePath"), exe.isEmpty() ? QVariant() : QVariant(exe));
        if (!exe.isEmpty())
            p.insert(QStringLiteral("Name"), exe.section(QLatin1Char('/'), -1));
    }
}

// The split line started detached there; its id is the one the shell prints before it becomes
// the program. 9 not found, 21 an empty line or an open quote, 8 other, as here.
int RemoteProcesses::create(const QString& commandLine, qint64* id) {
    *id = 0;
    QString program;
    QStringList arguments;
    if (!processes::splitCommandLine(commandLine, &program, &arguments))
        return 21;
    const QString script =
        QStringLiteral("command -v -- \"$1\" >/dev/null 2>&1 || { echo missing; exit 0; }; echo \"$$\"; "
                       "exec \"$@\" </dev/null >/dev/null 2>&1");
    const ToolResult done = run(QStringLiteral("setsid"),
                                QStringList{QStringLiteral("-f"), QStringLiteral("sh"), QStringLiteral("-c"),
                                            script, QStringLiteral("sh"), program} +
                                    arguments,
                                ToolRunner::kMethodTimeoutMs);
    if (!done.succeeded())
        return 8;
    const QString said = QString::fromUtf8(done.output).trimmed();
    if (said == QLatin1String("missing"))
        return 9;
    bool ok = false;
    const qint64 started = said.toLongLong(&ok);
    if (!ok)
        return 8;
    *id = started;
    return 0;
}

bool RemoteProcesses::alive(qint64 id) {
    return run(QStringLiteral("kill"), {QStringLiteral("-0"), QStringLiteral("--"), QString::number(id)})
        .succeeded();
}
bool RemoteProcesses::waitForEnd(qint64 id, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (!alive(id))
            return true;
        if (!ToolRunner::pause(100))
            return false; // nothing can be waited for now: still running, as far as is known
    }
    return !alive(id);
}
int RemoteProcesses::signalResult(const ToolResult& done) {
    if (done.succeeded())
        return -1; // sent
    return done.errors.contains("No such process") ? 0 : 2;
}

// SIGTERM, then SIGKILL after 2 s; 0 once ended, 2 when the signal is refused, 8 still running.
int RemoteProcesses::terminate(qint64 id) {
    if (id <= 0)
        return 8;
    const QString pid = QString::number(id);
    int sent =
        signalResult(run(QStringLiteral("kill"), {QStringLiteral("-TERM"), QStringLiteral("--"), pid}));
    if (sent >= 0)
        return sent;
    if (waitForEnd(id, 2000))
        return 0;
    sent = signalResult(run(QStringLiteral("kill"), {QStringLiteral("-KILL"), QStringLiteral("--"), pid}));
    if (sent >= 0)
        return sent;
    return waitForEnd(id, 2000) ? 0 : 8;
}

ObjectSet parseProcesses(const QByteArray& psOutput) {
    ObjectSet set;
    for (const QString& line : lines(psOutput)) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool idOk = false, parentOk = false;
        const qlonglong id = f.value(0).toLongLong(&idOk);
        const qlonglong parent = f.value(1).toLongLong(&parentOk);
        if (f.size() < 4 || !idOk || !parentOk)
            continue;
        set.items.append(ManagedObject{QLatin1String(requests::kProcessClass),
                                       {{QStringLiteral("Name"), f.at(3)},
                                        {QStringLiteral("ProcessId"), id},
                                        {QStringLiteral("Handle"), QString::number(id)},
                                        {QStringLiteral("ParentProcessId"), parent},
                                        {QStringLiteral("User"), f.at(2)},
                                        {QStringLiteral("CommandLine"), f.mid(4).join(QLatin1Char(' '))},
                                        {QStringLiteral("ExecutablePath"), QVariant()}}});
    }
    return set;
}

} // namespace kv::platform
