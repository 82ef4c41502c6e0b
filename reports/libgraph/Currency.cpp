/*
 * Turns text and doubles into counts of ten-thousandths and turns those counts back into text.
 * Plain decimals are parsed with integers alone; text with an exponent or too many whole digits
 * goes through numericPrefix and fromDouble instead. Ties go to the even neighbour on both routes
 * and again in format, which rounds through divideHalfEven.
 */
#include "reports/libgraph/Currency.h"

#include <cmath>
#include <limits>

namespace kv::graph {

// The quotient is first brought down to the floor so that one test serves both signs. For -25 /
// 10, q = -2 and r = -5 become q = -3 and r = 5; that is a tie with q odd, so the result is -2.
qint64 divideHalfEven(qint64 n, qint64 d) {
    qint64 q = n / d;
    qint64 r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    // n = q*d + r with 0 <= r < d
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
}

double roundHalfEven(double value) {
    if (!std::isfinite(value))
        return value;
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

Currency Currency::fromDouble(double value) {
    if (std::isnan(value))
        return {};
    const double scaled = roundHalfEven(value * double(Unit));
    // The limit lies just under 2^63 (about 9.22e18), so the cast below stays in range; infinities
    // saturate here too. The negative end is min() + 1 because negating min() would overflow.
    constexpr double limit = 9.2e18;
    if (scaled >= limit)
        return fromUnits(std::numeric_limits<qint64>::max());
    if (scaled <= -limit)
        return fromUnits(std::numeric_limits<qint64>::min() + 1);
    return fromUnits(qint64(scaled));
}

double numericPrefix(const QString& text) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const int begin = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    int digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    int end = i;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            ++j;
        int expDigits = 0;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            ++j;
            ++expDigits;
        }
        // An exponent counts only when it has digits, so "12e" and "12e+" both read as 12.
        if (expDigits > 0)
            end = j;
    }
    bool ok = false;
    const double v = text.mid(begin, end - begin).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

Currency Currency::fromText(const QString& text) {
    // Plain decimals are read digit by digit so that no binary fraction creeps in.
    const QString t = text.trimmed();
    int i = 0;
    const int n = int(t.size());
    bool negative = false;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    qint64 whole = 0;
    int digits = 0;
    while (i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9') && whole < 100000000000000LL) {
        whole = whole * 10 + (t[i++].unicode() - '0');
        ++digits;
    }
    qint64 frac = 0;
    int fracDigits = 0;
    bool restNonZero = false;
    // The fifth decimal decides the rounding and later ones only break a tie: "0.00025" stays at 2
    // units, "0.00035" goes to 4 and "0.000251" to 3.
    int fifth = -1;
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
            const int d = t[i++].unicode() - '0';
            ++digits;
            if (fracDigits < 4)
                frac = frac * 10 + d, ++fracDigits;
            else if (fifth < 0)
                fifth = d;
            else if (d != 0)
                restNonZero = true;
        }
    }
    const bool exponent = i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'));
    const bool tooLong = i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9');
    if (digits == 0 || exponent || tooLong)
        return fromDouble(numericPrefix(text));
    while (fracDigits < 4)
        frac *= 10, ++fracDigits;
    qint64 units = whole * Unit + frac;
    if (fifth > 5 || (fifth == 5 && (restNonZero || (units & 1))))
        ++units;
    return fromUnits(negative ? -units : units);
}

QString Currency::format(int decimals) const {
    // Past the four stored decimals only zeros follow.
    if (decimals > 4)
        return format(4) + QString(decimals - 4, QLatin1Char('0'));
    decimals = qMax(0, decimals);
    qint64 div = 1;
    for (int i = decimals; i < 4; ++i)
        div *= 10;
    // Rounding comes before the sign test, so -0.004 with two decimals prints "0.00" without a
    // minus.
    const qint64 scaled = divideHalfEven(m_units, div);
    qint64 pow = 1;
    for (int i = 0; i < decimals; ++i)
        pow *= 10;
    const bool negative = scaled < 0;
    // Adding 1 before negating keeps the lowest 64-bit value from overflowing.
    const quint64 mag = negative ? quint64(-(scaled + 1)) + 1 : quint64(scaled);
    QString s = QString::number(mag / quint64(pow));
    if (decimals > 0)
        s +=
            QLatin1Char('.') + QString::number(mag % quint64(pow)).rightJustified(decimals, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + s : s;
}

} // namespace kv::graph
