/*
 * Works out a chart's availability, outage and average in integer arithmetic, the first and the
 * last through one half-to-even division shared by the 64-bit and the wide overload.
 */
#include "reports/GraphStatistics.h"

namespace kv {

namespace {

template <class Int> Int halfEven(Int n, Int d) {
    Int q = n / d;
    // C++ truncates towards zero, so a negative n can leave a negative remainder: -15 / 10 gives q
    // -1 and r -5, moved below to -2 and 5. That is a tie, and the even -2 stays.
    Int r = n % d;
    if (r < 0) { // floor division
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
}

} // namespace

qint64 divideHalfEvenInt(qint64 n, qint64 d) {
    return halfEven(n, d);
}

WideSum divideHalfEvenInt(WideSum n, WideSum d) {
    return halfEven(n, d);
}

int GraphStatistics::availability(qint64 failed, qint64 rows) {
    if (failed == 0)
        return 100;
    if (rows == 0)
        return 0;
    // 100 - f / r x 100 = (100 r - 100 f) / r, exactly
    return int(divideHalfEvenInt(100 * (rows - failed), rows));
}

int GraphStatistics::outage(qint64 failed, qint64 rows) {
    return 100 - availability(failed, rows); // the two shown side by side add up to 100
}

qint64 GraphStatistics::averageThousandths(WideSum sumUnits, qint64 failed, qint64 rows, qint64 markerUnits) {
    // Also keeps the divisor below from being zero, 0 failed of 0 rows included.
    if (rows == failed)
        return 0;
    const WideSum sum = divideHalfEvenInt(sumUnits - WideSum(markerUnits) * failed, WideSum(10));
    // the mean of values the parser accepts is within their range
    return qint64(divideHalfEvenInt(sum, WideSum(rows - failed)));
}

QString GraphStatistics::plainNumber(qint64 thousandths, const QLocale& locale) {
    const bool negative = thousandths < 0;
    // Negated as unsigned, since the lowest qint64 has no positive counterpart in its own type.
    const quint64 magnitude = negative ? quint64(0) - quint64(thousandths) : quint64(thousandths);
    QString text = QString::number(magnitude / 1000);
    // The zeros in front hold the place: 1005 gives "1" and "005", while 1500 gives "500", cut to
    // "5".
    QString fraction = QString::number(magnitude % 1000).rightJustified(3, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    return negative ? locale.negativeSign() + text : text;
}

} // namespace kv
