#include "platform/Management.h"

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

ObjectWalk forEachObject(const ObjectSet& set,
                         const std::function<bool(int index, const ManagedObject* object)>& onItem) {
    ObjectWalk walk;
    for (;; ++walk.index) {
        const ObjectSet::Step step = set.at(walk.index);
        if (step.kind == ObjectSet::Step::End)
            return walk;
        if (step.kind == ObjectSet::Step::Failed) {
            walk.ending = ObjectWalk::Failed;
            walk.error = step.error;
            return walk;
        }
        if (!onItem(walk.index, step.kind == ObjectSet::Step::Object ? &step.object : nullptr)) {
            walk.ending = ObjectWalk::Stopped;
            return walk;
        }
    }
}

QVariant ManagedObject::property(const QString& name) const {
    const auto exact = properties.constFind(name);
    if (exact != properties.constEnd())
        return *exact;
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

bool Services::Get(const QString& /*objectPath*/, ManagedObject* /*result*/, QString* error) {
    *error = QLatin1String(errors::kNotSupported);
    return false;
}

bool Services::ExecMethod(const ManagedObject& /*object*/, const QString& /*method*/,
                          const QVariantList& /*arguments*/, int* /*result*/, QString* error) {
    *error = QLatin1String(errors::kNotSupported);
    return false;
}

bool Services::ExecMethodOut(const ManagedObject& object, const QString& method,
                             const QVariantList& arguments, int* result, QVariantMap* out, QString* error) {
    out->clear();
    return ExecMethod(object, method, arguments, result, error);
}

namespace requests {
bool same(const QString& asked, const char* known) {
    return asked.simplified().compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
}
bool isDefaultNamespace(const QString& nameSpace) {
    return nameSpace.trimmed().isEmpty() || same(nameSpace, kNamespace);
}
} // namespace requests

QString objectPath(const QString& className, const QString& key, const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return className + QLatin1Char('.') + key + QLatin1String("=\"") + escaped + QLatin1Char('"');
}

bool parseObjectPath(const QString& path, QString* className, QString* key, QString* value) {
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    const qsizetype equals = path.indexOf(QLatin1Char('='), dot + 1);
    if (dot <= 0 || equals <= dot + 1 || equals + 1 >= path.size() ||
        path.at(equals + 1) != QLatin1Char('"') || !path.endsWith(QLatin1Char('"')) ||
        path.size() < equals + 3)
        return false;
    QString text;
    const qsizetype end = path.size() - 1;
    for (qsizetype i = equals + 2; i < end; ++i) {
        QChar c = path.at(i);
        if (c == QLatin1Char('\\')) {
            if (++i >= end)
                return false; // the closing quote was escaped
            c = path.at(i);
        } else if (c == QLatin1Char('"')) {
            return false; // an unescaped quote inside
        }
        text += c;
    }
    *className = path.left(dot);
    *key = path.mid(dot + 1, equals - dot - 1);
    *value = text;
    return true;
}

QString ObjectSet::missingText(const QString& server) const {
    if (missingProduct.isEmpty())
        return {};
    return QStringLiteral("%1 is not installed on %2 (%3 not found)").arg(missingProduct, server, missingTool);
}

namespace errors {
int number(const QString& description) {
    if (description.startsWith(QLatin1String(kUnavailable)) || description.startsWith(QLatin1String(kHostKeyPrefix)) ||
        description.startsWith(QLatin1String(kInvalidServerPrefix)))
        return -2147023174;
    if (description == QLatin1String(kLocalCredentials))
        return -2147217308;
    if (description == QLatin1String(kAccessDenied))
        return -2147024891;
    if (description == QLatin1String(kNotFound))
        return -2147217406;
    return -2147217407;
}
} // namespace errors

ConnectRequest connectRequest(const QString& server, const QString& user, const QString& password) {
    ConnectRequest request;
    request.server = server;
    request.nameSpace = QLatin1String(requests::kNamespace);
    request.user = user;
    request.password = password;
    return request;
}

QString accountName(const QString& domain, const QString& user) {
    return domain + QLatin1Char('\\') + user;
}

std::unique_ptr<Services> connectWithLogon(const QString& server, const QString& nameSpace,
                                           const QString& account, const QString& password, QString* error) {
    ConnectRequest request = connectRequest(server, account, password);
    request.nameSpace = nameSpace;
    std::unique_ptr<Services> connection = locator().ConnectServer(request, error);
    if (connection) {
        connection->setImpersonationLevel(3);
        connection->setAuthenticationLevel(0);
    }
    return connection;
}

namespace {
Locator* g_locator = nullptr;
}

void setLocator(Locator* locator) {
    g_locator = locator;
}

Locator& locator() {
    return g_locator ? *g_locator : thisMachineLocator();
}

} // namespace kv::platform
