#include "platform/Management.h"

#include "platform/LocalManagement.h"

namespace kv::platform {

ObjectSet::Step ObjectSet::at(int index) const {
    Step step;
    if (failAt >= 0 && index >= failAt) {
        step.kind = Step::Failed;
        step.error = failure;
    } else if (index < 0 || index >= items.size()) {
        step.kind = Step::End;
    } else if (!items.at(index)) {
        step.kind = Step::Null;
    } else {
        step.kind = Step::Object;
        step.object = *items.at(index);
    }
    return step;
}

namespace requests {
bool same(const QString& asked, const char* known) {
    return asked.simplified().compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
}
} // namespace requests

ConnectRequest connectRequest(const QString& server, const QString& user, const QString& password) {
    ConnectRequest request;
    request.server = server;
    request.nameSpace = QLatin1String(requests::kNamespace);
    request.user = user;
    request.password = password;
    return request;
}

namespace {
Locator* g_locator = nullptr;
}

void setLocator(Locator* locator) {
    g_locator = locator;
}

Locator& locator() {
    static LocalLocator local;
    return g_locator ? *g_locator : local;
}

} // namespace kv::platform
