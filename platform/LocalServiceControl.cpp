#include "platform/LocalServiceControl.h"

#include "platform/LocalComputer.h"
#include "platform/LocalManagement.h"
#include "platform/RemoteServiceControl.h"
#include "platform/SystemdServiceManager.h"

#include <QFileInfo>
#include <QTimer>

namespace kv::platform {

namespace {

void finishLater(QObject* context, std::function<void(const ToolResult&)> finished, const QString& why) {
    if (!context)
        return;
    QTimer::singleShot(0, context, [finished = std::move(finished), why] {
        ToolResult refused;
        refused.outcome = ToolResult::FailedToStart;
        refused.error = why;
        if (finished)
            finished(refused);
    });
}

bool systemdRuns() {
    return QFileInfo::exists(QStringLiteral("/run/systemd/system"));
}

} // namespace

bool localServiceToolArguments(const QStringList& arguments, QStringList* systemctlArguments) {
    if (arguments.size() != 3)
        return false;
    QString server = arguments.at(0);
    if (server.startsWith(QLatin1String("\\\\")))
        server = server.mid(2);
    const QString verb = arguments.at(1);
    const QString service = arguments.at(2);
    if (!isLocalComputer(server) || (verb != QLatin1String("start") && verb != QLatin1String("stop")) ||
        !scm::isServiceName(service))
        return false;
    // "--" ends the options: a unit name is never read as one
    *systemctlArguments = {QStringLiteral("--no-ask-password"), verb, QStringLiteral("--"),
                           service + QStringLiteral(".service")};
    return true;
}

std::unique_ptr<ServiceManagerHandle> Locator::OpenSCManager(const QString&, quint32, quint32* lastError) {
    if (lastError)
        *lastError = scm::kUnavailable;
    return nullptr;
}

void Locator::StartServiceTool(const QStringList&, QObject* context,
                               std::function<void(const ToolResult&)> finished) {
    finishLater(context, std::move(finished), QLatin1String(errors::kUnavailable));
}

std::unique_ptr<ServiceManagerHandle> LocalLocator::OpenSCManager(const QString& machine, quint32,
                                                                  quint32* lastError) {
    if (!isLocalComputer(machine))
        return openRemoteServiceManager(machine, lastError);
    if (!systemdRuns()) {
        if (lastError)
            *lastError = scm::kUnavailable;
        return nullptr;
    }
    return std::make_unique<SystemdServiceManager>(SystemdServices(plainLocaleRunner(), true));
}

void LocalLocator::StartServiceTool(const QStringList& arguments, QObject* context,
                                    std::function<void(const ToolResult&)> finished) {
    QStringList systemctl;
    const QString server =
        arguments.value(0).startsWith(QLatin1String("\\\\")) ? arguments.value(0).mid(2) : arguments.value(0);
    if (arguments.size() == 3 && !isLocalComputer(server)) {
        startRemoteServiceTool(server, arguments.mid(1), context, std::move(finished));
        return;
    }
    if (!localServiceToolArguments(arguments, &systemctl)) {
        finishLater(context, std::move(finished), QLatin1String(errors::kUnavailable));
        return;
    }
    ToolRunner::start(QStringLiteral("systemctl"), systemctl, ToolRunner::kMethodTimeoutMs, context,
                      std::move(finished), {QStringLiteral("LC_ALL=C")});
}

void LocalLocator::CloseServiceConnections() {
    endServiceConnections();
}

} // namespace kv::platform
