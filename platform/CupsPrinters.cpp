#include "platform/CupsPrinters.h"

#include <QHash>

namespace kv::platform {

CupsPrinters::CupsPrinters(ToolRun run)
    : m_run(std::move(run)) {}

QList<ManagedObject> CupsPrinters::parse(const QByteArray& printers, const QByteArray& devices) {
    QHash<QString, QString> uris;
    const QByteArray devicePrefix("device for ");
    for (const QByteArray& raw : devices.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype colon = line.indexOf(": ");
        if (line.startsWith(devicePrefix) && colon > devicePrefix.size())
            uris.insert(QString::fromUtf8(line.mid(devicePrefix.size(), colon - devicePrefix.size())),
                        QString::fromUtf8(line.mid(colon + 2).trimmed()));
    }
    QList<ManagedObject> out;
    for (const QByteArray& line : printers.split('\n')) {
        // continuation lines (the reason of a disabled queue) start with a blank
        if (!line.startsWith("printer "))
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 3)
            continue;
        const QString queue = QString::fromUtf8(words.at(1));
        const QByteArray rest = line.mid(line.indexOf(words.at(1)) + words.at(1).size());
        int status = 3;
        if (rest.startsWith(" disabled"))
            status = 6;
        else if (rest.startsWith(" now printing"))
            status = 4;
        const auto uri = uris.constFind(queue);
        out << ManagedObject{
            QLatin1String(requests::kPrinterClass),
            {{QStringLiteral("Caption"), queue},
             {QStringLiteral("Name"), queue},
             {QStringLiteral("PortName"), uri == uris.constEnd() ? QVariant() : QVariant(*uri)},
             {QStringLiteral("DetectedErrorState"), 2},
             {QStringLiteral("PrinterStatus"), status},
             {QStringLiteral("Status"), QStringLiteral("OK")},
             {QStringLiteral("ServerName"), QVariant()}}};
    }
    return out;
}

bool CupsPrinters::list(ObjectSet* set, QString* error) {
    *set = ObjectSet();
    const ToolResult printers =
        m_run(QStringLiteral("lpstat"), {QStringLiteral("-p")}, ToolRunner::kListingTimeoutMs);
    if (printers.cutShort()) {
        *error = printers.error;
        return false;
    }
    if (printers.outcome == ToolResult::NotInstalled) {
        set->missingProduct = QStringLiteral("CUPS");
        set->missingTool = QStringLiteral("lpstat");
    }
    if (!printers.succeeded())
        return true; // no CUPS here, or no scheduler answering
    const ToolResult devices =
        m_run(QStringLiteral("lpstat"), {QStringLiteral("-v")}, ToolRunner::kListingTimeoutMs);
    if (devices.cutShort()) {
        *error = devices.error;
        return false;
    }
    for (const ManagedObject& printer :
         parse(printers.output, devices.succeeded() ? devices.output : QByteArray()))
        set->items.append(printer);
    return true;
}

int CupsPrinters::setEnabled(const QString& queue, bool enabled) {
    if (queue.isEmpty() || queue.startsWith(QLatin1Char('-')))
        return 2; // would be read as an option
    const ToolResult result = m_run(enabled ? QStringLiteral("cupsenable") : QStringLiteral("cupsdisable"),
                                    {queue}, ToolRunner::kMethodTimeoutMs);
    if (result.outcome != ToolResult::Finished)
        return 2;
    return result.exitCode;
}

} // namespace kv::platform
