#include "editors/AlertRow.h"

#include "common/Schema.h"

namespace kv {

AlertRow::AlertRow() {
    m_values.resize(schema::alertTable().columns.size());
}

void AlertRow::set(const QString& column, const QVariant& value) {
    const qsizetype index = schema::alertTable().indexOf(column);
    Q_ASSERT_X(index >= 0, "AlertRow::set", qPrintable(column));
    if (index >= 0)
        m_values[index] = value;
}

QVariant AlertRow::value(const QString& column) const {
    const qsizetype index = schema::alertTable().indexOf(column);
    return index >= 0 ? m_values.at(index) : QVariant();
}

AlertRow AlertRow::compose(const AlertInput& in) {
    AlertRow row;
    // a default-constructed QString is null; text columns must hold "" rather than NULL when set
    auto text = [](const QString& s) { return QVariant(s.isNull() ? QStringLiteral("") : s); };
    const bool scheduled = in.kind == Kind::Action;

    row.set(QStringLiteral("domains"), text(in.domain));
    row.set(QStringLiteral("server"), text(in.server));
    switch (in.kind) {
    case Kind::Service:
        row.set(QStringLiteral("Service"), text(in.resource));
        break;
    case Kind::Perfmon:
        row.set(QStringLiteral("counter"), text(in.resource));
        row.set(QStringLiteral("Rule"), text(in.rule));
        row.set(QStringLiteral("PerfValue"), text(in.alarmValue));
        break;
    case Kind::Socket:
        // the engine reads the machine of a port alert from Socket
        row.set(QStringLiteral("Socket"), text(in.server));
        row.set(QStringLiteral("Port"), text(in.resource));
        break;
    case Kind::Share:
        row.set(QStringLiteral("Share"), text(in.resource));
        break;
    case Kind::Printer:
        row.set(QStringLiteral("Printer"), text(in.resource));
        break;
    case Kind::Process:
        row.set(QStringLiteral("Process"), text(in.resource));
        break;
    case Kind::Action:
        break;
    }

    const QString all = QStringLiteral("all");
    row.set(QStringLiteral("Year"), all);
    row.set(QStringLiteral("Month"), text(in.month));
    row.set(QStringLiteral("Day"), text(in.day));
    row.set(QStringLiteral("Date"), all);
    row.set(QStringLiteral("Hour"), text(in.hour));
    row.set(QStringLiteral("Minute"), text(in.minute));
    row.set(QStringLiteral("modeALERT"), modeWord(in.family));
    row.set(QStringLiteral("SystemControl"), systemControlWord(in.kind));

    const QString local = QStringLiteral("Local");
    const QString account = QStringLiteral("Kestrova Service Account");
    switch (in.family) {
    case AlertFamily::Mail:
        row.set(QStringLiteral("ServerSMTP"), text(in.gateway));
        row.set(QStringLiteral("EmailSender"), text(in.sender));
        row.set(QStringLiteral("EmailRcpt"), text(in.recipient));
        row.set(QStringLiteral("SMTPControl"), text(in.smtpControl));
        break;
    case AlertFamily::Script:
        row.set(QStringLiteral("ServerSMTP"), local);
        if (scheduled) {
            row.set(QStringLiteral("EmailSender"), QStringLiteral("None"));
            row.set(QStringLiteral("Program"), text(in.script));
        } else {
            row.set(QStringLiteral("EmailSender"), account);
            row.set(QStringLiteral("EmailRcpt"), text(in.script));
        }
        break;
    case AlertFamily::Log:
        row.set(QStringLiteral("ServerSMTP"), local);
        row.set(QStringLiteral("EmailSender"), account);
        row.set(QStringLiteral("EmailRcpt"), logWord(in.kind));
        break;
    }
    row.set(QStringLiteral("Subject"), text(in.subject));
    if (in.kind != Kind::Perfmon)
        row.set(QStringLiteral("Status"), text(in.status));

    auto optional = [&](const char* column, const QString& value) {
        row.set(QLatin1String(column), value.isEmpty() ? QStringLiteral("None") : value);
    };
    optional("Customer", in.optional.customer);
    optional("Manager", in.optional.manager);
    optional("Severity", in.optional.severity);
    optional("Dashboard", in.optional.dashboard);
    optional("Site", in.optional.site);
    row.set(QStringLiteral("SQL_Push"), in.sqlPush ? 1 : 0);
    return row;
}

} // namespace kv
