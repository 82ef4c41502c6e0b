#include "platform/LocalManagement.h"

#include "platform/LocalComputer.h"
#include "platform/LocalProcesses.h"
#include "platform/ManagedServices.h"
#include "platform/RemoteManagement.h"
#include "platform/SambaShares.h"
#include "platform/SystemdServices.h"
#include "platform/ToolRunner.h"

#include <QFileInfo>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace kv::platform {

namespace {

ManagedObject object(const char* className, QVariantMap properties) {
    return ManagedObject{QLatin1String(className), std::move(properties)};
}

QString readComm(const char* dir) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%s/comm", dir);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[64];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0)
        return {};
    QByteArray text(buffer, int(n));
    if (text.endsWith('\n'))
        text.chop(1);
    return QString::fromUtf8(text);
}

QString readExe(const char* dir) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%s/exe", dir);
    char target[4096];
    const ssize_t n = ::readlink(path, target, sizeof target - 1);
    if (n <= 0)
        return {};
    QString exe = QString::fromUtf8(target, int(n));
    const QLatin1String deleted(" (deleted)");
    if (exe.endsWith(deleted))
        exe.chop(deleted.size());
    return exe;
}

SystemdServices localSystemd() {
    return SystemdServices(plainLocaleRunner(), QFileInfo::exists(QStringLiteral("/run/systemd/system")));
}

// This machine: processes from /proc, the operating system as SystemdServices sees it, the tools run here.
class LocalMachine final : public MachineBackend {
public:
    ToolRun runner() const override { return plainLocaleRunner(); }
    SystemdServices systemd() const override { return localSystemd(); }
    SambaShares shares() const override { return SambaShares(plainLocaleRunner()); }

    bool listProcesses(ObjectSet* set, QString* /*error*/) override {
        *set = localProcesses();
        return true;
    }
    bool processExists(const QString& handle, bool* exists, QString* /*error*/) override {
        *exists = processes::exists(handle.toLongLong());
        return true;
    }
    int processOwner(const ManagedObject& process, QString* user, QString* domain) override {
        return processes::getOwner(process.property(QStringLiteral("ProcessId")).toLongLong(), user, domain);
    }
    int createProcess(const QString& commandLine, qint64* id) override {
        return processes::create(commandLine, id);
    }
    int terminateProcess(qint64 id) override { return processes::terminate(id); }
    bool operatingSystem(ObjectSet* set, QString* /*error*/) override {
        set->items.append(SystemdServices::operatingSystem());
        return true;
    }
};

} // namespace

ObjectSet localProcesses() {
    ObjectSet set;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return set;
    std::vector<std::pair<long, QByteArray>> ids;
    while (dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long id = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0')
            ids.emplace_back(id, QByteArray(entry->d_name));
    }
    ::closedir(proc);
    std::sort(ids.begin(), ids.end());
    set.items.reserve(qsizetype(ids.size()));
    for (const auto& [id, dir] : ids) {
        const QString exe = readExe(dir.constData());
        QString name = exe.isEmpty() ? QString() : exe.section(QLatin1Char('/'), -1);
        if (name.isEmpty())
            name = readComm(dir.constData());
        if (name.isEmpty())
            continue; // gone meanwhile
        QVariantMap properties{{QStringLiteral("Name"), name},
                               {QStringLiteral("ProcessId"), qlonglong(id)},
                               {QStringLiteral("Handle"), QString::fromLatin1(dir)},
                               {QStringLiteral("ExecutablePath"), exe}};
        if (!processes::addDetails(dir.constData(), &properties))
            continue; // ended meanwhile, or a zombie waiting for its parent
        set.items.append(object("Win32_Process", std::move(properties)));
    }
    return set;
}

std::unique_ptr<Services> LocalLocator::ConnectServer(const ConnectRequest& request, QString* error) {
    if (!isLocalComputer(request.server))
        return connectRemote(request, error);
    if (!request.user.isEmpty() || !request.password.isEmpty()) {
        *error = QLatin1String(errors::kLocalCredentials);
        return nullptr;
    }
    if (!requests::isDefaultNamespace(request.nameSpace)) {
        *error = QLatin1String(errors::kInvalidNamespace);
        return nullptr;
    }
    return std::make_unique<ManagedServices>(std::make_unique<LocalMachine>());
}

Locator& thisMachineLocator() {
    static LocalLocator local;
    return local;
}

} // namespace kv::platform
