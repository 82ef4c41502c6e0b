#include "editors/EditorCheck.h"

#include "editors/EditorProfiles.h"
#include "editors/ScriptPath.h"

namespace kv {

namespace {

// A required field of a family, in the order they are tested, and the message that refuses it.
struct Required {
    const char* field;
    QString (*message)(const EditorProfile& profile);
    bool scriptInsideFolder = false; // the engine runs what the row names: nothing outside the folder
    bool fixedTimeOnly = false;      // tested only while the fixed time of day is chosen
};

QString gateway(const EditorProfile&) {
    return EditorProfiles::gatewayMissing();
}
QString sender(const EditorProfile&) {
    return EditorProfiles::senderMissing();
}
QString target(const EditorProfile& p) {
    return p.targetMissing;
}
QString subject(const EditorProfile&) {
    return EditorProfiles::subjectMissing();
}
QString hours(const EditorProfile&) {
    return EditorProfiles::hoursMissing();
}
QString minutes(const EditorProfile&) {
    return EditorProfiles::minutesMissing();
}

QList<Required> required(const EditorProfile& profile) {
    switch (profile.family) {
    case AlertFamily::Mail:
        return {{"Text5", gateway}, {"Text6", sender}, {"Text7", target}, {"Text8", subject}};
    case AlertFamily::Script:
        if (profile.schedule == ScheduleVariant::FixedTime)
            return {{"Text8", target, true},
                    {"ComboHours", hours, false, true},
                    {"ComboMinutes", minutes, false, true},
                    {"Text11", subject}};
        return {{"Text8", target, true}, {"Text11", subject}};
    case AlertFamily::Log:
        return {{"Text8", subject}};
    }
    return {};
}

} // namespace

QStringList EditorCheck::requiredFields(const EditorProfile& profile, bool fixedTime) {
    QStringList fields;
    for (const Required& r : required(profile))
        if (fixedTime || !r.fixedTimeOnly)
            fields << QLatin1String(r.field);
    return fields;
}

std::optional<EditorCheck::Refusal>
EditorCheck::firstRefusal(const EditorProfile& profile, const std::function<QString(const QString&)>& textOf,
                          const QString& scriptFolder, bool fixedTime) {
    for (const Required& r : required(profile)) {
        if (r.fixedTimeOnly && !fixedTime)
            continue;
        const QString field = QLatin1String(r.field);
        const QString text = textOf(field);
        if (text.isEmpty())
            return Refusal{field, r.message(profile)};
        if (r.scriptInsideFolder && !ScriptPath(scriptFolder).isInside(text))
            return Refusal{field, EditorProfiles::scriptOutsideFolder()};
    }
    return std::nullopt;
}

} // namespace kv
