#include "editors/EditorProfiles.h"

namespace kv {

namespace {

// reserved example names: they reach nobody
constexpr auto kExampleHost = "smtp.example.com";
constexpr auto kExampleAddress = "alerts@example.com";

struct Texts {
    const char* name;
    AlertFamily family;
    Kind kind;
    const char* title;
    const char* header;
    const char* resourceLabel;
    const char* domainLabel;
    const char* serverLabel;
    const char* familyFrame;
    const char* subjectLabel;
};

EditorProfile make(const Texts& t) {
    EditorProfile s;
    s.name = QLatin1String(t.name);
    s.family = t.family;
    s.kind = t.kind;
    s.title = QLatin1String(t.title);
    s.header = QLatin1String(t.header);
    s.resourceLabel = QLatin1String(t.resourceLabel);
    s.domainLabel = QLatin1String(t.domainLabel);
    s.serverLabel = QLatin1String(t.serverLabel);
    s.familyFrame = QLatin1String(t.familyFrame);
    s.subjectLabel = QLatin1String(t.subjectLabel);
    const bool perfmon = t.kind == Kind::Perfmon;
    s.serverFrame = perfmon ? QStringLiteral("Server Informations") : QStringLiteral("Server informations");
    s.cancelCaption = t.kind == Kind::Socket || t.kind == Kind::Share ? QStringLiteral("Cancel")
                                                                                : QStringLiteral("Close");
    if (t.family == AlertFamily::Mail)
        s.recipientMissing =
            perfmon ? EditorProfiles::recipientMissingNoBlank() : EditorProfiles::recipientMissing();
    if (t.family == AlertFamily::Script)
        s.scriptMissing =
            perfmon ? QStringLiteral("Script missing") : QStringLiteral("Executable file  missing");
    s.perfmonSchedule = perfmon && t.family == AlertFamily::Mail;
    return s;
}

QList<EditorProfile> build() {
    using F = AlertFamily;
    using K = Kind;
    // name, family, kind, title, header, resource label, domain label, server label, family frame,
    // subject label
    const Texts rows[] = {
        {"CreateServicesSMTPalert", F::Mail, K::Service, " Smtp Alert for Service",
         "E-mail alert for Service", "Service", "Domain", "Server", "Smtp Parameters", "Subject"},
        {"CreatePerfmonSMTPalert", F::Mail, K::Perfmon, " Smtp Alert for Perfmon ",
         "E-mail alert for Performance", "Counter", "Domain", "Server", "Smtp Parameters", "Subject"},
        {"CreateSocketSMTPAlert", F::Mail, K::Socket, " Smtp Alert for Socket", "E-mail alert for Port",
         "Socket", "Domain", "Server ", "SMTP Parameters", "Subject"},
        {"CreateShareSMTPAlert", F::Mail, K::Share, " Smtp Alert for Share", "E-mail alert for Share",
         "Share", "Domain", "Server ", "Smtp Parameters", "Subject"},
        {"CreateServicesSCRIPTalert", F::Script, K::Service, " Script Alert for Service",
         "Script alert for Service", "Service", "Domain", "Server", "Script Parameters", "Subject"},
        {"CreatePerfmonSCRIPTalert", F::Script, K::Perfmon, " Script Alert for Perfmon",
         "Script alert for Performance", "Counter", "Domain", "Server:", "Script Parameters", "Subject"},
        {"CreateSocketSCRIPTAlert", F::Script, K::Socket, " Script Alert for Socket", "Script alert for Port",
         "Socket", "Domain", "Server", "Script Parameters", "Subject"},
        {"CreateShareSCRIPTAlert", F::Script, K::Share, " Script Alert for Share", "Script  alert for Share",
         "Share", "Domain", "Server", "Script Parameters", "Subject "},
        {"CreateServicesLOGalert", F::Log, K::Service, " Log Alert for Service", "Log alert for Service",
         "Service", "Domain", "Server ", "Subject", "Subject"},
        {"CreatePerfmonLOGalert", F::Log, K::Perfmon, " Log Alert for Perfmon", "Log alert for Performance",
         "Counter", "Domain", "Server:", "Subject Parameters", "Subject"},
        {"CreateSocketLogAlert", F::Log, K::Socket, " Log Alert for Socket", "Log alert for Port", "Socket",
         "Domain", "Server", "Subject", "Subject"},
        {"CreateShareLogAlert", F::Log, K::Share, " Log Alert for Share", "Log alert for Share", "Share ",
         "Domain ", "Server", "Subject", "Subject"},
        {"CreatePrinterLogAlert", F::Log, K::Printer, " Log Alert for printer", "Log alert for Printer",
         "Printer", "Domain", "Server", "Subject", "Subject"},
    };
    QList<EditorProfile> list;
    for (const Texts& t : rows)
        list << make(t);
    for (EditorProfile& s : list)
        s.clearsText9 = s.name == QLatin1String("CreatePerfmonSMTPalert") ||
                        s.name == QLatin1String("CreatePrinterLogAlert");
    return list;
}

} // namespace

const QList<EditorProfile>& EditorProfiles::all() {
    static const QList<EditorProfile> list = build();
    return list;
}

const EditorProfile* EditorProfiles::find(const QString& name) {
    for (const EditorProfile& s : all())
        if (s.name == name)
            return &s;
    return nullptr;
}

QString EditorProfiles::gatewayMissing() {
    return QStringLiteral("Address SMTP server missing, format (") + QLatin1String(kExampleHost) +
           QStringLiteral(") or IP");
}

QString EditorProfiles::senderMissing() {
    return QStringLiteral("Sender missing, format (") + QLatin1String(kExampleAddress) + QStringLiteral(")");
}

QString EditorProfiles::recipientMissing() {
    return QStringLiteral("Recipient missing, format (") + QLatin1String(kExampleAddress) +
           QStringLiteral(")");
}

QString EditorProfiles::recipientMissingNoBlank() {
    return QStringLiteral("Recipient missing,format (") + QLatin1String(kExampleAddress) +
           QStringLiteral(")");
}

QString EditorProfiles::subjectMissing() {
    return QStringLiteral("Subject missing");
}

QString EditorProfiles::scriptOutsideFolder() {
    return QStringLiteral("Script must be inside the script folder");
}

QString EditorProfiles::saved() {
    return QStringLiteral(" Alert registred & active ");
}

} // namespace kv
