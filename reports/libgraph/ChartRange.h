#pragma once

// The value range of a chart pass, in three steps of plain arithmetic (no surface): the series'
// statistics and extremes, the bounds and their sign class, the rounded range and the axis format.
// The layout then measures the labels on the surface (ChartLayout.cpp).

#include "reports/libgraph/ChartSettings.h"
#include "reports/libgraph/ChartValues.h"

#include <QList>
#include <QString>

namespace kv::graph {

struct SeriesStats {
    bool any = false;
    Currency minimum, maximum;
    double average = 0;
};

// Step 1: the statistics of series firstSeries..lastSeries (one entry for each of the chart's
// series) and the extremes the chart shows: the values, or on a piled chart each point's sum of
// positive and of negative values. A value equal to the marker is a failure, counted and left out.
struct SeriesScan {
    QList<SeriesStats> stats;
    int failed = 0;
    Currency minimum, maximum; // zero when no value was taken
};
SeriesScan scanSeries(const ChartValues& values, const ChartSettings& set, int firstSeries, int lastSeries);

// Step 2: the extremes widened to the bounds the caller gave (when any), their sign class (1 none
// negative, -1 none positive, 0 both) and whether the axis stays fitted.
struct ChartBounds {
    Currency minimum, maximum;
    int signClass = 1;
    int fitted = 0;
};
ChartBounds chartBounds(Currency minimum, Currency maximum, const ChartSettings& set);

// Step 3: the rounded range, the plotted ends, the offset of a fitted axis and the axis format, with
// at least `decimals` decimals.
struct ChartRange {
    Currency offset;
    Currency roundedLower, roundedUpper, range;
    Currency axisLower, axisUpper;
    QString axisFormat;
    int decimals = 0;
};
ChartRange roundedRange(const ChartBounds& bounds, int decimals);

} // namespace kv::graph
