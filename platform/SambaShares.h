#pragma once

// Win32_Share of this machine from Samba's user shares (`net usershare`): the listing, a lookup by
// name, Create and Delete. No Samba (no `net`) has no shares. The runner is handed in, so canned
// outputs stand in for the tool.

#include "platform/Management.h"
#include "platform/SystemdServices.h"

namespace kv::platform {

class SambaShares final {
public:
    explicit SambaShares(ToolRun run);

    // false only when the tool timed out
    bool list(ObjectSet* set, QString* error);
    bool find(const QString& name, ManagedObject* share, QString* error);
    // Create(Path, Name, Type, MaximumAllowed, Description, Password, Access): 0 done, 21 no type value,
    // 10 a type other than 0, 24 no such path, 22 the name is shared already, 9 a name refused,
    // 2 refused for rights, 8 other.
    int create(const QVariantList& arguments);
    // 0 done, 2 refused for rights, 8 other.
    int remove(const QString& name);

    // The sections of `net usershare info`: Type 0, or 2147483648 for a name ending in "$".
    static QList<ManagedObject> parse(const QByteArray& info);

private:
    ToolRun m_run;
};

} // namespace kv::platform
