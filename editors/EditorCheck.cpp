#include "editors/EditorCheck.h"

#include "editors/EditorProfiles.h"
#include "editors/ScriptPath.h"

namespace kv {

QStringList EditorCheck::requiredFields(const EditorProfile& profile) {
    switch (profile.family) {
    case AlertFamily::Mail:
        return {"Text5", "Text6", "Text7", "Text8"};
    case AlertFamily::Script:
        return {"Text8", "Text11"};
    case AlertFamily::Log:
        return {"Text8"};
    }
    return {};
}

std::optional<EditorCheck::Refusal>
EditorCheck::firstRefusal(const EditorProfile& profile, const std::function<QString(const QString&)>& textOf,
                          const QString& scriptFolder) {
    auto missing = [&](const char* field, const QString& message) -> std::optional<Refusal> {
        if (textOf(QLatin1String(field)).isEmpty())
            return Refusal{QLatin1String(field), message};
        return std::nullopt;
    };
    std::optional<Refusal> refusal;
    switch (profile.family) {
    case AlertFamily::Mail:
        if ((refusal = missing("Text5", EditorProfiles::gatewayMissing())))
            return refusal;
        if ((refusal = missing("Text6", EditorProfiles::senderMissing())))
            return refusal;
        if ((refusal = missing("Text7", profile.recipientMissing)))
            return refusal;
        return missing("Text8", EditorProfiles::subjectMissing());
    case AlertFamily::Script:
        if ((refusal = missing("Text8", profile.scriptMissing)))
            return refusal;
        // the engine runs what the row names: nothing outside the script folder
        if (!ScriptPath(scriptFolder).isInside(textOf(QStringLiteral("Text8"))))
            return Refusal{QStringLiteral("Text8"), EditorProfiles::scriptOutsideFolder()};
        return missing("Text11", EditorProfiles::subjectMissing());
    case AlertFamily::Log:
        return missing("Text8", EditorProfiles::subjectMissing());
    }
    return std::nullopt;
}

} // namespace kv
