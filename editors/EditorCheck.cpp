#include "editors/EditorCheck.h"

#include "editors/EditorProfiles.h"
#include "editors/ScriptPath.h"
#include "optional/OneLine.h"

#include <QHash>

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

// A field as its label names it, without the blanks and colon some labels carry.
QString cleanLabel(const QString& label) {
    QString s = label.trimmed();
    if (s.endsWith(QLatin1Char(':')))
        s.chop(1);
    return s.trimmed();
}

QString fieldName(const EditorProfile& p, const QString& field) {
    static const QHash<QString, QString> fixed{
        {QStringLiteral("Text4"), QStringLiteral("Rule")},
        {QStringLiteral("Text10"), QStringLiteral("Alarm value")},
        {QStringLiteral("Text5"), QStringLiteral("Gateway")},
        {QStringLiteral("Text6"), QStringLiteral("Sender")},
        {QStringLiteral("Text7"), QStringLiteral("Recipient")},
        {QStringLiteral("TextCustomer"), QStringLiteral("Customer")},
        {QStringLiteral("TextManager"), QStringLiteral("Manager")},
        {QStringLiteral("TextDashboard"), QStringLiteral("Dashboard")},
        {QStringLiteral("TextSite"), QStringLiteral("Site")},
    };
    if (field == QLatin1String("Text1"))
        return cleanLabel(p.domainLabel);
    if (field == QLatin1String("Text2"))
        return cleanLabel(p.serverLabel);
    if (field == QLatin1String("Text3"))
        return cleanLabel(p.resourceLabel);
    if (p.family == AlertFamily::Script ? field == QLatin1String("Text11") : field == QLatin1String("Text8"))
        return cleanLabel(p.subjectLabel);
    return fixed.value(field, field);
}

// Fields stored as they are typed or handed over, each on one line: carriers first, then the
// family's fields in the order of the check, then the optional values.
QStringList carrierFields(const EditorProfile& p) {
    QStringList fields{QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3")};
    if (p.kind == Kind::Perfmon)
        fields << QStringLiteral("Text4") << QStringLiteral("Text10");
    return fields;
}

const QStringList kOptionalFields{QStringLiteral("TextCustomer"), QStringLiteral("TextManager"),
                                  QStringLiteral("TextDashboard"), QStringLiteral("TextSite")};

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
    auto lineBreak = [&](const QString& field) -> std::optional<Refusal> {
        if (holdsLineBreak(textOf(field)))
            return Refusal{field, lineBreakMessage(fieldName(profile, field))};
        return std::nullopt;
    };
    for (const QString& field : carrierFields(profile))
        if (auto refused = lineBreak(field))
            return refused;
    for (const Required& r : required(profile)) {
        if (r.fixedTimeOnly && !fixedTime)
            continue;
        const QString field = QLatin1String(r.field);
        const QString text = textOf(field);
        if (text.isEmpty())
            return Refusal{field, r.message(profile)};
        if (r.scriptInsideFolder) {
            if (const auto refused = ScriptPath(scriptFolder).refusal(text))
                return Refusal{field, *refused};
        } else if (holdsLineBreak(text)) {
            return Refusal{field, lineBreakMessage(fieldName(profile, field))};
        }
    }
    for (const QString& field : kOptionalFields)
        if (auto refused = lineBreak(field))
            return refused;
    return std::nullopt;
}

} // namespace kv
