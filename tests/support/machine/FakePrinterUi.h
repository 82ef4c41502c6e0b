#pragma once

// Stands in for the printer user interface while it lives: keeps every printer command as
// "<operation number> <target> <state word>" and answers with `answer`, so no test pauses a queue.

#include "platform/PrinterUi.h"

#include <QStringList>

namespace kv::test {

class FakePrinterUi final : public platform::PrinterUi {
public:
    FakePrinterUi() { platform::setPrinterUi(this); }
    ~FakePrinterUi() override { platform::setPrinterUi(nullptr); }

    platform::PrinterUiResult run(platform::PrinterOperation operation, const QString& target,
                                  const QString& stateWord,
                                  const platform::ToolRun& /*connection*/) override {
        calls << QStringLiteral("%1 %2 %3").arg(int(operation)).arg(target, stateWord).trimmed();
        return answer;
    }

    QStringList calls;
    platform::PrinterUiResult answer;
};

} // namespace kv::test
