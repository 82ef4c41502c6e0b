#pragma once

// The figures of a report window's status bar, from the rows of a drawing and the failed count.

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace kv {

// A sum of chart values: each may be near the 64-bit limit in ten-thousandths, so two already pass it.
using WideSum = __int128;

class GraphStatistics final {
public:
    // 100 without failures, 0 without rows, else 100 - failed / rows x 100 rounded half to even
    // (1 of 8: 88, 3 of 8: 62).
    static int availability(qint64 failed, qint64 rows);
    // 100 minus the availability (1 of 8: 12, 3 of 8: 38), so the two figures add up to 100.
    static int outage(qint64 failed, qint64 rows);
    // The mean of the values that did not fail, in thousandths rounded half to even: the sum (in
    // ten-thousandths, failed points included as the marker) less the markers, rounded to
    // thousandths, over the points left. 0 when every point failed.
    static qint64 averageThousandths(WideSum sumUnits, qint64 failed, qint64 rows, qint64 markerUnits);
    // Thousandths as a plain decimal number: no grouping, no trailing zeros, the locale's separator.
    static QString plainNumber(qint64 thousandths, const QLocale& locale = QLocale());
};

// Integer division rounding halves to even (d > 0).
qint64 divideHalfEvenInt(qint64 n, qint64 d);
WideSum divideHalfEvenInt(WideSum n, WideSum d);

} // namespace kv
