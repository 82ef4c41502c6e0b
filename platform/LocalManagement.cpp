#include "platform/LocalManagement.h"

#include "platform/CupsPrinters.h"
#include "platform/LocalComputer.h"
#include "platform/LocalProcesses.h"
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

class LocalServices final : public Services {
public:
    bool ExecQuery(const QString& query, ObjectSet* result, QString* error) override {
        *result = ObjectSet();
        if (requests::same(query, requests::kServices) || requests::same(query, requests::kAllServices))
            return localSystemd().list(result, error);
        if (requests::same(query, requests::kOperatingSystem)) {
            result->items.append(SystemdServices::operatingSystem());
            return true;
        }
        if (requests::same(query, requests::kShares))
            return SambaShares(plainLocaleRunner()).list(result, error);
        *error = QLatin1String(errors::kInvalidQuery);
        return false;
    }

    bool InstancesOf(const QString& className, ObjectSet* result, QString* error) override {
        *result = ObjectSet();
        if (requests::same(className, requests::kProcessClass)) {
            *result = localProcesses();
            return true;
        }
        if (requests::same(className, requests::kPrinterClass))
            return CupsPrinters(plainLocaleRunner()).list(result, error);
        *error = QLatin1String(errors::kInvalidClass);
        return false;
    }

    bool Get(const QString& objectPath, ManagedObject* result, QString* error) override {
        // a class alone: the class object, whose methods make new instances
        for (const char* known : {requests::kProcessClass, requests::kShareClass})
            if (requests::same(objectPath, known)) {
                *result = ManagedObject{QLatin1String(known), {}};
                return true;
            }
        QString className, key, value;
        if (parseObjectPath(objectPath, &className, &key, &value)) {
            if (requests::same(className, requests::kServiceClass) &&
                key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
                return localSystemd().get(value, result, error);
            if (requests::same(className, requests::kShareClass) &&
                key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
                return SambaShares(plainLocaleRunner()).find(value, result, error);
            bool digits = !value.isEmpty();
            for (const QChar c : value)
                digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (requests::same(className, requests::kProcessClass) &&
                key.compare(QLatin1String("Handle"), Qt::CaseInsensitive) == 0 && digits &&
                processes::exists(value.toLongLong())) {
                *result = ManagedObject{QLatin1String(requests::kProcessClass),
                                        {{QStringLiteral("Handle"), value},
                                         {QStringLiteral("ProcessId"), value.toLongLong()}}};
                return true;
            }
        }
        *error = QLatin1String(errors::kNotFound);
        return false;
    }

    bool ExecMethodOut(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                       int* result, QVariantMap* out, QString* error) override {
        out->clear();
        const auto is = [&](const char* name) { return method.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        if (requests::same(object.className, requests::kProcessClass)) {
            const qint64 id = object.property(QStringLiteral("ProcessId")).toLongLong();
            if (is("GetOwner")) {
                QString user, domain;
                *result = processes::getOwner(id, &user, &domain);
                out->insert(QStringLiteral("User"), user);
                out->insert(QStringLiteral("Domain"), domain);
                return true;
            }
            if (is("Create")) {
                qint64 created = 0;
                *result = processes::create(arguments.value(0).toString(), &created);
                out->insert(QStringLiteral("ProcessId"), created);
                return true;
            }
        }
        return ExecMethod(object, method, arguments, result, error);
    }

    bool ExecMethod(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                    int* result, QString* error) override {
        if (requests::same(object.className, requests::kServiceClass))
            return localSystemd().call(object, method, arguments, result, error);
        if (requests::same(object.className, requests::kProcessClass) &&
            method.compare(QLatin1String("Terminate"), Qt::CaseInsensitive) == 0) {
            *result = processes::terminate(object.property(QStringLiteral("ProcessId")).toLongLong());
            return true;
        }
        if (requests::same(object.className, requests::kShareClass)) {
            SambaShares shares(plainLocaleRunner());
            if (method.compare(QLatin1String("Create"), Qt::CaseInsensitive) == 0) {
                *result = shares.create(arguments);
                return true;
            }
            if (method.compare(QLatin1String("Delete"), Qt::CaseInsensitive) == 0) {
                *result = shares.remove(object.property(QStringLiteral("Name")).toString());
                return true;
            }
        }
        if (requests::same(object.className, requests::kOperatingSystemClass) &&
            method.compare(QLatin1String("Win32ShutDown"), Qt::CaseInsensitive) == 0) {
            *result = localSystemd().shutdown(arguments.value(0).toInt());
            return true;
        }
        *error = QLatin1String(errors::kNotSupported);
        return false;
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
    return std::make_unique<LocalServices>();
}

Locator& thisMachineLocator() {
    static LocalLocator local;
    return local;
}

} // namespace kv::platform
