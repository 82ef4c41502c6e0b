#pragma once

// Remote management of a machine: a locator connects to a machine by name and hands back a
// connection (`Services`) that answers requests with collections of objects of named properties.
//
//   QString error;
//   std::unique_ptr<platform::Services> services =
//       platform::locator().ConnectServer(platform::connectRequest(server, user, password), &error);
//   services->setImpersonationLevel(3);
//   platform::ObjectSet set;
//   if (!services->InstancesOf("Win32_Process", &set, &error)) ...
//   for (int i = 0;; ++i) { ObjectSet::Step step = set.at(i); ... until End or Failed }
//
// The local computer is served from this machine (LocalManagement.h); every other machine is
// reached over the OpenSSH client running the same tools there (RemoteManagement.h). Tests install a fake
// locator with setLocator(). New requests (Get, ExecMethod, more classes) are new virtuals of Services, with
// a default answer that refuses them, so the locator and its seam stay as they are.

#include "platform/ErrorWords.h"
#include "platform/ServiceControl.h"
#include "platform/ToolRunner.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace kv::platform {

// One managed object: its class and its properties by name.
struct ManagedObject {
    QString className;
    QVariantMap properties;

    // Property names match without regard to case.
    QVariant property(const QString& name) const;
};

// The answer of a listing request. Items are read in order; an item may hold no object, and the
// enumeration may fail at some index (the platform reports errors while it enumerates).
struct ObjectSet {
    QList<std::optional<ManagedObject>> items;
    int failAt = -1; // the index whose read fails; -1: none
    QString failure; // the description of that failure
    // An empty listing because the machine lacks what serves it: the product and its tool
    // ("CUPS", "lpstat"); empty otherwise.
    QString missingProduct;
    QString missingTool;
    // "CUPS is not installed on SERVER (lpstat not found)"; empty when nothing is missing.
    QString missingText(const QString& server) const;

    int Count() const { return int(items.size()); }
    // How many items read before the end or the failure, whichever comes first.
    int readable() const { return failAt >= 0 ? qMin(failAt, Count()) : Count(); }

    struct Step {
        enum Kind { Object, Null, End, Failed } kind = End;
        ManagedObject object;
        QString error;
    };
    // The read of item `index`: an object, an empty item, the end, or the failure.
    Step at(int index) const;
};

// How a walk of an object set ended: at its end, at the enumeration's failure (with its
// description), or stopped by the caller; `index` is the item it ended at.
struct ObjectWalk {
    enum Ending { End, Failed, Stopped } ending = End;
    int index = 0;
    QString error;
};

// Hands each item of `set` in order to `onItem` (nullptr for an empty item) until the end, the
// failure, or `onItem` returns false.
ObjectWalk forEachObject(const ObjectSet& set,
                         const std::function<bool(int index, const ManagedObject* object)>& onItem);

// The connection to one machine's namespace.
class Services {
public:
    virtual ~Services() = default;

    // Kept on the connection; they decide nothing here but are part of what a caller asked.
    virtual void setImpersonationLevel(int level) { m_impersonation = level; }
    virtual void setAuthenticationLevel(int level) { m_authentication = level; }
    int impersonationLevel() const { return m_impersonation; }
    int authenticationLevel() const { return m_authentication; }

    // false with `error` set when the request fails or is not one this machine answers.
    virtual bool ExecQuery(const QString& query, ObjectSet* result, QString* error) = 0;
    virtual bool InstancesOf(const QString& className, ObjectSet* result, QString* error) = 0;

    // The one object of `objectPath` (objectPath() below); "Not found" when there is none.
    virtual bool Get(const QString& objectPath, ManagedObject* result, QString* error);
    // Runs `method` of an object got from this connection; `result` takes its return value (0 done).
    // false with `error` set when the call itself fails.
    virtual bool ExecMethod(const ManagedObject& object, const QString& method, const QVariantList& arguments,
                            int* result, QString* error);
    // The same for a method with out values (GetOwner's User and Domain, Create's ProcessId), which
    // land in `out` by name. The default answers as ExecMethod with no out values.
    virtual bool ExecMethodOut(const ManagedObject& object, const QString& method,
                               const QVariantList& arguments, int* result, QVariantMap* out, QString* error);
    // True once a request found the connection itself gone: nothing more can be asked on it.
    virtual bool connectionLost() const { return false; }

    // The runner of this connection's tools on its machine (over this very connection, with its
    // account), for commands made outside the requests (the printer commands); empty when it has
    // none.
    virtual ToolRun runner() const { return {}; }

private:
    int m_impersonation = 0;
    int m_authentication = 0;
};

// The eight arguments of a connection. The password lives only in this request, for the call.
struct ConnectRequest {
    QString server;
    QString nameSpace;
    QString user;
    QString password;
    QString locale;
    QString authority;
    int securityFlags = 0;
};

// A request on "root\\cimv2" with empty locale and authority and no flags.
ConnectRequest connectRequest(const QString& server, const QString& user = {}, const QString& password = {});

// The account of another credential: the domain, a backslash and the user name.
QString accountName(const QString& domain, const QString& user);
// The connect of the pickers and live windows, through locator(): the current logon when `account`
// is empty, else that account with its password (read for the call, kept nowhere); `nameSpace` as
// given. The connection comes at impersonation level 3 and authentication level 0; nullptr with
// `error` set.
std::unique_ptr<Services> connectWithLogon(const QString& server, const QString& nameSpace,
                                           const QString& account, const QString& password, QString* error);

class Locator {
public:
    virtual ~Locator() = default;
    // nullptr with `error` set (the platform's description) when no connection is made.
    virtual std::unique_ptr<Services> ConnectServer(const ConnectRequest& request, QString* error) = 0;

    // The service control manager of `machine` opened with `access` (ServiceControl.h); nullptr with
    // `lastError` set when it is refused. By default every machine refuses.
    virtual std::unique_ptr<ServiceManagerHandle> OpenSCManager(const QString& machine, quint32 access,
                                                                quint32* lastError);
    // The service tool with its arguments ("\\SERVER", "start" or "stop", the service): it starts
    // and this returns at once; `finished` runs later, once, unless `context` is gone by then. By
    // default no machine can start it (FailedToStart).
    virtual void StartServiceTool(const QStringList& arguments, QObject* context,
                                  std::function<void(const ToolResult&)> finished);
    // Ends the connections that the service managers and the service tool of other machines share
    // (the single service check's, at its close).
    virtual void CloseServiceConnections() {}
};

// nullptr restores the locator of this machine. Not owned.
void setLocator(Locator* locator);
Locator& locator();
// The locator of this machine, the one locator() gives when none is set (LocalManagement.cpp).
Locator& thisMachineLocator();

// The description of the four listing requests, shared by the local machine and the fakes.
namespace requests {
inline constexpr char kServices[] = "Select Name,DisplayName,State,StartMode From Win32_Service";
inline constexpr char kShares[] = "Select Name,Description,Path,Type From Win32_Share";
inline constexpr char kProcessClass[] = "Win32_Process";
inline constexpr char kPrinterClass[] = "Win32_Printer";
inline constexpr char kNamespace[] = "root\\cimv2";
inline constexpr char kAllServices[] = "Select * From Win32_Service";
inline constexpr char kOperatingSystem[] = "Select * From Win32_OperatingSystem";
inline constexpr char kServiceClass[] = "Win32_Service";
inline constexpr char kOperatingSystemClass[] = "Win32_OperatingSystem";
inline constexpr char kShareClass[] = "Win32_Share";
// The namespace a connection asked for; the empty one is the default, "root\\cimv2".
bool isDefaultNamespace(const QString& nameSpace);
// The same request or class, whatever the case and the runs of blanks.
bool same(const QString& asked, const char* known);
} // namespace requests

// `Class.Key="value"`, each backslash and double quote of the value preceded by a backslash.
QString objectPath(const QString& className, const QString& key, const QString& value);
// The parts of such a path; false for anything else.
bool parseObjectPath(const QString& path, QString* className, QString* key, QString* value);

namespace errors {
// The platform's number of a description: -2147023174 unavailable (with or without its cause after
// it), -2147217308 local credentials,
// -2147024891 access denied, -2147217406 not found, -2147217407 any other.
int number(const QString& description);
} // namespace errors

} // namespace kv::platform
