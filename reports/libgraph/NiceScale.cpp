/*
 * Turns a raw axis limit or step into a round number, using integers throughout. The magnitude is
 * scaled up to at least 1 if needed, rounded by the rule of the chosen mode, then scaled back and
 * given its sign again. The power of ten used for the scale-up also decides the decimals of the
 * returned format.
 */
#include "reports/libgraph/NiceScale.h"

#include <limits>

namespace kv::graph {

namespace {

int digitCount(qint64 v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

qint64 power10(int e) {
    qint64 p = 1;
    while (e-- > 0)
        p *= 10;
    return p;
}

} // namespace

// Counts the characters after the dot, so "#0.00" gives 2 and a format without a dot gives 0.
int formatDecimals(const QString& format) {
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(format.size() - dot - 1);
}

QString formatWithDecimals(int decimals) {
    return decimals <= 0 ? QStringLiteral("#0") : QStringLiteral("#0.") + QString(decimals, QLatin1Char('0'));
}

NiceValue NiceScale(int mode, Currency value) {
    // Zero has no leading digit to round and would keep the scale-up loop below running for ever,
    // so it returns 1.
    if (value.isZero())
        return {Currency::fromInt(1), QStringLiteral("#0")};
    const int sign = value.isNegative() ? -1 : 1;
    const qint64 a = value.abs().units(); // ten-thousandths
    qint64 b = 1;
    // For 0.05 the factor b becomes 100 and D becomes 5. Values of 1 and above keep b at 1, so the
    // product below cannot overflow.
    if (a < Currency::Unit)
        while (a * b < Currency::Unit)
            b *= 10;
    const qint64 scaled = a * b;                             // A x B in ten-thousandths
    const qint64 d = divideHalfEven(scaled, Currency::Unit); // D

    // Out as a count of halves, so mode 1's "+ 0.5" stays exact.
    qint64 halves = 0;
    switch (mode) {
    case 1:
        // The result lies above D in each branch: 3 gives 3.5, 7 gives 8, 23 gives 25, 27 gives
        // 30, 60 gives 70, 347 gives 350 and 1234 gives 1300.
        if (d < 5) {
            halves = 2 * d + 1;
        } else if (d < 10) {
            halves = 2 * (d + 1);
        } else if (d < 50) {
            const qint64 t = d / 10, u = d % 10;
            halves = 2 * (u < 5 ? 10 * t + 5 : 10 * t + 10);
        } else {
            const int l = digitCount(d);
            const qint64 p = power10(l == 2 ? 1 : l - 2);
            halves = 2 * ((d / p) * p + p);
        }
        break;
    case 2: {
        // Truncates instead of rounding, then cuts to whole tens from 10 up: 9.8 gives 9 and 347
        // gives 340.
        const qint64 i = scaled / Currency::Unit;
        halves = 2 * (i < 10 ? i : i - i % 10);
        break;
    }
    default: {
        const qint64 p = power10(digitCount(d) - 1);
        qint64 k = 1;
        // Finds the smallest multiple of p that reaches D, then moves it to 1, 2, 5 or 10: 37
        // gives k = 4 and so 50, 61 gives k = 7 and so 100.
        while (k < 10 && k * p < d)
            ++k;
        if (k == 3 || k == 4 || k == 6)
            k = 5;
        else if (k >= 7)
            k = 10;
        halves = 2 * k * p;
        break;
    }
    }
    // Values near the 64-bit end would overflow the product; they saturate instead.
    const __int128 wide = __int128(halves) * (Currency::Unit / 2);
    const qint64 limit = std::numeric_limits<qint64>::max() / 2;
    const qint64 product = wide > limit ? limit : qint64(wide);
    // Dividing by b undoes the scale-up, and the sign returns last, so negative values are rounded
    // by magnitude.
    const qint64 units = divideHalfEven(product, b) * sign;
    return {Currency::fromUnits(units), formatWithDecimals(digitCount(b) - 1)};
}

} // namespace kv::graph
