#include "editors/EditorCheck.h"

#include "editors/EditorSpecs.h"
#include "editors/ScriptPath.h"

namespace kv {

QStringList EditorCheck::requiredFields(const EditorSpec& spec) {
    switch (spec.family) {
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
EditorCheck::firstRefusal(const EditorSpec& spec, const std::function<QString(const QString&)>& textOf,
                          const QString& scriptFolder) {
    auto missing = [&](const char* field, const QString& message) -> std::optional<Refusal> {
        if (textOf(QLatin1String(field)).isEmpty())
            return Refusal{QLatin1String(field), message};
        return std::nullopt;
    };
    std::optional<Refusal> refusal;
    switch (spec.family) {
    case AlertFamily::Mail:
        if ((refusal = missing("Text5", EditorSpecs::gatewayMissing())))
            return refusal;
        if ((refusal = missing("Text6", EditorSpecs::senderMissing())))
            return refusal;
        if ((refusal = missing("Text7", spec.recipientMissing)))
            return refusal;
        return missing("Text8", EditorSpecs::subjectMissing());
    case AlertFamily::Script:
        if ((refusal = missing("Text8", spec.scriptMissing)))
            return refusal;
        // the engine runs what the row names: nothing outside the script folder
        if (!ScriptPath(scriptFolder).isInside(textOf(QStringLiteral("Text8"))))
            return Refusal{QStringLiteral("Text8"), EditorSpecs::scriptOutsideFolder()};
        return missing("Text11", EditorSpecs::subjectMissing());
    case AlertFamily::Log:
        return missing("Text8", EditorSpecs::subjectMissing());
    }
    return std::nullopt;
}

} // namespace kv
