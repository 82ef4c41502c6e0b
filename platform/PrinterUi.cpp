#include "platform/PrinterUi.h"

#include "platform/CupsPrinters.h"
#include "platform/LocalComputer.h"
#include "platform/Management.h"

namespace kv::platform {

PrinterUiResult LocalPrinterUi::run(PrinterOperation operation, const QString& target,
                                    const QString& stateWord, const ToolRun& connection) {
    Q_UNUSED(stateWord)
    PrinterUiResult result;
    if (!target.startsWith(QLatin1String("\\\\"))) {
        result.code = 2;
        return result;
    }
    const QString rest = target.mid(2);
    const QString server = rest.section(QLatin1Char('\\'), 0, 0);
    const QString queue = rest.section(QLatin1Char('\\'), 1);
    const bool local = isLocalComputer(server);
    if (!local)
        result.host = server; // the pages are that machine's printing pages
    switch (operation) {
    case PrinterOperation::ServerProperties:
        result.page = QStringLiteral("/admin");
        return result;
    case PrinterOperation::PrinterProperties:
    case PrinterOperation::PrinterSetting:
        if (queue.isEmpty() || queue.startsWith(QLatin1Char('-')))
            result.code = 2;
        else
            result.page = QStringLiteral("/printers/") + queue;
        return result;
    case PrinterOperation::Pause:
    case PrinterOperation::Resume: {
        // another machine only over the caller's own connection, never another window's that
        // happens to be open to it under another account
        const ToolRun run = local ? plainLocaleRunner() : connection;
        if (run)
            result.code = CupsPrinters(run).setEnabled(queue, operation == PrinterOperation::Resume);
        else
            result.code = errors::number(QLatin1String(errors::kUnavailable));
        return result;
    }
    }
    return result;
}

namespace {
PrinterUi* g_ui = nullptr;
}

void setPrinterUi(PrinterUi* ui) {
    g_ui = ui;
}

PrinterUi& printerUi() {
    static LocalPrinterUi local;
    return g_ui ? *g_ui : local;
}

} // namespace kv::platform
