#include "editors/AlertKinds.h"

namespace kv {

QString modeWord(AlertFamily family) {
    switch (family) {
    case AlertFamily::Mail:
        return QStringLiteral("SMTP");
    case AlertFamily::Script:
        return QStringLiteral("SCRIPT");
    case AlertFamily::Log:
        return QStringLiteral("LOG");
    }
    return {};
}

QString systemControlWord(AlertKind kind) {
    switch (kind) {
    case AlertKind::Service:
        return QStringLiteral("SystemService");
    case AlertKind::Perfmon:
        return QStringLiteral("PerfCounter");
    case AlertKind::Socket:
        return QStringLiteral("SystemWinsock");
    case AlertKind::Share:
        return QStringLiteral("SystemShare");
    case AlertKind::Printer:
        return QStringLiteral("SystemPrinter");
    case AlertKind::Process:
        return QStringLiteral("SystemProcess");
    case AlertKind::Action:
        return QStringLiteral("SystemAction");
    }
    return {};
}

QString logWord(AlertKind kind) {
    switch (kind) {
    case AlertKind::Service:
        return QStringLiteral("ServiceLog");
    case AlertKind::Perfmon:
        return QStringLiteral("PerfmonLog");
    case AlertKind::Socket:
        return QStringLiteral("SocketLog");
    case AlertKind::Share:
        return QStringLiteral("ShareLog");
    case AlertKind::Printer:
        return QStringLiteral("PrinterLog");
    case AlertKind::Process:
        return QStringLiteral("ProcessLog");
    case AlertKind::Action:
        return {};
    }
    return {};
}

} // namespace kv
