#include "platform/RemoteManagement.h"

#include "platform/SystemdServices.h"

namespace kv::platform {

namespace {

QStringList lines(const QByteArray& output) {
    QStringList result;
    for (const QByteArray& line : output.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            result.append(text);
    }
    return result;
}

class RemoteServices final : public Services {
public:
    explicit RemoteServices(std::unique_ptr<SshTransport> transport)
        : m_transport(std::move(transport)) {}

    bool ExecQuery(const QString& query, ObjectSet* result, QString* error) override {
        *result = ObjectSet();
        if (requests::same(query, requests::kServices) || requests::same(query, requests::kAllServices))
            return systemd().list(result, error);
        if (requests::same(query, requests::kOperatingSystem))
            return operatingSystem(result, error);
        if (requests::same(query, requests::kShares))
            return listShares(result, error);
        *error = QLatin1String(errors::kInvalidQuery);
        return false;
    }

    bool InstancesOf(const QString& className, ObjectSet* result, QString* error) override {
        *result = ObjectSet();
        if (requests::same(className, requests::kProcessClass)) {
            QByteArray output;
            if (!listing(QStringLiteral("ps"),
                         {QStringLiteral("-e"), QStringLiteral("-o"),
                          QStringLiteral("pid=,ppid=,user=,comm=,args=")},
                         &output, error))
                return false;
            *result = parseProcesses(output);
            return true;
        }
        if (requests::same(className, requests::kPrinterClass)) {
            QByteArray output;
            if (!listing(QStringLiteral("lpstat"), {QStringLiteral("-e")}, &output, error))
                return false;
            for (const QString& queue : lines(output))
                result->items.append(
                    ManagedObject{QLatin1String(requests::kPrinterClass),
                                  {{QStringLiteral("Caption"), queue}, {QStringLiteral("Name"), queue}}});
            return true;
        }
        *error = QLatin1String(errors::kInvalidClass);
        return false;
    }

    bool Get(const QString& objectPath, ManagedObject* result, QString* error) override {
        QString className, key, value;
        if (parseObjectPath(objectPath, &className, &key, &value) &&
            requests::same(className, requests::kServiceClass) &&
            key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            return systemd().get(value, result, error);
        *error = QLatin1String(errors::kNotFound);
        return false;
    }

    bool ExecMethod(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                    int* result, QString* error) override {
        if (requests::same(object.className, requests::kServiceClass))
            return systemd().call(object, method, arguments, result, error);
        if (requests::same(object.className, requests::kOperatingSystemClass) &&
            method.compare(QLatin1String("Win32ShutDown"), Qt::CaseInsensitive) == 0) {
            *result = systemd().shutdown(arguments.value(0).toInt());
            return true;
        }
        *error = QLatin1String(errors::kNotSupported);
        return false;
    }

private:
    ToolRun runner() const {
        const SshTransport* transport = m_transport.get();
        return [transport](const QString& program, const QStringList& arguments, int timeoutMs) {
            return transport->run(program, arguments, timeoutMs, {QStringLiteral("LC_ALL=C")});
        };
    }
    // The power actions go to that machine too, never to this one's switch.
    SystemdServices systemd() const { return SystemdServices(runner(), true, runner()); }

    // As locally: a missing or failing tool has nothing to list; the connection's failures are errors.
    bool listing(const QString& program, const QStringList& arguments, QByteArray* output, QString* error) {
        const ToolResult done =
            m_transport->run(program, arguments, ToolRunner::kListingTimeoutMs, {QStringLiteral("LC_ALL=C")});
        if (done.outcome == ToolResult::TimedOut || done.outcome == ToolResult::FailedToStart) {
            *error = done.error;
            return false;
        }
        *output = done.succeeded() ? done.output : QByteArray();
        return true;
    }

    bool listShares(ObjectSet* set, QString* error) {
        QByteArray output;
        if (!listing(QStringLiteral("net"), {QStringLiteral("usershare"), QStringLiteral("list")}, &output,
                     error))
            return false;
        for (const QString& share : lines(output))
            set->items.append(ManagedObject{QStringLiteral("Win32_Share"),
                                            {{QStringLiteral("Name"), share},
                                             {QStringLiteral("Description"), QString()},
                                             {QStringLiteral("Path"), QString()},
                                             {QStringLiteral("Type"), 0}}});
        return true;
    }

    bool operatingSystem(ObjectSet* set, QString* error) {
        // cat ends non-zero when one file is missing but still prints the others
        const ToolResult done =
            m_transport->run(QStringLiteral("cat"),
                             {QStringLiteral("/proc/sys/kernel/osrelease"),
                              QStringLiteral("/proc/sys/kernel/hostname"), QStringLiteral("/etc/os-release")},
                             ToolRunner::kListingTimeoutMs);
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
};

} // namespace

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
