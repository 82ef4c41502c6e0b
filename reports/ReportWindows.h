#pragma once

#include "widgets/WindowRegistry.h"

namespace kv {

// Registers the reporting hub and the six report windows by their window names.
void RegisterReportWindows();

// The factory of one report window (ServiceGraph ... ShareGraph); empty for any other name.
WindowRegistry::Factory reportWindowFactory(const QString& name);

} // namespace kv
