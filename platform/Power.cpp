#include "platform/Power.h"

#include <QtGlobal>

namespace kv::platform {

namespace {

class RealSwitch final : public PowerSwitch {
public:
    ToolResult run(const QString& program, const QStringList& arguments) override {
        if (qEnvironmentVariableIsSet("KV_NO_MODAL")) {
            ToolResult refused;
            refused.outcome = ToolResult::FailedToStart;
            refused.error = QStringLiteral("Power actions are off while KV_NO_MODAL is set");
            return refused;
        }
        return ToolRunner::run(program, arguments, ToolRunner::kMethodTimeoutMs,
                               {QStringLiteral("LC_ALL=C")});
    }
};

PowerSwitch* g_power = nullptr;

} // namespace

void setPowerSwitch(PowerSwitch* power) {
    g_power = power;
}

PowerSwitch& powerSwitch() {
    static RealSwitch real;
    return g_power ? *g_power : real;
}

} // namespace kv::platform
