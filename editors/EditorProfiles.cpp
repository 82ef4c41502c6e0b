#include "editors/EditorProfiles.h"

namespace kv {

namespace {

// reserved example names: they reach nobody
constexpr auto kExampleHost = "smtp.example.com";
constexpr auto kExampleAddress = "alerts@example.com";

// One editor a row; every way an editor differs from another is a column here.
struct Row {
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
    const char* serverFrame;
    const char* cancelCaption;
    QString targetMissing;
    ScheduleVariant schedule;
    bool clearsText9;
    const char* imageName;
    const char* headerLabelName;
    const char* recipientLabel;
    bool resourceCarrier;
    bool localCarriers;
    const char* fixedStatus;
};

EditorProfile make(const Row& r) {
    EditorProfile p;
    p.name = QLatin1String(r.name);
    p.family = r.family;
    p.kind = r.kind;
    p.title = QLatin1String(r.title);
    p.header = QLatin1String(r.header);
    p.resourceLabel = QLatin1String(r.resourceLabel);
    p.domainLabel = QLatin1String(r.domainLabel);
    p.serverLabel = QLatin1String(r.serverLabel);
    p.familyFrame = QLatin1String(r.familyFrame);
    p.subjectLabel = QLatin1String(r.subjectLabel);
    p.serverFrame = QLatin1String(r.serverFrame);
    p.cancelCaption = QLatin1String(r.cancelCaption);
    p.targetMissing = r.targetMissing;
    p.schedule = r.schedule;
    p.clearsText9 = r.clearsText9;
    p.imageName = QLatin1String(r.imageName);
    p.headerLabelName = QLatin1String(r.headerLabelName);
    p.recipientLabel = QLatin1String(r.recipientLabel);
    p.resourceCarrier = r.resourceCarrier;
    p.localCarriers = r.localCarriers;
    p.fixedStatus = QLatin1String(r.fixedStatus);
    return p;
}

QList<EditorProfile> build() {
    using F = AlertFamily;
    using K = Kind;
    constexpr auto Std = ScheduleVariant::Standard;
    constexpr auto Perf = ScheduleVariant::Perfmon;
    constexpr auto Fixed = ScheduleVariant::FixedTime;
    constexpr auto si = "Server informations";
    constexpr auto SI = "Server Informations";
    const QString recipient = EditorProfiles::recipientMissing();
    const QString recipientNoBlank = EditorProfiles::recipientMissingNoBlank();
    const QString executable = QStringLiteral("Executable file  missing");
    const QString executableOneBlank = QStringLiteral("Executable file missing");
    const QString script = QStringLiteral("Script missing");
    const QString none;
    // name, family, kind, title, header, resource label, domain label, server label, family frame,
    // subject label, server frame, cancel caption, target missing, schedule, clears Text9,
    // header picture, header title, recipient label, resource carrier, local carriers, fixed status
    // (kept as written: a list this wide would otherwise be laid out one value a line)
    // clang-format off
    const Row rows[] = {
        {"CreateServicesSMTPalert", F::Mail, K::Service, " Smtp Alert for Service",
         "E-mail alert for Service", "Service", "Domain", "Server", "Smtp Parameters", "Subject", si, "Close",
         recipient, Std, false, "Image1", "Label10", "Recipient", true, false, ""},
        {"CreatePerfmonSMTPalert", F::Mail, K::Perfmon, " Smtp Alert for Perfmon ",
         "E-mail alert for Performance", "Counter", "Domain", "Server", "Smtp Parameters", "Subject", SI,
         "Close", recipientNoBlank, Perf, true, "ImagePanel", "Label10", "Recipient", true, false, ""},
        {"CreateSocketSMTPAlert", F::Mail, K::Socket, " Smtp Alert for Socket", "E-mail alert for Port",
         "Socket", "Domain", "Server ", "SMTP Parameters", "Subject", si, "Cancel", recipient, Std, false,
         "Image1", "Label10", "Recipient", true, false, ""},
        {"CreateShareSMTPAlert", F::Mail, K::Share, " Smtp Alert for Share", "E-mail alert for Share",
         "Share", "Domain", "Server ", "Smtp Parameters", "Subject", si, "Cancel", recipient, Std, false,
         "Image1", "Label10", "Recipient", true, false, ""},
        {"CreateServicesSCRIPTalert", F::Script, K::Service, " Script Alert for Service",
         "Script alert for Service", "Service", "Domain", "Server", "Script Parameters", "Subject", si,
         "Close", executable, Std, false, "Image1", "Label1", "", true, false, ""},
        {"CreatePerfmonSCRIPTalert", F::Script, K::Perfmon, " Script Alert for Perfmon",
         "Script alert for Performance", "Counter", "Domain", "Server:", "Script Parameters", "Subject", SI,
         "Close", script, Std, false, "ImagePanel", "Label1", "", true, false, ""},
        {"CreateSocketSCRIPTAlert", F::Script, K::Socket, " Script Alert for Socket", "Script alert for Port",
         "Socket", "Domain", "Server", "Script Parameters", "Subject", si, "Cancel", executable, Std, false,
         "Image1", "Label1", "", true, false, ""},
        {"CreateShareSCRIPTAlert", F::Script, K::Share, " Script Alert for Share", "Script  alert for Share",
         "Share", "Domain", "Server", "Script Parameters", "Subject ", si, "Cancel", executable, Std, false,
         "Image1", "Label1", "", true, false, ""},
        {"CreateServicesLOGalert", F::Log, K::Service, " Log Alert for Service", "Log alert for Service",
         "Service", "Domain", "Server ", "Subject", "Subject", si, "Close", none, Std, false, "Image1",
         "Label10", "", true, false, ""},
        {"CreatePerfmonLOGalert", F::Log, K::Perfmon, " Log Alert for Perfmon", "Log alert for Performance",
         "Counter", "Domain", "Server:", "Subject Parameters", "Subject", SI, "Close", none, Std, false,
         "ImagePanel", "Label10", "", true, false, ""},
        {"CreateSocketLogAlert", F::Log, K::Socket, " Log Alert for Socket", "Log alert for Port", "Socket",
         "Domain", "Server", "Subject", "Subject", si, "Cancel", none, Std, false, "Image1", "Label10", "",
         true, false, ""},
        {"CreateShareLogAlert", F::Log, K::Share, " Log Alert for Share", "Log alert for Share", "Share ",
         "Domain ", "Server", "Subject", "Subject", si, "Cancel", none, Std, false, "Image1", "Label10", "",
         true, false, ""},
        {"CreatePrinterLogAlert", F::Log, K::Printer, " Log Alert for printer", "Log alert for Printer",
         "Printer", "Domain", "Server", "Subject", "Subject", si, "Close", none, Std, true, "ImagePanel",
         "Label10", "", true, false, ""},
        {"CreatePrinterSMTPAlert", F::Mail, K::Printer, " Smtp Alert for Printer", "E-mail alert for Printer",
         "Printer", "Domain ", "Server", "Smtp Parameters", "Subject", si, "Close", recipient, Std, false,
         "Image1", "Label10", "Recipient ", true, false, ""},
        {"CreateProcessSMTPAlert", F::Mail, K::Process, " Smtp Alert for Process", "E-mail alert for Process",
         "Process", "Domain", "Server", "Smtp Parameters", "Subject", si, "Close", recipient, Std, false,
         "Image1", "Label10", "Recipient ", true, false, ""},
        {"CreatePrinterSCRIPTAlert", F::Script, K::Printer, " Script Alert for Printer",
         "Script alert for Printer", "Printer", "Domain", "Server ", "Script Parameters", "Subject", si,
         "Close", executable, Std, false, "Image1", "Label1", "", true, false, ""},
        {"CreateProcessSCRIPTAlert", F::Script, K::Process, " Script Alert for Process",
         "Script alert for Process", "Process", "Domain ", "Server", "Script Parameters", "Subject", si,
         "Close", executable, Std, false, "Image1", "Label1", "", true, false, ""},
        {"CreateProcessLogAlert", F::Log, K::Process, " Log Alert for Process", "Log alert for Process",
         "Process", "Domain", "Server ", "Subject", "Subject", si, "Close", none, Std, false, "Image1",
         "Label10", "", true, false, ""},
        // the scheduler runs a script on this computer: no chooser fills it, no resource is watched
        {"CreateActionSCRIPT", F::Script, K::Action, "Script Scheduler", "Script Scheduler", "", "Domain",
         "Server", "Script Parameters", "Subject", si, "Close", executableOneBlank, Fixed, false, "Image1",
         "Label1", "", false, true, "NO_RULE"},
    };
    // clang-format on
    QList<EditorProfile> list;
    for (const Row& r : rows)
        list << make(r);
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

QString EditorProfiles::hoursMissing() {
    return QStringLiteral("Hours for Schedule missing");
}

QString EditorProfiles::minutesMissing() {
    return QStringLiteral("Minutes for Schedule missing");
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
