#pragma once

// Script names are kept relative to the script folder, with a backslash between their parts, and
// must stay inside that folder: the engine runs whatever the row names.

#include <QString>
#include <optional>

namespace kv {

class ScriptPath final {
public:
    explicit ScriptPath(const QString& folder);

    // What the chooser puts into the script field for a chosen file: its path relative to the folder;
    // a file outside the folder gives its full path, which isInside() then refuses.
    QString fromChosen(const QString& chosenPath) const;

    // True for a relative name without ".." whose resolved path lies inside the folder. Either
    // separator may be used.
    bool isInside(const QString& name) const;

    // The one check of a script name for every script field: nullopt for a name the engine can run,
    // else the refusal. A name reaching outside the folder gets "Script must be inside the script
    // folder"; a name of a folder, a name or part beginning or ending with a blank, and a name
    // holding a control character or one of " < > | & ^ % (which the engine's command line would
    // read as its own) get a message naming what is wrong.
    std::optional<QString> refusal(const QString& name) const;

    // The stored form: backslashes between the parts.
    static QString storedForm(const QString& name);

private:
    QString m_folder;
};

} // namespace kv
