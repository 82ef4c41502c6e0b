#pragma once

// Win32_Printer of this machine from CUPS: the queues of `lpstat -p` with the device URIs of
// `lpstat -v`, and pausing or resuming a queue with cupsdisable and cupsenable. No CUPS (no lpstat,
// or no scheduler answering) lists nothing. The runner is handed in, so canned outputs stand in.

#include "platform/Management.h"
#include "platform/SystemdServices.h"

namespace kv::platform {

class CupsPrinters final {
public:
    explicit CupsPrinters(ToolRun run);

    // false only when a tool timed out
    bool list(ObjectSet* set, QString* error);
    // 0 done; 2 the tool cannot start or the queue begins with "-"; else the tool's exit status.
    int setEnabled(const QString& queue, bool enabled);

    // PrinterStatus 3 idle, 4 printing, 6 disabled; DetectedErrorState 2, Status "OK", ServerName Null.
    static QList<ManagedObject> parse(const QByteArray& printers, const QByteArray& devices);

private:
    ToolRun m_run;
};

} // namespace kv::platform
