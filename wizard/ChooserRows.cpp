/*
 * Keeps what differs between the choosers in one table, built on first use and shared from then
 * on. `row` turns literals into a `ChooserRow`, `all` owns the list and `find` returns a pointer
 * into it, which the caller must not delete.
 */
#include "wizard/ChooserRows.h"

namespace kv {

namespace {

// `counter` follows `closeName`, so a row that sets it must spell out the close name too, as the
// Perfmon row does with "CmdReturn".
ChooserRow row(const char* name, const char* caption, const char* header, const char* mail, const char* log,
               const char* script, const char* closeName = "CmdReturn", bool counter = false) {
    ChooserRow r;
    r.name = QLatin1String(name);
    r.caption = QLatin1String(caption);
    r.header = QLatin1String(header);
    r.editors[0] = QLatin1String(mail);
    r.editors[1] = QLatin1String(log);
    r.editors[2] = QLatin1String(script);
    r.closeName = QLatin1String(closeName);
    r.counter = counter;
    return r;
}

} // namespace

const QList<ChooserRow>& ChooserRows::all() {
    // The list is const and static, so row pointers taken from it stay valid after the call
    // returns.
    static const QList<ChooserRow> rows{
        row("SelectServicesAlerts", " Manage Service Alarm", "Manage Service alarm",
            "CreateServicesSMTPalert", "CreateServicesLOGalert", "CreateServicesSCRIPTalert"),
        row("SelectPerfmonsAlerts", " Manage Perfmon Alarm", "Manage Performance alarm",
            "CreatePerfmonSMTPalert", "CreatePerfmonLOGalert", "CreatePerfmonSCRIPTalert", "CmdReturn", true),
        row("SelectSharesAlerts", " Manage Share Alarm", "Manage Share alarm", "CreateShareSMTPAlert",
            "CreateShareLogAlert", "CreateShareSCRIPTAlert"),
        row("SelectPrintersAlerts", " Manage Printer Alarm", "Manage Printer alarm", "CreatePrinterSMTPAlert",
            "CreatePrinterLogAlert", "CreatePrinterSCRIPTAlert"),
        row("SelectSocketsAlerts", " Manage Socket Alarm", "Manage Socket alarm", "CreateSocketSMTPAlert",
            "CreateSocketLogAlert", "CreateSocketSCRIPTAlert", "Close"),
        row("SelectProcessesAlerts", " Manage Process Alarm", "Manage Process alarm",
            "CreateProcessSMTPAlert", "CreateProcessLogAlert", "CreateProcessSCRIPTAlert"),
    };
    return rows;
}

// The match is exact and case-sensitive: "selectsocketsalerts" finds no row and gives nullptr.
const ChooserRow* ChooserRows::find(const QString& name) {
    for (const ChooserRow& r : all())
        if (r.name == name)
            return &r;
    return nullptr;
}

} // namespace kv
