#pragma once

// Script names are kept relative to the script folder, with a backslash between their parts, and
// must stay inside that folder: the engine runs whatever the row names.

#include <QString>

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

    // The stored form: backslashes between the parts.
    static QString storedForm(const QString& name);

private:
    QString m_folder;
};

} // namespace kv
