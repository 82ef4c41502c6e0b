/*
 * Reduces the values of a pass to the ends, step and number format of its value axis, without
 * touching a surface. scanSeries finds the extremes, chartBounds widens them to the caller's
 * limits and classes their signs, and roundedRange turns them into round axis ends. Each step
 * takes the result of the one before as plain values, and the sign class set in the second decides
 * which end of the axis is zero in the third.
 */
#include "reports/libgraph/ChartRange.h"

#include "reports/libgraph/NiceScale.h"

#include <vector>

namespace kv::graph {

namespace {

// On equal lengths the first format stays. The longer format is taken as the one that shows more
// decimals.
QString longer(const QString& a, const QString& b) {
    return b.size() > a.size() ? b : a;
}

} // namespace

// Series numbers are 1-based and must lie within 1 to set.series, since they index the vectors
// unchecked. Statistics are kept for each series, while the extremes follow what is drawn: single
// values, or the piles.
SeriesScan scanSeries(const ChartValues& values, const ChartSettings& set, int firstSeries, int lastSeries) {
    SeriesScan scan;
    const int n = set.points;
    std::vector<SeriesStats> stats(std::size_t(set.series));
    std::vector<double> sums(std::size_t(set.series), 0.0);
    std::vector<int> counts(std::size_t(set.series), 0);
    const bool piled = set.isPiled();
    const bool hasMarker = set.marker.has_value();
    const Currency marker = set.marker.value_or(Currency());
    bool any = false;
    Currency lo, hi;
    auto take = [&](Currency v) {
        if (!any) {
            lo = hi = v;
            any = true;
        } else {
            lo = qMin(lo, v);
            hi = qMax(hi, v);
        }
    };
    const int stride = values.series();
    for (int k = 1; k <= n; ++k) {
        Currency positive, negative;
        const Currency* row = values.row(k);
        for (int i = firstSeries; i <= lastSeries; ++i) {
            // A point or series beyond the stored values reads as zero and counts like any other
            // value, unless the marker itself is zero.
            const Currency v = row && i <= stride ? row[i - 1] : Currency();
            if (hasMarker && v == marker) {
                ++scan.failed;
                continue;
            }
            SeriesStats& st = stats[std::size_t(i - 1)];
            if (!st.any) {
                st.minimum = st.maximum = v;
                st.any = true;
            } else {
                st.minimum = qMin(st.minimum, v);
                st.maximum = qMax(st.maximum, v);
            }
            sums[std::size_t(i - 1)] += v.toDouble();
            ++counts[std::size_t(i - 1)];
            if (piled) {
                if (v.isNegative())
                    negative += v;
                else
                    positive += v;
            } else {
                take(v);
            }
        }
        if (piled) {
            // Values 3, -2 and 4 at one point pile up to 7 above and -2 below. Both sums are taken
            // even when zero, so the range of a piled chart includes zero.
            take(positive);
            take(negative);
        }
    }
    scan.stats = QList<SeriesStats>(stats.begin(), stats.end());
    // Failures are not in the count, so they do not pull the average down. A series outside the
    // pass keeps an average of 0 and its any flag unset.
    for (int i = 0; i < set.series; ++i)
        if (counts[std::size_t(i)] > 0)
            scan.stats[i].average = sums[std::size_t(i)] / counts[std::size_t(i)];
    scan.minimum = any ? lo : Currency();
    scan.maximum = any ? hi : Currency();
    return scan;
}

ChartBounds chartBounds(Currency minimum, Currency maximum, const ChartSettings& set) {
    ChartBounds b;
    // Two zeros mean that no bounds were given. Bounds can widen the range but not cut values off:
    // 0 and 100 with data from 5 to 120 give 0 to 120.
    if (!(set.lowerBound + set.upperBound).isZero()) {
        Currency given1 = qMin(set.lowerBound, set.upperBound), given2 = qMax(set.lowerBound, set.upperBound);
        if (minimum < given1)
            given1 = minimum;
        if (maximum > given2)
            given2 = maximum;
        minimum = given1;
        maximum = given2;
    }
    b.minimum = minimum;
    b.maximum = maximum;
    b.fitted = set.fitted;
    if (minimum.isNegative() && maximum > Currency())
        b.signClass = 0;
    else if (minimum.isNegative())
        b.signClass = -1;
    else
        b.signClass = 1;
    // Fitting moves the axis start away from zero, which makes no sense when zero is the lowest
    // value or lies inside the range.
    if ((b.signClass == 1 && minimum.isZero()) || b.signClass == 0)
        b.fitted = 0;
    return b;
}

ChartRange roundedRange(const ChartBounds& b, int decimals) {
    ChartRange r;
    Currency lower = b.minimum, upper = b.maximum;
    // A fitted axis is shifted by a rounded value near the end closest to zero, and that end
    // becomes zero. If 950 rounds to 900, data from 950 to 1000 is plotted as 0 to 100 with an
    // offset of 900.
    if (b.fitted) {
        if (b.signClass == -1) {
            r.offset = NiceScale(2, b.maximum).out;
            lower = b.minimum - r.offset;
            upper = Currency();
        } else {
            r.offset = NiceScale(2, b.minimum).out;
            upper = b.maximum - r.offset;
            lower = Currency();
        }
    }

    QString format = QStringLiteral("#0");
    Currency span = (upper - lower).abs();
    // A single value of 7 has no spread, but its distance from zero still gives a usable scale.
    // The span stays zero only when both ends are zero, and the axis then runs from 0 to 5.
    if (upper == lower)
        span = upper.abs();
    if (span.isZero()) {
        r.roundedLower = Currency();
        r.roundedUpper = Currency::fromInt(5);
        r.range = Currency::fromInt(5);
    } else {
        const NiceValue l = NiceScale(1, lower), u = NiceScale(1, upper);
        r.roundedLower = l.out;
        r.roundedUpper = u.out;
        format = longer(longer(format, l.format), u.format);
        // Bars and lines start at zero, so the range is measured from there unless the values lie
        // on both sides of it.
        if (b.signClass == -1)
            r.range = r.roundedLower.abs();
        else if (b.signClass == 0)
            r.range = r.roundedUpper - r.roundedLower;
        else
            r.range = r.roundedUpper;
    }
    // The plotted ends: zero is one end unless the chart crosses it.
    r.axisLower = b.signClass == 1 ? Currency() : r.roundedLower;
    r.axisUpper = b.signClass == -1 ? Currency() : r.roundedUpper;
    if (span.isZero()) {
        r.axisLower = Currency();
        r.axisUpper = Currency::fromInt(5);
    }

    // The step of the labels' widths and decimals.
    const Currency base = b.fitted ? r.range : r.roundedUpper;
    // A tenth of the axis is one label step. An upper end of 5 gives steps of 0.5, which whole
    // numbers cannot show, so the step's own format may add decimals.
    const Currency step = Currency::fromUnits(base.units() / 10);
    if (step.abs() < Currency::fromInt(1)) {
        const NiceValue st = NiceScale(3, step);
        format = longer(format, st.format);
    }
    r.axisFormat = format;
    r.decimals = qMax(decimals, formatDecimals(format));
    return r;
}

} // namespace kv::graph
