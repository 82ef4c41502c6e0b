#include "tests/support/machine/FakeManagement.h"

namespace kv::test {

using namespace platform;

class FakeManagement::FakeServices final : public Services {
public:
    FakeServices(std::shared_ptr<State> state, QString machine, int record)
        : m_state(std::move(state))
        , m_name(std::move(machine))
        , m_record(record) {}

    void setImpersonationLevel(int level) override {
        Services::setImpersonationLevel(level);
        if (m_record < m_state->connects.size())
            m_state->connects[m_record].impersonationLevel = level;
    }
    void setAuthenticationLevel(int level) override {
        Services::setAuthenticationLevel(level);
        if (m_record < m_state->connects.size())
            m_state->connects[m_record].authenticationLevel = level;
    }

    bool ExecQuery(const QString& query, ObjectSet* result, QString* error) override {
        noteRequest(QStringLiteral("ExecQuery ") + query);
        if (requests::same(query, requests::kServices) || requests::same(query, requests::kAllServices)) {
            const bool ok = answer("Win32_Service", "Name", machine().services, result);
            for (auto& item : result->items)
                if (item)
                    item = service(item->property(QStringLiteral("Name")).toString());
            return ok;
        }
        if (requests::same(query, requests::kShares))
            return answer("Win32_Share", "Name", machine().shares, result);
        if (requests::same(query, requests::kOperatingSystem)) {
            *result = ObjectSet();
            if (!machine().noOperatingSystem)
                result->items.append(ManagedObject{QLatin1String(requests::kOperatingSystemClass),
                                                   {{QStringLiteral("Name"), QStringLiteral("Fake OS")}}});
            return true;
        }
        *error = QLatin1String(errors::kInvalidQuery);
        return false;
    }

    bool InstancesOf(const QString& className, ObjectSet* result, QString* error) override {
        noteRequest(QStringLiteral("InstancesOf ") + className);
        if (requests::same(className, requests::kProcessClass))
            return answer("Win32_Process", "Name", machine().processes, result);
        if (requests::same(className, requests::kPrinterClass))
            return answer("Win32_Printer", "Caption", machine().printers, result);
        *error = QLatin1String(errors::kInvalidClass);
        return false;
    }

    bool Get(const QString& path, ManagedObject* result, QString* error) override {
        noteRequest(QStringLiteral("Get ") + path);
        QString className, key, value;
        if (parseObjectPath(path, &className, &key, &value) &&
            requests::same(className, requests::kServiceClass) &&
            key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 &&
            machine().services.contains(value)) {
            *result = service(value);
            return true;
        }
        *error = QLatin1String(errors::kNotFound);
        return false;
    }

    bool ExecMethod(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                    int* result, QString* error) override {
        QStringList words;
        for (const QVariant& a : arguments)
            words << a.toString();
        noteRequest(QStringLiteral("ExecMethod %1.%2 %3 %4")
                        .arg(object.className, object.property(QStringLiteral("Name")).toString(), method,
                             words.join(QLatin1Char(' ')))
                        .trimmed());
        Machine& m = machine();
        if (m.raisingMethods.contains(method)) {
            *error = QStringLiteral("Generic failure ");
            return false;
        }
        if (m.methodResults.contains(method)) {
            *result = m.methodResults.value(method);
            return true;
        }
        if (requests::same(object.className, requests::kOperatingSystemClass)) {
            *result = m.shutdownResult;
            return true;
        }
        const QString name = object.property(QStringLiteral("Name")).toString();
        Machine::Service facts = m.serviceFacts.value(name);
        if (method == QLatin1String("StartService")) {
            *result = facts.state == QLatin1String("Running")        ? 10
                      : facts.startMode == QLatin1String("Disabled") ? 14
                                                                     : 0;
            if (*result == 0)
                facts.state = QStringLiteral("Running");
        } else if (method == QLatin1String("StopService")) {
            *result = facts.state == QLatin1String("Stopped") ? 5 : 0;
            if (*result == 0)
                facts.state = QStringLiteral("Stopped");
        } else if (method == QLatin1String("ChangeStartMode")) {
            const QString word = words.value(0).toLower();
            *result = 0;
            if (word == QLatin1String("automatic"))
                facts.startMode = QStringLiteral("Auto");
            else if (word == QLatin1String("manual"))
                facts.startMode = QStringLiteral("Manual");
            else if (word == QLatin1String("disabled"))
                facts.startMode = QStringLiteral("Disabled");
            else
                *result = 21;
        } else {
            *error = QLatin1String(errors::kNotSupported);
            return false;
        }
        m.serviceFacts.insert(name, facts);
        return true;
    }

private:
    Machine& machine() { return m_state->machines[m_name]; }

    ManagedObject service(const QString& name) {
        const Machine::Service facts = machine().serviceFacts.value(name);
        return ManagedObject{
            QLatin1String(requests::kServiceClass),
            {{QStringLiteral("Name"), name},
             {QStringLiteral("DisplayName"), facts.displayName.isEmpty() ? name : facts.displayName},
             {QStringLiteral("State"), facts.state},
             {QStringLiteral("StartMode"), facts.startMode}}};
    }

    void noteRequest(const QString& request) {
        m_state->requests.append(request);
        if (m_state->onRequest)
            m_state->onRequest(request);
    }

    bool answer(const char* className, const char* property, const QStringList& names, ObjectSet* result) {
        *result = ObjectSet();
        for (int i = 0; i < names.size(); ++i) {
            if (i == machine().nullItemAt)
                result->items.append(std::nullopt);
            result->items.append(
                ManagedObject{QLatin1String(className), {{QLatin1String(property), names.at(i)}}});
        }
        if (machine().nullItemAt >= names.size())
            result->items.append(std::nullopt);
        result->failAt = machine().failAt;
        result->failure = machine().failure;
        return true;
    }

    std::shared_ptr<State> m_state;
    QString m_name;
    int m_record;
};

FakeManagement::FakeManagement() {
    setLocator(this);
}

FakeManagement::~FakeManagement() {
    setLocator(nullptr);
}

FakeManagement::Machine& FakeManagement::machine(const QString& name) {
    return m_state->machines[name.toLower()];
}

void FakeManagement::clear() {
    m_state->connects.clear();
    m_state->requests.clear();
}

std::unique_ptr<Services> FakeManagement::ConnectServer(const ConnectRequest& request, QString* error) {
    Connect record;
    record.request = request;
    const auto found = m_state->machines.constFind(request.server.toLower());
    if (found == m_state->machines.constEnd() || found->unreachable) {
        m_state->connects.append(record);
        *error = QLatin1String(errors::kUnavailable);
        return nullptr;
    }
    if (found->accessDenied) {
        m_state->connects.append(record);
        *error = QLatin1String(errors::kAccessDenied);
        return nullptr;
    }
    record.succeeded = true;
    m_state->connects.append(record);
    return std::make_unique<FakeServices>(m_state, request.server.toLower(),
                                          int(m_state->connects.size() - 1));
}

} // namespace kv::test
