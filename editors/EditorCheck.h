#pragma once

// The input check of an editor: its required fields in their fixed order, and the first one refused.

#include "editors/EditorProfile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kv {

class EditorCheck final {
public:
    struct Refusal {
        QString field; // object name of the field that gets the focus
        QString message;
    };

    // The family's required fields, in the order they are tested. `fixedTime`: the scheduler's
    // "Schedule" box is ticked, so its hour and minute lists are required too.
    static QStringList requiredFields(const EditorProfile& profile, bool fixedTime = false);

    // `textOf` gives the text of a field by object name. A field counts as missing only when its
    // text is exactly empty. A script name must pass ScriptPath::refusal under `scriptFolder`; every
    // other stored text (carriers, mail fields, subject, optional values) must be on one line.
    static std::optional<Refusal> firstRefusal(const EditorProfile& profile,
                                               const std::function<QString(const QString&)>& textOf,
                                               const QString& scriptFolder, bool fixedTime = false);
};

} // namespace kv
