#pragma once

// The printer user interface of a machine: the five printer commands of the printer manager, each
// given a target ("\\server\queue", or "\\server" for the server's properties) and a state word
// ("Pause", "pause", "Resume" for the status commands). For this machine pause and resume run
// cupsdisable and cupsenable; the property pages are the printing system's own pages, which the
// caller opens. Tests install a recorder with setPrinterUi().

#include "platform/ToolRunner.h"

#include <QString>

namespace kv::platform {

enum class PrinterOperation { PrinterProperties, ServerProperties, PrinterSetting, Pause, Resume };

struct PrinterUiResult {
    int code = 0; // 0 done; else the number the window shows
    QString page; // "/admin" or "/printers/<queue>" to open, else empty
    QString host; // the machine whose page it is; empty: this one
};

class PrinterUi {
public:
    virtual ~PrinterUi() = default;
    // `connection` is the runner of the caller's own connection to the target's server
    // (Services::runner()); another machine is reached through it alone.
    virtual PrinterUiResult run(PrinterOperation operation, const QString& target, const QString& stateWord,
                                const ToolRun& connection) = 0;
};

// The printer interface of this machine: on another server pause and resume run over the caller's
// connection (without one they fail with -2147023174) and the property pages are that server's own
// printing pages; a queue beginning with "-" or a tool that cannot start gives 2.
class LocalPrinterUi final : public PrinterUi {
public:
    PrinterUiResult run(PrinterOperation operation, const QString& target, const QString& stateWord,
                        const ToolRun& connection) override;
};

// nullptr restores this machine's. Not owned.
void setPrinterUi(PrinterUi* ui);
PrinterUi& printerUi();

} // namespace kv::platform
