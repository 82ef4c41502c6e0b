#pragma once

// Round values for a value axis: mode 1 rounds a far limit up, mode 2 cuts a near limit towards zero,
// mode 3 rounds a step to 1, 2, 5 or 10 times a power of ten. The format tells how many decimals the
// scale-up of values below 1 brought in.

#include "reports/libgraph/Currency.h"

namespace kv::graph {

struct NiceValue {
    Currency out;
    QString format; // "#0", "#0.0", "#0.00" ...
};

NiceValue NiceScale(int mode, Currency value);

// Decimals of a "#0.00" format.
int formatDecimals(const QString& format);
QString formatWithDecimals(int decimals);

} // namespace kv::graph
