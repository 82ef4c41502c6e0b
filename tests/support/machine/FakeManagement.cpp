/*
 * Plays remote Windows machines from memory: management requests, the service manager and the
 * service tool all work on one shared State. A test describes a Machine by name, and the code
 * under test reaches it through the locator. The connection and handle objects each hold a shared
 * pointer to the State, so they stay usable after FakeManagement is gone. Requests are noted
 * before they are answered, so refused ones show up too. A service started through ExecMethod or
 * the tool is then seen as running by the service manager as well.
 */
#include "tests/support/machine/FakeManagement.h"

#include <QTimer>
#include <utility>

namespace kv::test {

using namespace platform;

// One successful connection to one machine. It keeps the lower-case machine name as its key and
// the index of its entry in `connects`, where security levels set later are written back for the
// test to read.
class FakeManagement::FakeServices final : public Services {
public:
    FakeServices(std::shared_ptr<State> state, QString machine, int record)
        : m_state(std::move(state))
        , m_name(std::move(machine))
        , m_record(record) {}

    void setImpersonationLevel(int level) override {
        Services::setImpersonationLevel(level);
        // clear() may have emptied the list while this connection lives on, so the index is
        // checked before use.
        if (m_record < m_state->connects.size())
            m_state->connects[m_record].impersonationLevel = level;
    }
    void setAuthenticationLevel(int level) override {
        Services::setAuthenticationLevel(level);
        if (m_record < m_state->connects.size())
            m_state->connects[m_record].authenticationLevel = level;
    }

    // Knows just the service, share and operating system queries; other texts fail with
    // kInvalidQuery. The request is noted first, so a hook can still change the machine before the
    // answer is built.
    bool ExecQuery(const QString& query, ObjectSet* result, QString* error) override {
        noteRequest(QStringLiteral("ExecQuery ") + query);
        if (requests::same(query, requests::kServices) || requests::same(query, requests::kAllServices)) {
            // answer() yields objects that carry only a name. Each is then replaced by the full
            // object with state and start mode, while null items stay null so that callers meet
            // them.
            const bool ok = answer("Win32_Service", "Name", machine().services, result);
            for (auto& item : result->items)
                if (item)
                    item = service(item->property(QStringLiteral("Name")).toString());
            return ok;
        }
        if (requests::same(query, requests::kShares)) {
            const bool ok = answer("Win32_Share", "Name", machine().shares, result);
            withFacts(result, machine().shareFacts);
            return ok;
        }
        if (requests::same(query, requests::kOperatingSystem)) {
            *result = ObjectSet();
            // A machine without an operating system object still answers successfully, with an
            // empty set.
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
        if (requests::same(className, requests::kProcessClass)) {
            const bool ok = answer("Win32_Process", "Name", machine().processes, result);
            withFacts(result, machine().processFacts);
            return ok;
        }
        if (requests::same(className, requests::kPrinterClass)) {
            const bool ok = answer("Win32_Printer", "Caption", machine().printers, result);
            // Printers are identified by Caption, not Name, so their facts must be looked up by
            // that property.
            withFacts(result, machine().printerFacts, "Caption");
            return ok;
        }
        *error = QLatin1String(errors::kInvalidClass);
        return false;
    }

    // Resolves a service by name, then a bare class path, then a process by handle or a share by
    // name. Class and key are compared loosely, but the service or share name itself must match in
    // case. What is left over ends in kNotFound.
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
        // A bare class path gives an object without properties, which is enough for calling a
        // method such as Create on the class itself.
        for (const char* known : {requests::kProcessClass, requests::kShareClass})
            if (requests::same(path, known)) {
                *result = ManagedObject{QLatin1String(known), {}};
                return true;
            }
        if (parseObjectPath(path, &className, &key, &value)) {
            if (requests::same(className, requests::kProcessClass) &&
                key.compare(QLatin1String("Handle"), Qt::CaseInsensitive) == 0) {
                // Handles are texts while ProcessId is a stored value, so they are compared as
                // texts: the number 42 matches handle "42". The first match in list order wins.
                for (const QString& name : std::as_const(machine().processes))
                    if (machine().processFacts.value(name).value(QStringLiteral("ProcessId")).toString() == value) {
                        *result = process(name);
                        return true;
                    }
            }
            if (requests::same(className, requests::kShareClass) &&
                key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && machine().shares.contains(value)) {
                *result = ManagedObject{QLatin1String(requests::kShareClass), {{QStringLiteral("Name"), value}}};
                return true;
            }
        }
        *error = QLatin1String(errors::kNotFound);
        return false;
    }

    // Returning false with `error` means that the call itself failed; returning true with a
    // non-zero `result` means that the method ran and refused. The checks go from general to
    // special: raised errors, fixed results, then the behaviour of the object's class.
    bool ExecMethod(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                    int* result, QString* error) override {
        QStringList words;
        for (const QVariant& a : arguments)
            words << (a.isValid() ? a.toString() : QStringLiteral("Null"));
        // A call without arguments would end in a space, which trimmed() removes: method M on
        // object N of class C is noted as "ExecMethod C.N M". The single arg() call fills all
        // places at once, so a % in a name is not expanded again.
        noteRequest(QStringLiteral("ExecMethod %1.%2 %3 %4")
                        .arg(object.className, object.property(QStringLiteral("Name")).toString(), method,
                             words.join(QLatin1Char(' ')))
                        .trimmed());
        // Fetched after the request is noted, because the hook may change the machines.
        Machine& m = machine();
        if (m.raisingMethods.contains(method)) {
            *error = QStringLiteral("Generic failure ");
            return false;
        }
        // A fixed result replaces the behaviour as well: with StopService set to 0 the call
        // succeeds, yet the service keeps its state.
        if (m.methodResults.contains(method)) {
            *result = m.methodResults.value(method);
            return true;
        }
        // The method name is not looked at: what is called on the operating system object returns
        // the machine's shutdownResult.
        if (requests::same(object.className, requests::kOperatingSystemClass)) {
            *result = m.shutdownResult;
            return true;
        }
        if (requests::same(object.className, requests::kProcessClass) && method == QLatin1String("Terminate")) {
            const QString name = object.property(QStringLiteral("Name")).toString();
            // List and facts are changed together, so later listings and look-ups by handle no
            // longer find the process.
            m.processes.removeOne(name);
            m.processFacts.remove(name);
            *result = 0;
            return true;
        }
        if (requests::same(object.className, requests::kShareClass)) {
            if (method == QLatin1String("Create")) {
                // The arguments are positional: 0 is the path, 1 the name, 2 the type and 4 the
                // description. The type is taken from `arguments` rather than `words` so that it
                // keeps its number type.
                const QString name = words.value(1);
                m.shares << name;
                m.shareFacts.insert(name, {{QStringLiteral("Path"), words.value(0)},
                                           {QStringLiteral("Description"), words.value(4)},
                                           {QStringLiteral("Type"), arguments.value(2)}});
                *result = 0;
                return true;
            }
            if (method == QLatin1String("Delete")) {
                const QString name = object.property(QStringLiteral("Name")).toString();
                m.shares.removeOne(name);
                m.shareFacts.remove(name);
                *result = 0;
                return true;
            }
        }
        // Objects that reach this point are treated as services. The facts are edited in a copy
        // and stored at the end, so an unsupported method leaves the machine unchanged.
        const QString name = object.property(QStringLiteral("Name")).toString();
        Machine::Service facts = m.serviceFacts.value(name);
        // Already running is tested before disabled, so a running service whose mode is Disabled
        // gives 10, not 14. Only a result of 0 changes the state.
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
            // The word passed in differs from the one stored: "Automatic" in any case becomes
            // "Auto", the form that StartMode reports. An unknown word gives 21 and keeps the old
            // mode.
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

    // Handles the two process methods that return values besides their result code, GetOwner and
    // Create. The others go to ExecMethod before anything is noted, so a request is not listed
    // twice.
    bool ExecMethodOut(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                       int* result, QVariantMap* out, QString* error) override {
        out->clear();
        const bool process = requests::same(object.className, requests::kProcessClass);
        if (!process || (method != QLatin1String("GetOwner") && method != QLatin1String("Create")))
            return ExecMethod(object, method, arguments, result, error);
        QStringList words;
        for (const QVariant& a : arguments)
            words << (a.isValid() ? a.toString() : QStringLiteral("Null"));
        noteRequest(QStringLiteral("ExecMethod %1.%2 %3 %4")
                        .arg(object.className, object.property(QStringLiteral("Name")).toString(), method,
                             words.join(QLatin1Char(' ')))
                        .trimmed());
        Machine& m = machine();
        if (m.raisingMethods.contains(method)) {
            *error = QStringLiteral("Generic failure ");
            return false;
        }
        // An owner is stored as user and domain. With exactly these two entries the result is 0,
        // otherwise 8 with empty texts for what is missing. A fixed result replaces the code, but
        // the owner is still filled in.
        if (method == QLatin1String("GetOwner")) {
            const QString name = object.property(QStringLiteral("Name")).toString();
            const QStringList owner = m.owners.value(name);
            *result = m.methodResults.value(method, owner.size() == 2 ? 0 : 8);
            out->insert(QStringLiteral("User"), owner.value(0));
            out->insert(QStringLiteral("Domain"), owner.value(1));
            return true;
        }
        *result = m.methodResults.value(method, 0);
        // A fixed non-zero result starts nothing and leaves `out` empty.
        if (*result == 0) {
            // The process is named after the command line up to its first space: "tool.exe /q"
            // gives "tool.exe".
            const QString name = arguments.value(0).toString().section(QLatin1Char(' '), 0, 0);
            const qlonglong id = m.nextProcessId++;
            m.processes << name;
            // Facts are kept per name, so starting the same program again replaces the ID held for
            // that name.
            m.processFacts.insert(name, {{QStringLiteral("ProcessId"), id}});
            out->insert(QStringLiteral("ProcessId"), id);
        }
        return true;
    }

private:
    // Looks the machine up afresh on each call and creates an empty one if the entry is gone, so
    // callers need no null check.
    Machine& machine() { return m_state->machines[m_name]; }

    // Name and Handle are set after the facts and so win over entries of the same name; Handle is
    // ProcessId as text.
    ManagedObject process(const QString& name) {
        QVariantMap properties = machine().processFacts.value(name);
        properties.insert(QStringLiteral("Name"), name);
        properties.insert(QStringLiteral("Handle"), properties.value(QStringLiteral("ProcessId")).toString());
        return ManagedObject{QLatin1String(requests::kProcessClass), properties};
    }

    // Adds the stored facts to each object, matched by the value of its `key` property. Null items
    // are passed over, and a fact replaces a property of the same name.
    static void withFacts(ObjectSet* set, const QHash<QString, QVariantMap>& facts, const char* key = "Name") {
        for (auto& item : set->items) {
            if (!item)
                continue;
            const QVariantMap extra = facts.value(item->property(QLatin1String(key)).toString());
            for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
                item->properties.insert(it.key(), it.value());
        }
    }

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
        // Appended before the hook runs, so the hook already finds the request in the list, and
        // what it changes takes effect in the answer.
        m_state->requests.append(request);
        if (m_state->onRequest)
            m_state->onRequest(request);
    }

    // Builds a set of named objects, optionally with one null item. The null is an addition and
    // replaces nothing: names a and b with nullItemAt 1 give a, null, b.
    bool answer(const char* className, const char* property, const QStringList& names, ObjectSet* result) {
        *result = ObjectSet();
        for (int i = 0; i < names.size(); ++i) {
            if (i == machine().nullItemAt)
                result->items.append(std::nullopt);
            result->items.append(
                ManagedObject{QLatin1String(className), {{QLatin1String(property), names.at(i)}}});
        }
        // A position at or past the end puts the null last, which also covers an empty list.
        if (machine().nullItemAt >= names.size())
            result->items.append(std::nullopt);
        // The call itself succeeds; a planned failure travels inside the set, to be met by whoever
        // reads the items.
        result->failAt = machine().failAt;
        result->failure = machine().failure;
        return true;
    }

    std::shared_ptr<State> m_state;
    QString m_name;
    int m_record;
};

FakeManagement::FakeManagement() {
    // Registers this object for its whole lifetime. The destructor sets null and restores no
    // earlier locator, so only one may live at a time.
    setLocator(this);
}

FakeManagement::~FakeManagement() {
    setLocator(nullptr);
}

FakeManagement::Machine& FakeManagement::machine(const QString& name) {
    // Asking for a machine creates it. Lower-casing here and in the look-ups makes names match
    // whatever their case.
    return m_state->machines[name.toLower()];
}

// Forgets the recorded connections and requests only; machines, tool calls and held tools stay as
// they are.
void FakeManagement::clear() {
    m_state->connects.clear();
    m_state->requests.clear();
}

// Records each attempt, refused ones included. An unknown or unreachable machine is reported
// before denied access, as an unreachable one could not deny anything.
std::unique_ptr<Services> FakeManagement::ConnectServer(const ConnectRequest& request, QString* error) {
    Connect record;
    record.request = request;
    // constFind does not create an entry, so connecting to an unknown name leaves it unknown.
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
    // The record was appended just above, so its index is the size less one.
    return std::make_unique<FakeServices>(m_state, request.server.toLower(),
                                          int(m_state->connects.size() - 1));
}

} // namespace kv::test

namespace kv::test {

using namespace platform;

// An open service handle. It holds names rather than a pointer to the service, so each call sees
// the current facts, and its destructor notes the close so that a test can check for it.
class FakeManagement::FakeService final : public ServiceHandle {
public:
    FakeService(std::shared_ptr<State> state, QString machine, QString name)
        : m_state(std::move(state))
        , m_machine(std::move(machine))
        , m_name(std::move(name)) {}
    ~FakeService() override { m_state->note(QStringLiteral("CloseServiceHandle ") + m_name); }

    bool QueryServiceStatus(int* currentState) override {
        m_state->note(QStringLiteral("QueryServiceStatus ") + m_name);
        const Machine& m = m_state->machines[m_machine];
        // The service may have been taken off the machine since it was opened; the call then
        // fails.
        if (!m.services.contains(m_name))
            return false;
        *currentState = scm::stateOfWord(m.serviceFacts.value(m_name).state);
        // A state word that maps to 0 counts as a failed query.
        return *currentState != 0;
    }
    bool QueryServiceConfig(QString* displayName) override {
        m_state->note(QStringLiteral("QueryServiceConfig ") + m_name);
        const Machine& m = m_state->machines[m_machine];
        if (!m.services.contains(m_name))
            return false;
        const QString shown = m.serviceFacts.value(m_name).displayName;
        *displayName = shown.isEmpty() ? m_name : shown;
        return true;
    }

private:
    std::shared_ptr<State> m_state;
    QString m_machine;
    QString m_name;
};

// Keeps the machine name twice: in lower case for look-ups, and as the caller wrote it for the
// note on closing.
class FakeManagement::FakeServiceManager final : public ServiceManagerHandle {
public:
    FakeServiceManager(std::shared_ptr<State> state, QString machine, QString shownName)
        : m_state(std::move(state))
        , m_machine(std::move(machine))
        , m_shownName(std::move(shownName)) {}
    ~FakeServiceManager() override { m_state->note(QStringLiteral("CloseServiceHandle ") + m_shownName); }

    // Follows the two-step pattern of the Windows call: a first call with 0 bytes learns the size,
    // a second one reads. Each step has its own planned error, so a test can fail either. The
    // service type is noted, in hexadecimal, but does not filter the list.
    ServiceEnumeration EnumServicesStatus(quint32 serviceType, quint32 serviceState,
                                          quint32 bufferBytes) override {
        m_state->note(QStringLiteral("EnumServicesStatus %1 %2 %3")
                          .arg(QString::number(serviceType, 16), QString::number(serviceState),
                               QString::number(bufferBytes)));
        const Machine& m = m_state->machines[m_machine];
        ServiceEnumeration answer;
        if (bufferBytes == 0 && m.enumProbeError) {
            answer.lastError = m.enumProbeError;
            return answer;
        }
        if (bufferBytes > 0 && m.enumReadError) {
            answer.lastError = m.enumReadError;
            return answer;
        }
        QStringList names, displays;
        for (const QString& name : m.services) {
            const Machine::Service facts = m.serviceFacts.value(name);
            // Only kActive filters; with another value for the state all services are listed.
            if (serviceState == scm::kActive && !scm::isActive(scm::stateOfWord(facts.state)))
                continue;
            names << name;
            displays << (facts.displayName.isEmpty() ? name : facts.displayName);
        }
        // The size counts names and display names. If 200 bytes are needed, a buffer of 0 or 199
        // gives kMoreData with bytesNeeded 200, and one of 200 gets the names.
        const quint32 needed = scm::enumerationBytes(names, displays);
        // With nothing to list even the call with 0 bytes succeeds, so no second call is needed.
        if (needed == 0) {
            answer.succeeded = true;
        } else if (bufferBytes < needed) {
            answer.lastError = scm::kMoreData;
            answer.bytesNeeded = needed;
        } else {
            answer.succeeded = true;
            answer.names = names;
        }
        return answer;
    }

    // The name must match in case. The access asked for is noted but not checked.
    std::unique_ptr<ServiceHandle> OpenService(const QString& name, quint32 access) override {
        m_state->note(QStringLiteral("OpenService %1 %2").arg(name).arg(access));
        if (!m_state->machines[m_machine].services.contains(name))
            return nullptr;
        return std::make_unique<FakeService>(m_state, m_machine, name);
    }

private:
    std::shared_ptr<State> m_state;
    QString m_machine;
    QString m_shownName;
};

std::unique_ptr<ServiceManagerHandle> FakeManagement::OpenSCManager(const QString& machine, quint32 access,
                                                                    quint32* lastError) {
    m_state->note(QStringLiteral("OpenSCManager %1 %2").arg(machine).arg(access));
    const auto found = m_state->machines.constFind(machine.toLower());
    if (found == m_state->machines.constEnd() || found->unreachable || found->noServiceManager) {
        // The end test comes first because `found` can't be dereferenced there. A reachable
        // machine without a service manager gives kAccessDenied; an unknown or unreachable one
        // gives kUnavailable.
        if (lastError)
            *lastError = found != m_state->machines.constEnd() && !found->unreachable ? scm::kAccessDenied
                                                                                      : scm::kUnavailable;
        return nullptr;
    }
    return std::make_unique<FakeServiceManager>(m_state, machine.toLower(), machine);
}

// Notes the call at once but changes the service only when the tool ends, so until then the old
// state is seen.
void FakeManagement::StartServiceTool(const QStringList& arguments, QObject* context,
                                      std::function<void(const ToolResult&)> finished) {
    m_state->note(QStringLiteral("ServiceTool ") + arguments.join(QLatin1Char(' ')));
    m_state->tools.append(arguments);
    PendingTool tool{arguments, context, std::move(finished)};
    // Held tools wait for finishServiceTools(), which lets a test look at the time in between.
    if (holdServiceTools) {
        m_state->pending.append(tool);
        return;
    }
    // Without a context the tool is noted but never ends: no service changes and `finished` is not
    // called.
    if (!context)
        return;
    // the caller never waits: the end comes from the event loop
    std::shared_ptr<State> state = m_state;
    // The lambda shares ownership of the state, so it may run after FakeManagement is gone. Qt
    // drops the call if the context is destroyed first.
    QTimer::singleShot(0, context, [state, tool] { state->endTool(tool); });
}

void FakeManagement::finishServiceTools() {
    // The list is emptied before the callbacks run. A callback that starts another held tool adds
    // to the new list, not to the one being walked, and that tool waits for the next call.
    const QList<PendingTool> pending = std::exchange(m_state->pending, {});
    for (const PendingTool& tool : pending)
        m_state->endTool(tool);
}

// The arguments are server, verb and service name, in this order.
void FakeManagement::State::endTool(const PendingTool& tool) {
    QString server = tool.arguments.value(0);
    // The server may come with two leading backslashes: \\PC1 is looked up as pc1.
    if (server.startsWith(QLatin1String("\\\\")))
        server = server.mid(2);
    const auto found = machines.find(server.toLower());
    ToolResult result;
    if (found == machines.end() || found->unreachable) {
        result.outcome = ToolResult::FailedToStart;
        result.error = QLatin1String(errors::kUnavailable);
    } else {
        result.outcome = found->serviceToolOutcome;
        // An exit code exists only for a tool that finished; otherwise it is -1.
        result.exitCode = result.outcome == ToolResult::Finished ? found->serviceToolExitCode : -1;
        const QString name = tool.arguments.value(2);
        // Only a successful run on a known service changes its state: "start" gives Running and
        // another verb Stopped.
        if (result.succeeded() && found->services.contains(name)) {
            Machine::Service facts = found->serviceFacts.value(name);
            facts.state = tool.arguments.value(1) == QLatin1String("start") ? QStringLiteral("Running")
                                                                            : QStringLiteral("Stopped");
            found->serviceFacts.insert(name, facts);
        }
    }
    // Called last, so a callback that queries the service already sees its new state.
    if (tool.context && tool.finished)
        tool.finished(result);
}

} // namespace kv::test
