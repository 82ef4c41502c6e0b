#pragma once

// Stands in for the power switch while it lives: keeps every power action asked and answers with
// `exitCode`, so no test logs anybody off or powers a machine down.

#include "platform/Power.h"

#include <QStringList>

namespace kv::test {

class FakePower final : public platform::PowerSwitch {
public:
    FakePower() { platform::setPowerSwitch(this); }
    ~FakePower() override { platform::setPowerSwitch(nullptr); }

    platform::ToolResult run(const QString& program, const QStringList& arguments) override {
        calls << (QStringList{program} + arguments).join(QLatin1Char(' '));
        platform::ToolResult result;
        result.outcome = platform::ToolResult::Finished;
        result.exitCode = exitCode;
        return result;
    }

    QStringList calls;
    int exitCode = 0;
};

} // namespace kv::test
