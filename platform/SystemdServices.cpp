#include "platform/SystemdServices.h"

#include "platform/Power.h"

#include <QFile>
#include <QSysInfo>

namespace kv::platform {

namespace {

const QLatin1String kSuffix(".service");
const QString kSystemctl = QStringLiteral("systemctl");
const QString kNoAsk = QStringLiteral("--no-ask-password");

// Each unit row of a listing, split at its blanks, line by line so a long listing is never held twice.
template <class Row> void forEachUnit(const QByteArray& output, Row row) {
    qsizetype start = 0;
    while (start < output.size()) {
        qsizetype end = output.indexOf('\n', start);
        if (end < 0)
            end = output.size();
        QStringList f = QString::fromUtf8(QByteArrayView(output).sliced(start, end - start))
                            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        start = end + 1;
        // a failed unit may carry a mark in front
        if (!f.isEmpty() && (f.first() == QStringLiteral("\u25CF") || f.first() == QLatin1String("*")))
            f.removeFirst();
        if (!f.isEmpty() && f.first().endsWith(kSuffix) && !f.first().endsWith(QLatin1String("@.service")))
            row(f);
    }
}

QString unitName(QString unit) {
    unit.chop(kSuffix.size());
    return unit;
}

int methodResult(const ToolResult& done) {
    if (done.outcome == ToolResult::TimedOut)
        return 7;
    if (done.outcome != ToolResult::Finished)
        return 8;
    if (done.exitCode == 0)
        return 0;
    return done.exitCode == 4 ? 2 : 8;
}

} // namespace

ToolRun plainLocaleRunner() {
    return [](const QString& program, const QStringList& arguments, int timeoutMs) {
        return ToolRunner::run(program, arguments, timeoutMs, {QStringLiteral("LC_ALL=C")});
    };
}

SystemdServices::SystemdServices(ToolRun run, bool available, ToolRun power)
    : m_run(std::move(run))
    , m_available(available)
    , m_power(std::move(power)) {}

ToolResult SystemdServices::power(const QString& program, const QStringList& arguments) {
    return m_power ? m_power(program, arguments, ToolRunner::kMethodTimeoutMs)
                   : powerSwitch().run(program, arguments);
}

QString SystemdServices::stateWord(const QString& active) {
    if (active == QLatin1String("active") || active == QLatin1String("reloading"))
        return QStringLiteral("Running");
    if (active == QLatin1String("activating"))
        return QStringLiteral("Start Pending");
    if (active == QLatin1String("deactivating"))
        return QStringLiteral("Stop Pending");
    if (active == QLatin1String("inactive") || active == QLatin1String("failed"))
        return QStringLiteral("Stopped");
    return QStringLiteral("Unknown");
}

QString SystemdServices::startModeWord(const QString& fileState) {
    if (fileState == QLatin1String("enabled") || fileState == QLatin1String("enabled-runtime"))
        return QStringLiteral("Auto");
    if (fileState == QLatin1String("masked") || fileState == QLatin1String("masked-runtime"))
        return QStringLiteral("Disabled");
    return QStringLiteral("Manual");
}

QList<ManagedObject> SystemdServices::parse(const QByteArray& units, const QByteArray& unitFiles) {
    QHash<QString, QString> fileStates;
    QStringList fileOrder;
    forEachUnit(unitFiles, [&](const QStringList& f) {
        if (f.size() < 2 || fileStates.contains(f.at(0)))
            return;
        fileStates.insert(f.at(0), f.at(1));
        fileOrder << f.at(0);
    });
    QList<ManagedObject> services;
    QSet<QString> listed;
    const auto add = [&](const QString& unit, const QString& description, const QString& active) {
        listed.insert(unit);
        services << ManagedObject{QLatin1String(requests::kServiceClass),
                                  {{QStringLiteral("Name"), unitName(unit)},
                                   {QStringLiteral("DisplayName"), description},
                                   {QStringLiteral("State"), stateWord(active)},
                                   {QStringLiteral("StartMode"), startModeWord(fileStates.value(unit))}}};
    };
    // UNIT LOAD ACTIVE SUB DESCRIPTION...
    forEachUnit(units, [&](const QStringList& f) {
        if (f.size() >= 4 && !listed.contains(f.at(0)))
            add(f.at(0), f.mid(4).join(QLatin1Char(' ')), f.at(2));
    });
    // unit files that are not loaded: no description of their own
    for (const QString& unit : std::as_const(fileOrder))
        if (!listed.contains(unit))
            add(unit, unitName(unit), QStringLiteral("inactive"));
    return services;
}

bool SystemdServices::list(ObjectSet* set, QString* error) {
    *set = ObjectSet();
    if (!m_available) {
        *error = QLatin1String(errors::kNoServiceManager) + QStringLiteral(" (systemd is not running)");
        return false;
    }
    const QStringList tail{QStringLiteral("--type=service"), QStringLiteral("--no-legend"),
                           QStringLiteral("--no-pager")};
    const ToolResult units = m_run(kSystemctl,
                                   QStringList{kNoAsk, QStringLiteral("list-units"), QStringLiteral("--all"),
                                               QStringLiteral("--plain")} +
                                       tail,
                                   ToolRunner::kListingTimeoutMs);
    if (!units.succeeded()) {
        // which tool is missing, beside the platform's words
        *error = units.outcome == ToolResult::NotInstalled
                     ? QLatin1String(errors::kNoServiceManager) + QStringLiteral(" (systemctl not found)")
                 : units.outcome == ToolResult::Finished ? QLatin1String(errors::kNoServiceManager)
                                                         : units.error;
        return false;
    }
    const ToolResult files = m_run(kSystemctl, QStringList{kNoAsk, QStringLiteral("list-unit-files")} + tail,
                                   ToolRunner::kListingTimeoutMs);
    if (!files.succeeded()) {
        *error = files.outcome == ToolResult::Finished || files.outcome == ToolResult::NotInstalled
                     ? QLatin1String(errors::kNoServiceManager)
                     : files.error;
        return false;
    }
    for (const ManagedObject& service : parse(units.output, files.output))
        set->items << service;
    return true;
}

bool SystemdServices::get(const QString& name, ManagedObject* service, QString* error) {
    ObjectSet set;
    if (!list(&set, error))
        return false;
    for (const auto& item : std::as_const(set.items))
        if (item && item->property(QStringLiteral("Name")).toString() == name) {
            *service = *item;
            return true;
        }
    *error = QLatin1String(errors::kNotFound);
    return false;
}

int SystemdServices::control(const QStringList& verbAndUnit) {
    // "--" ends the options: a unit name is never read as one
    QStringList arguments{kNoAsk, verbAndUnit.first(), QStringLiteral("--")};
    arguments += verbAndUnit.mid(1);
    return methodResult(m_run(kSystemctl, arguments, ToolRunner::kMethodTimeoutMs));
}

bool SystemdServices::call(const ManagedObject& service, const QString& method, const QVariantList& arguments,
                           int* result, QString* error) {
    const QString unit = service.property(QStringLiteral("Name")).toString() + kSuffix;
    const QString state = service.property(QStringLiteral("State")).toString();
    const bool masked = service.property(QStringLiteral("StartMode")).toString() == QLatin1String("Disabled");
    if (method.compare(QLatin1String("StartService"), Qt::CaseInsensitive) == 0) {
        *result = state == QLatin1String("Running") ? 10
                  : masked                          ? 14
                                                    : control({QStringLiteral("start"), unit});
        return true;
    }
    if (method.compare(QLatin1String("StopService"), Qt::CaseInsensitive) == 0) {
        *result = state == QLatin1String("Stopped") ? 5 : control({QStringLiteral("stop"), unit});
        return true;
    }
    if (method.compare(QLatin1String("ChangeStartMode"), Qt::CaseInsensitive) == 0) {
        const QString word = arguments.value(0).toString().toLower();
        if (word == QLatin1String("disabled")) {
            *result = control({QStringLiteral("mask"), unit});
        } else if (word == QLatin1String("automatic") || word == QLatin1String("manual")) {
            int done = masked ? control({QStringLiteral("unmask"), unit}) : 0;
            if (done == 0)
                done = control({word == QLatin1String("automatic") ? QStringLiteral("enable")
                                                                   : QStringLiteral("disable"),
                                unit});
            *result = done;
        } else {
            *result = 21;
        }
        return true;
    }
    *error = QLatin1String(errors::kNotSupported);
    return false;
}

int SystemdServices::shutdown(int flags) {
    ToolResult done;
    if (flags == 0) {
        const ToolResult seat = m_run(QStringLiteral("loginctl"),
                                      {kNoAsk, QStringLiteral("show-seat"), QStringLiteral("seat0"),
                                       QStringLiteral("--property=ActiveSession"), QStringLiteral("--value")},
                                      ToolRunner::kListingTimeoutMs);
        const QString session = QString::fromUtf8(seat.output).trimmed();
        if (!seat.succeeded())
            return methodResult(seat);
        if (session.isEmpty())
            return 8; // nobody is logged on at the seat
        done = power(QStringLiteral("loginctl"), {kNoAsk, QStringLiteral("terminate-session"), session});
    } else if (flags == 6) {
        done = power(kSystemctl, {kNoAsk, QStringLiteral("reboot")});
    } else if (flags == 8) {
        done = power(kSystemctl, {kNoAsk, QStringLiteral("poweroff")});
    } else {
        return 87;
    }
    return done.outcome == ToolResult::Finished ? done.exitCode : methodResult(done);
}

ManagedObject SystemdServices::operatingSystem() {
    QString caption = QSysInfo::prettyProductName();
    QFile release(QStringLiteral("/proc/sys/kernel/osrelease"));
    const QString version = release.open(QIODevice::ReadOnly) ? QString::fromUtf8(release.readAll()).trimmed()
                                                              : QSysInfo::kernelVersion();
    return ManagedObject{QLatin1String(requests::kOperatingSystemClass),
                         {{QStringLiteral("Name"), caption},
                          {QStringLiteral("Caption"), caption},
                          {QStringLiteral("Version"), version},
                          {QStringLiteral("CSName"), QSysInfo::machineHostName()}}};
}

} // namespace kv::platform
