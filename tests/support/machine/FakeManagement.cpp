#include "tests/support/machine/FakeManagement.h"

namespace kv::test {

using namespace platform;

class FakeManagement::FakeServices final : public Services {
public:
    FakeServices(std::shared_ptr<State> state, Machine machine, int record)
        : m_state(std::move(state))
        , m_machine(std::move(machine))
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
        if (requests::same(query, requests::kServices))
            return answer("Win32_Service", "Name", m_machine.services, result);
        if (requests::same(query, requests::kShares))
            return answer("Win32_Share", "Name", m_machine.shares, result);
        *error = QLatin1String(errors::kInvalidQuery);
        return false;
    }

    bool InstancesOf(const QString& className, ObjectSet* result, QString* error) override {
        noteRequest(QStringLiteral("InstancesOf ") + className);
        if (requests::same(className, requests::kProcessClass))
            return answer("Win32_Process", "Name", m_machine.processes, result);
        if (requests::same(className, requests::kPrinterClass))
            return answer("Win32_Printer", "Caption", m_machine.printers, result);
        *error = QLatin1String(errors::kInvalidClass);
        return false;
    }

private:
    void noteRequest(const QString& request) {
        m_state->requests.append(request);
        if (m_state->onRequest)
            m_state->onRequest(request);
    }

    bool answer(const char* className, const char* property, const QStringList& names, ObjectSet* result) {
        *result = ObjectSet();
        for (int i = 0; i < names.size(); ++i) {
            if (i == m_machine.nullItemAt)
                result->items.append(std::nullopt);
            result->items.append(
                ManagedObject{QLatin1String(className), {{QLatin1String(property), names.at(i)}}});
        }
        if (m_machine.nullItemAt >= names.size())
            result->items.append(std::nullopt);
        result->failAt = m_machine.failAt;
        result->failure = m_machine.failure;
        return true;
    }

    std::shared_ptr<State> m_state;
    Machine m_machine;
    int m_record;
};

FakeManagement::FakeManagement() {
    setLocator(this);
}

FakeManagement::~FakeManagement() {
    setLocator(nullptr);
}

FakeManagement::Machine& FakeManagement::machine(const QString& name) {
    return m_machines[name.toLower()];
}

void FakeManagement::clear() {
    m_state->connects.clear();
    m_state->requests.clear();
}

std::unique_ptr<Services> FakeManagement::ConnectServer(const ConnectRequest& request, QString* error) {
    Connect record;
    record.request = request;
    const auto found = m_machines.constFind(request.server.toLower());
    if (found == m_machines.constEnd() || found->unreachable) {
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
    return std::make_unique<FakeServices>(m_state, *found, int(m_state->connects.size() - 1));
}

} // namespace kv::test
