#include "platform/RemoteManagement.h"

#include "platform/CupsPrinters.h"
#include "platform/LocalProcesses.h"
#include "platform/SambaShares.h"
#include "platform/SystemdServiceManager.h"
#include "platform/SystemdServices.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QThread>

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

bool isDigits(const QString& text) {
    bool digits = !text.isEmpty();
    for (const QChar c : text)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return digits;
}

// The transports of the open connections; one thread, so no lock.
QList<const SshTransport*>& openTransports() {
    static QList<const SshTransport*> open;
    return open;
}

ToolRun runnerOf(const SshTransport* transport) {
    return [transport](const QString& program, const QStringList& arguments, int timeoutMs) {
        return transport->run(program, arguments, timeoutMs, {QStringLiteral("LC_ALL=C")});
    };
}

class RemoteServices final : public Services {
public:
    explicit RemoteServices(std::unique_ptr<SshTransport> transport)
        : m_transport(std::move(transport)) {
        openTransports().append(m_transport.get());
    }
    ~RemoteServices() override { openTransports().removeOne(m_transport.get()); }

    bool ExecQuery(const QString& query, ObjectSet* result, QString* error) override {
        *result = ObjectSet();
        if (requests::same(query, requests::kServices) || requests::same(query, requests::kAllServices))
            return systemd().list(result, error);
        if (requests::same(query, requests::kOperatingSystem))
            return operatingSystem(result, error);
        if (requests::same(query, requests::kShares))
            return guarded([&] { return shares().list(result, error); }, error);
        *error = QLatin1String(errors::kInvalidQuery);
        return false;
    }

    bool InstancesOf(const QString& className, ObjectSet* result, QString* error) override {
        *result = ObjectSet();
        if (requests::same(className, requests::kProcessClass))
            return listProcesses(result, error);
        if (requests::same(className, requests::kPrinterClass))
            return guarded([&] { return CupsPrinters(runner()).list(result, error); }, error);
        *error = QLatin1String(errors::kInvalidClass);
        return false;
    }

    bool Get(const QString& objectPath, ManagedObject* result, QString* error) override {
        for (const char* known : {requests::kProcessClass, requests::kShareClass})
            if (requests::same(objectPath, known)) {
                *result = ManagedObject{QLatin1String(known), {}};
                return true;
            }
        QString className, key, value;
        if (parseObjectPath(objectPath, &className, &key, &value)) {
            const bool byName = key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
            if (requests::same(className, requests::kServiceClass) && byName)
                return systemd().get(value, result, error);
            if (requests::same(className, requests::kShareClass) && byName)
                return guarded([&] { return shares().find(value, result, error); }, error);
            if (requests::same(className, requests::kProcessClass) &&
                key.compare(QLatin1String("Handle"), Qt::CaseInsensitive) == 0 && isDigits(value)) {
                const ToolResult alive =
                    run(QStringLiteral("kill"), {QStringLiteral("-0"), QStringLiteral("--"), value});
                if (alive.outcome == ToolResult::FailedToStart || alive.outcome == ToolResult::TimedOut) {
                    *error = alive.error;
                    return false;
                }
                if (alive.succeeded() || alive.errors.contains("ermitted")) {
                    *result = ManagedObject{QLatin1String(requests::kProcessClass),
                                            {{QStringLiteral("Handle"), value},
                                             {QStringLiteral("ProcessId"), value.toLongLong()}}};
                    return true;
                }
            }
        }
        *error = QLatin1String(errors::kNotFound);
        return false;
    }

    bool ExecMethodOut(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                       int* result, QVariantMap* out, QString* error) override {
        out->clear();
        const auto is = [&](const char* name) {
            return method.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        if (requests::same(object.className, requests::kProcessClass)) {
            const qint64 id = object.property(QStringLiteral("ProcessId")).toLongLong();
            if (is("GetOwner")) {
                const ToolResult owner =
                    run(QStringLiteral("ps"), {QStringLiteral("-o"), QStringLiteral("user="),
                                               QStringLiteral("-p"), QString::number(id)});
                const QString user = QString::fromUtf8(owner.output).trimmed();
                *result = owner.succeeded() && !user.isEmpty() ? 0 : 8;
                out->insert(QStringLiteral("User"), *result == 0 ? user : QString());
                out->insert(QStringLiteral("Domain"), *result == 0 ? hostName() : QString());
                return true;
            }
            if (is("Create")) {
                qint64 created = 0;
                *result = create(arguments.value(0).toString(), &created);
                out->insert(QStringLiteral("ProcessId"), created);
                return true;
            }
        }
        return ExecMethod(object, method, arguments, result, error);
    }

    bool ExecMethod(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                    int* result, QString* error) override {
        const auto is = [&](const char* name) {
            return method.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        if (requests::same(object.className, requests::kServiceClass))
            return systemd().call(object, method, arguments, result, error);
        if (requests::same(object.className, requests::kProcessClass) && is("Terminate")) {
            *result = terminate(object.property(QStringLiteral("ProcessId")).toLongLong());
            return true;
        }
        if (requests::same(object.className, requests::kShareClass)) {
            if (is("Create")) {
                *result = shares().create(arguments);
                return true;
            }
            if (is("Delete")) {
                *result = shares().remove(object.property(QStringLiteral("Name")).toString());
                return true;
            }
        }
        if (requests::same(object.className, requests::kOperatingSystemClass) && is("Win32ShutDown")) {
            *result = systemd().shutdown(arguments.value(0).toInt());
            return true;
        }
        *error = QLatin1String(errors::kNotSupported);
        return false;
    }

private:
    // Keeps the connection's failure of the last run: the listings of the CUPS and Samba classes take
    // any failing tool for "nothing to list", which a lost connection is not.
    ToolRun runner() const {
        const ToolRun plain = runnerOf(m_transport.get());
        return [this, plain](const QString& program, const QStringList& arguments, int timeoutMs) {
            ToolResult done = plain(program, arguments, timeoutMs);
            if (done.outcome == ToolResult::FailedToStart || done.outcome == ToolResult::TimedOut)
                m_lost = done.error;
            return done;
        };
    }
    template <class Call> bool guarded(Call call, QString* error) {
        m_lost.clear();
        const bool ok = call();
        if (!m_lost.isEmpty()) {
            *error = m_lost;
            return false;
        }
        return ok;
    }
    ToolResult run(const QString& program, const QStringList& arguments,
                   int timeoutMs = ToolRunner::kListingTimeoutMs) const {
        return m_transport->run(program, arguments, timeoutMs, {QStringLiteral("LC_ALL=C")});
    }
    // The power actions go to that machine too, never to this one's switch.
    SystemdServices systemd() const { return SystemdServices(runner(), true, runner()); }
    SambaShares shares() const {
        return SambaShares(runner(), [this](const QString& path) {
            return run(QStringLiteral("test"), {QStringLiteral("-d"), path}).succeeded();
        });
    }

    QString hostName() {
        if (m_hostName.isEmpty()) {
            const ToolResult done = run(QStringLiteral("cat"), {QStringLiteral("/proc/sys/kernel/hostname")});
            m_hostName = QString::fromUtf8(done.output).trimmed().section(QLatin1Char('.'), 0, 0);
        }
        return m_hostName;
    }

    // ps for the processes; then one cat of their stat and status files and one find of their
    // executables and open files, so a listing is four runs whatever the count. Null where a file
    // cannot be read (another user's process).
    bool listProcesses(ObjectSet* set, QString* error) {
        const ToolResult ps = run(QStringLiteral("ps"), {QStringLiteral("-e"), QStringLiteral("-o"),
                                                         QStringLiteral("pid=,ppid=,user=,comm=,args=")});
        if (ps.outcome == ToolResult::TimedOut || ps.outcome == ToolResult::FailedToStart) {
            *error = ps.error;
            return false;
        }
        *set = parseProcesses(ps.succeeded() ? ps.output : QByteArray());
        if (set->items.isEmpty())
            return true;
        QStringList files{QStringLiteral("/proc/stat")};
        QStringList dirs;
        for (const auto& item : std::as_const(set->items)) {
            const QString id = item->property(QStringLiteral("Handle")).toString();
            files << QStringLiteral("/proc/%1/stat").arg(id) << QStringLiteral("/proc/%1/status").arg(id);
            dirs << QStringLiteral("/proc/%1/exe").arg(id) << QStringLiteral("/proc/%1/fd").arg(id);
        }
        const ToolResult proc = run(QStringLiteral("cat"), files);
        // one line a readable entry: "E /proc/ID/exe TARGET" for an executable, "F /proc/ID/fd" an open file
        const ToolResult found =
            run(QStringLiteral("find"),
                dirs +
                    QStringList{QStringLiteral("-maxdepth"), QStringLiteral("1"), QStringLiteral("("),
                                QStringLiteral("-name"), QStringLiteral("exe"), QStringLiteral("-printf"),
                                QStringLiteral("E %p %l\\n"), QStringLiteral(")"), QStringLiteral("-o"),
                                QStringLiteral("("), QStringLiteral("-path"), QStringLiteral("/proc/*/fd/*"),
                                QStringLiteral("-printf"), QStringLiteral("F %h\\n"), QStringLiteral(")")});
        addDetails(set, proc.output, found.outcome == ToolResult::Finished ? found.output : QByteArray());
        return true;
    }

    static void addDetails(ObjectSet* set, const QByteArray& proc, const QByteArray& found) {
        qint64 boot = 0;
        QHash<QString, processes::Stat> stats;
        QHash<QString, qlonglong> rss;
        QHash<QString, QString> names;
        QString statusOf;
        QString statusName;
        for (const QByteArray& line : proc.split('\n')) {
            if (line.startsWith("btime ")) {
                boot = line.mid(6).trimmed().toLongLong();
            } else if (line.startsWith("Name:")) {
                statusOf.clear();
                statusName = QString::fromUtf8(line.mid(5)).trimmed();
            } else if (line.startsWith("Pid:")) {
                statusOf = QString::fromLatin1(line.mid(4).trimmed());
                if (!statusName.isEmpty())
                    names.insert(statusOf, statusName);
            } else if (line.startsWith("VmRSS:") && !statusOf.isEmpty()) {
                rss.insert(statusOf, line.mid(6).simplified().split(' ').value(0).toLongLong() * 1024);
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
            const auto hundredNs = [](qint64 ticks) {
                return QVariant(qlonglong(ticks) * (10'000'000LL / kTicksPerSecond));
            };
            p.insert(QStringLiteral("CreationDate"),
                     known ? QVariant(processes::cimDateTime(QDateTime::fromMSecsSinceEpoch(
                                 boot * 1000 + stat->starttime * 1000 / kTicksPerSecond)))
                           : QVariant());
            p.insert(QStringLiteral("KernelModeTime"), known ? hundredNs(stat->stime) : QVariant());
            p.insert(QStringLiteral("UserModeTime"), known ? hundredNs(stat->utime) : QVariant());
            p.insert(QStringLiteral("WorkingSetSize"),
                     rss.contains(id) ? QVariant(rss.value(id)) : QVariant());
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
    int create(const QString& commandLine, qint64* id) {
        *id = 0;
        QString program;
        QStringList arguments;
        if (!processes::splitCommandLine(commandLine, &program, &arguments))
            return 21;
        const QString script =
            QStringLiteral("command -v -- \"$1\" >/dev/null 2>&1 || { echo missing; exit 0; }; echo \"$$\"; "
                           "exec \"$@\" </dev/null >/dev/null 2>&1");
        const ToolResult done = run(QStringLiteral("setsid"),
                                    QStringList{QStringLiteral("-f"), QStringLiteral("sh"),
                                                QStringLiteral("-c"), script, QStringLiteral("sh"), program} +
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

    bool alive(qint64 id) {
        return run(QStringLiteral("kill"), {QStringLiteral("-0"), QStringLiteral("--"), QString::number(id)})
            .succeeded();
    }
    bool waitForEnd(qint64 id, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            if (!alive(id))
                return true;
            QThread::msleep(100);
        }
        return !alive(id);
    }
    static int signalResult(const ToolResult& done) {
        if (done.succeeded())
            return -1; // sent
        return done.errors.contains("No such process") ? 0 : 2;
    }

    // SIGTERM, then SIGKILL after 2 s; 0 once ended, 2 when the signal is refused, 8 still running.
    int terminate(qint64 id) {
        if (id <= 0)
            return 8;
        const QString pid = QString::number(id);
        int sent =
            signalResult(run(QStringLiteral("kill"), {QStringLiteral("-TERM"), QStringLiteral("--"), pid}));
        if (sent >= 0)
            return sent;
        if (waitForEnd(id, 2000))
            return 0;
        sent =
            signalResult(run(QStringLiteral("kill"), {QStringLiteral("-KILL"), QStringLiteral("--"), pid}));
        if (sent >= 0)
            return sent;
        return waitForEnd(id, 2000) ? 0 : 8;
    }

    bool operatingSystem(ObjectSet* set, QString* error) {
        // cat ends non-zero when one file is missing but still prints the others
        const ToolResult done = run(QStringLiteral("cat"), {QStringLiteral("/proc/sys/kernel/osrelease"),
                                                            QStringLiteral("/proc/sys/kernel/hostname"),
                                                            QStringLiteral("/etc/os-release")});
        if (done.outcome != ToolResult::Finished) {
            *error = done.error;
            return false;
        }
        const QStringList text = QString::fromUtf8(done.output).split(QLatin1Char('\n'));
        QString caption = QStringLiteral("Linux");
        for (const QString& line : text)
            if (line.startsWith(QLatin1String("PRETTY_NAME="))) {
                caption = line.mid(12).trimmed();
                if (caption.size() >= 2 && caption.startsWith(QLatin1Char('"')) &&
                    caption.endsWith(QLatin1Char('"')))
                    caption = caption.mid(1, caption.size() - 2);
            }
        set->items.append(ManagedObject{QLatin1String(requests::kOperatingSystemClass),
                                        {{QStringLiteral("Name"), caption},
                                         {QStringLiteral("Caption"), caption},
                                         {QStringLiteral("Version"), text.value(0).trimmed()},
                                         {QStringLiteral("CSName"), text.value(1).trimmed()}}});
        return true;
    }

    std::unique_ptr<SshTransport> m_transport;
    QString m_hostName;
    mutable QString m_lost;
};

} // namespace

namespace {

QHash<QString, std::shared_ptr<SshTransport>>& serviceConnections() {
    static QHash<QString, std::shared_ptr<SshTransport>> connections;
    return connections;
}

// The service check's connection to `machine`; nullptr with the manager's last error.
std::shared_ptr<SshTransport> serviceConnection(QString machine, quint32* lastError) {
    if (machine.startsWith(QLatin1String("\\\\")))
        machine = machine.mid(2);
    const QString key = machine.toLower();
    if (auto found = serviceConnections().value(key))
        return found;
    QString error;
    auto transport = std::make_shared<SshTransport>(machine, QString(), false);
    if (!SshTransport::isValidServerName(machine) || !transport->open({}, &error)) {
        if (lastError)
            *lastError = error == QLatin1String(errors::kAccessDenied) ? scm::kAccessDenied
                         : error == QLatin1String(errors::kTimedOut)   ? scm::kTimeout
                                                                       : scm::kUnavailable;
        return nullptr;
    }
    serviceConnections().insert(key, transport);
    return transport;
}

// The manager keeps its connection while it lives.
class RemoteServiceManager final : public ServiceManagerHandle {
public:
    explicit RemoteServiceManager(std::shared_ptr<SshTransport> transport)
        : m_transport(std::move(transport))
        , m_manager(SystemdServices(runnerOf(m_transport.get()), true)) {}

    ServiceEnumeration EnumServicesStatus(quint32 serviceType, quint32 serviceState,
                                          quint32 bufferBytes) override {
        return m_manager.EnumServicesStatus(serviceType, serviceState, bufferBytes);
    }
    std::unique_ptr<ServiceHandle> OpenService(const QString& name, quint32 access) override {
        return m_manager.OpenService(name, access);
    }

private:
    std::shared_ptr<SshTransport> m_transport;
    SystemdServiceManager m_manager;
};

} // namespace

std::unique_ptr<ServiceManagerHandle> openRemoteServiceManager(const QString& machine, quint32* lastError) {
    std::shared_ptr<SshTransport> transport = serviceConnection(machine, lastError);
    if (!transport)
        return nullptr;
    return std::make_unique<RemoteServiceManager>(std::move(transport));
}

void startRemoteServiceTool(const QString& machine, const QStringList& verbAndService, QObject* context,
                            std::function<void(const ToolResult&)> finished) {
    const QString verb = verbAndService.value(0);
    const QString service = verbAndService.value(1);
    quint32 lastError = 0;
    std::shared_ptr<SshTransport> transport =
        (verb == QLatin1String("start") || verb == QLatin1String("stop")) && scm::isServiceName(service)
            ? serviceConnection(machine, &lastError)
            : nullptr;
    if (!transport) {
        ToolResult refused;
        refused.error = QLatin1String(errors::kUnavailable);
        if (context && finished)
            QMetaObject::invokeMethod(
                context, [finished, refused] { finished(refused); }, Qt::QueuedConnection);
        return;
    }
    // "--" ends the options: a unit name is never read as one
    transport->start(QStringLiteral("systemctl"),
                     {QStringLiteral("--no-ask-password"), verb, QStringLiteral("--"),
                      service + QStringLiteral(".service")},
                     ToolRunner::kMethodTimeoutMs, context,
                     [transport, finished = std::move(finished)](const ToolResult& done) {
                         if (finished)
                             finished(done); // the connection is kept for the run's length
                     },
                     {QStringLiteral("LC_ALL=C")});
}

void endServiceConnections() {
    serviceConnections().clear();
}

ToolRun openConnectionRunner(const QString& server) {
    for (const SshTransport* transport : std::as_const(openTransports()))
        if (transport->server().compare(server, Qt::CaseInsensitive) == 0)
            return runnerOf(transport);
    return {};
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

std::unique_ptr<Services> connectRemote(const ConnectRequest& request, QString* error) {
    if (!SshTransport::isValidServerName(request.server)) {
        *error = QLatin1String(errors::kInvalidServerPrefix) + request.server;
        return nullptr;
    }
    if (!requests::isDefaultNamespace(request.nameSpace)) {
        *error = QLatin1String(errors::kInvalidNamespace);
        return nullptr;
    }
    const bool account = !request.user.isEmpty() || !request.password.isEmpty();
    const QString login = request.user.section(QLatin1Char('\\'), -1);
    // an account whose user name is empty still takes the password road, as the local user
    auto transport = std::make_unique<SshTransport>(request.server, login, account);
    if (!transport->open(request.password, error))
        return nullptr;
    return std::make_unique<RemoteServices>(std::move(transport));
}

} // namespace kv::platform
