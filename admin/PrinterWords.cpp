#include "admin/PrinterWords.h"

#include <QStringList>

namespace kv::PrinterWords {

namespace {

bool number(const QVariant& value, int* n) {
    if (value.isNull() || !value.isValid())
        return false;
    bool ok = false;
    *n = value.toInt(&ok);
    return ok;
}

} // namespace

QString ErrorStateText(const QVariant& detectedErrorState) {
    static const QStringList words{QStringLiteral("Unknown"),
                                   QStringLiteral("Other"),
                                   QStringLiteral("No Error"),
                                   QStringLiteral("Low Paper"),
                                   QStringLiteral("No Paper"),
                                   QStringLiteral("Low Toner"),
                                   QStringLiteral("No Toner"),
                                   QStringLiteral("Door Open"),
                                   QStringLiteral("Jammed"),
                                   QStringLiteral("Offline"),
                                   QStringLiteral("Service Requested"),
                                   QStringLiteral("Output Bin Full")};
    int n = -1;
    if (number(detectedErrorState, &n) && n >= 0 && n < words.size())
        return words.at(n);
    return QStringLiteral("No Info");
}

QString PrinterStateText(const QVariant& printerStatus) {
    static const QStringList words{QStringLiteral("Other"),  QStringLiteral("Unknown"),
                                   QStringLiteral("Idle"),   QStringLiteral("Printing"),
                                   QStringLiteral("Warmup"), QStringLiteral("Stopped Printing"),
                                   QStringLiteral("Offline")};
    int n = 0;
    if (number(printerStatus, &n) && n >= 1 && n <= words.size())
        return words.at(n - 1);
    return QStringLiteral("No Info");
}

Words StatusText(const QVariant& status) {
    static const QStringList known{
        QStringLiteral("OK"),         QStringLiteral("Error"),      QStringLiteral("Degraded"),
        QStringLiteral("Unknown"),    QStringLiteral("Pred Fail"),  QStringLiteral("Starting"),
        QStringLiteral("Stopping"),   QStringLiteral("Service"),    QStringLiteral("Stressed"),
        QStringLiteral("NonRecover"), QStringLiteral("No Contact"), QStringLiteral("Lost Comm")};
    if (status.isNull() || !status.isValid())
        return {QStringLiteral("No Info"), QStringLiteral("No info")};
    const QString text = status.toString();
    if (text == QLatin1String("Unknown"))
        return {text, QStringLiteral("Unknow")}; // the engine's readers know this spelling
    if (known.contains(text))                    // case-sensitive
        return {text, text};
    return {QStringLiteral("No Info"), QStringLiteral("No info")};
}

Words ServerNameText(const QVariant& serverName) {
    if (serverName.isNull() || !serverName.isValid())
        return {QStringLiteral("Local_Printer"), QStringLiteral("Local_Printer")};
    const QString text = serverName.toString();
    if (text.isEmpty())
        return {QStringLiteral("Local_Printer"), QStringLiteral("No info")};
    return {text, text};
}

bool isOwnTarget(const QString& rowText) {
    return rowText.startsWith(QLatin1String("\\\\"));
}

QString PrinterTarget(const QString& rowText, const QString& server) {
    if (isOwnTarget(rowText))
        return rowText;
    return QLatin1String("\\\\") + server + QLatin1Char('\\') + rowText;
}

QString CommandLine(const QString& switches, const QString& target, const QString& stateWord) {
    QString line = QStringLiteral("rundll32 printui.dll,PrintUIEntry ") + switches + QStringLiteral(" /n\"") +
                   target + QLatin1Char('"');
    if (!stateWord.isEmpty())
        line += QStringLiteral(" status ") + stateWord;
    return line;
}

} // namespace kv::PrinterWords
