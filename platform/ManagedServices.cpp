#include "platform/ManagedServices.h"

#include "platform/CupsPrinters.h"

namespace kv::platform {

namespace {

bool isDigits(const QString& text) {
    bool digits = !text.isEmpty();
    for (const QChar c : text)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return digits;
}

bool sameWord(const QString& word, const char* known) {
    return word.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
}

} // namespace

bool MachineBackend::guarded(const std::function<bool()>& listing, QString* /*error*/) const {
    return listing();
}

ManagedServices::ManagedServices(std::unique_ptr<MachineBackend> machine)
    : m_machine(std::move(machine)) {}

bool ManagedServices::ExecQuery(const QString& query, ObjectSet* result, QString* error) {
    *result = ObjectSet();
    if (requests::same(query, requests::kServices) || requests::same(query, requests::kAllServices))
        return m_machine->systemd().list(result, error);
    if (requests::same(query, requests::kOperatingSystem))
        return m_machine->operatingSystem(result, error);
    if (requests::same(query, requests::kShares))
        return m_machine->guarded([&] { return m_machine->shares().list(result, error); }, error);
    *error = QLatin1String(errors::kInvalidQuery);
    return false;
}

bool ManagedServices::InstancesOf(const QString& className, ObjectSet* result, QString* error) {
    *result = ObjectSet();
    if (requests::same(className, requests::kProcessClass))
        return m_machine->listProcesses(result, error);
    if (requests::same(className, requests::kPrinterClass))
        return m_machine->guarded([&] { return CupsPrinters(m_machine->runner()).list(result, error); },
                                  error);
    *error = QLatin1String(errors::kInvalidClass);
    return false;
}

bool ManagedServices::Get(const QString& objectPath, ManagedObject* result, QString* error) {
    // a class alone: the class object, whose methods make new instances
    for (const char* known : {requests::kProcessClass, requests::kShareClass})
        if (requests::same(objectPath, known)) {
            *result = ManagedObject{QLatin1String(known), {}};
            return true;
        }
    QString className, key, value;
    if (parseObjectPath(objectPath, &className, &key, &value)) {
        const bool byName = sameWord(key, "Name");
        if (requests::same(className, requests::kServiceClass) && byName)
            return m_machine->systemd().get(value, result, error);
        if (requests::same(className, requests::kShareClass) && byName)
            return m_machine->guarded([&] { return m_machine->shares().find(value, result, error); }, error);
        if (requests::same(className, requests::kProcessClass) && sameWord(key, "Handle") &&
            isDigits(value)) {
            bool exists = false;
            if (!m_machine->processExists(value, &exists, error))
                return false;
            if (exists) {
                *result = ManagedObject{
                    QLatin1String(requests::kProcessClass),
                    {{QStringLiteral("Handle"), value}, {QStringLiteral("ProcessId"), value.toLongLong()}}};
                return true;
            }
        }
    }
    *error = QLatin1String(errors::kNotFound);
    return false;
}

bool ManagedServices::ExecMethodOut(const ManagedObject& object, const QString& method,
                                    const QVariantList& arguments, int* result, QVariantMap* out,
                                    QString* error) {
    out->clear();
    if (requests::same(object.className, requests::kProcessClass)) {
        if (sameWord(method, "GetOwner")) {
            QString user, domain;
            *result = m_machine->processOwner(object, &user, &domain);
            out->insert(QStringLiteral("User"), user);
            out->insert(QStringLiteral("Domain"), domain);
            return true;
        }
        if (sameWord(method, "Create")) {
            qint64 created = 0;
            *result = m_machine->createProcess(arguments.value(0).toString(), &created);
            out->insert(QStringLiteral("ProcessId"), created);
            return true;
        }
    }
    return ExecMethod(object, method, arguments, result, error);
}

bool ManagedServices::ExecMethod(const ManagedObject& object, const QString& method,
                                 const QVariantList& arguments, int* result, QString* error) {
    if (requests::same(object.className, requests::kServiceClass))
        return m_machine->systemd().call(object, method, arguments, result, error);
    if (requests::same(object.className, requests::kProcessClass) && sameWord(method, "Terminate")) {
        *result = m_machine->terminateProcess(object.property(QStringLiteral("ProcessId")).toLongLong());
        return true;
    }
    if (requests::same(object.className, requests::kShareClass)) {
        if (sameWord(method, "Create")) {
            *result = m_machine->shares().create(arguments);
            return true;
        }
        if (sameWord(method, "Delete")) {
            *result = m_machine->shares().remove(object.property(QStringLiteral("Name")).toString());
            return true;
        }
    }
    if (requests::same(object.className, requests::kOperatingSystemClass) &&
        sameWord(method, "Win32ShutDown")) {
        *result = m_machine->systemd().shutdown(arguments.value(0).toInt());
        return true;
    }
    *error = QLatin1String(errors::kNotSupported);
    return false;
}

} // namespace kv::platform
