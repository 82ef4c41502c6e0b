#include "reports/GraphStatistics.h"

#include <cmath>

namespace kv {

qint64 divideHalfEvenInt(qint64 n, qint64 d) {
    qint64 q = n / d;
    qint64 r = n % d;
    if (r < 0) { // floor division
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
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
    if (failed == 0 || rows == 0)
        return 0;
    const double p = double(failed) / double(rows) * 100.0;
    return 100 - int(std::round(100.0 - p)); // std::round: halves away from zero
}

qint64 GraphStatistics::averageThousandths(qint64 sumUnits, qint64 failed, qint64 rows, qint64 markerUnits) {
    if (rows == failed)
        return 0;
    const qint64 sum = divideHalfEvenInt(sumUnits - markerUnits * failed, 10);
    return divideHalfEvenInt(sum, rows - failed);
}

QString GraphStatistics::plainNumber(qint64 thousandths, const QLocale& locale) {
    const bool negative = thousandths < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(thousandths) : quint64(thousandths);
    QString text = QString::number(magnitude / 1000);
    QString fraction = QString::number(magnitude % 1000).rightJustified(3, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    return negative ? locale.negativeSign() + text : text;
}

} // namespace kv
