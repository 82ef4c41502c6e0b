#pragma once

// The working state of one chart call, shared by its phases.

#include "reports/libgraph/ChartRange.h"
#include "reports/libgraph/ChartSettings.h"
#include "reports/libgraph/ChartValues.h"
#include "reports/libgraph/PictureSurface.h"

#include <QList>
#include <QStringList>
#include <array>

namespace kv::graph {

struct ChartContext {
    ChartContext(PictureSurface& surface, const ChartValues& v, const QStringList& l, const QStringList& n)
        : s(surface)
        , values(v)
        , labels(l)
        , names(n) {}

    PictureSurface& s;
    ChartSettings set;
    const ChartValues& values;
    const QStringList& labels;
    const QStringList& names;

    QList<WinColour> colours, shadeTop, shadeSide; // per series, 0-based
    QList<int> markerKinds;
    std::array<WinColour, 24> palette{};
    int failed = 0;

    double W = 0, H = 0;
    double top = 0; // height used from the top edge
    double topBeforeCaption = 0;
    double leftReserve = 150, tickReserve = 60, legendReserve = 150;

    // The pass: all series, or series 1 then series 2 on a two-axis chart.
    int pass = 0;
    int firstSeries = 1, lastSeries = 1;
    QList<SeriesStats> stats; // indexed by series - 1

    // Value scale of the pass.
    int signClass = 1;
    Currency offset; // subtracted from values on a fitted axis
    Currency roundedLower, roundedUpper;
    Currency axisLower, axisUpper; // plotted ends, shifted
    Currency range;
    QString axisFormat = QStringLiteral("#0");
    QString labelFormat = QStringLiteral("#0");
    int decimals = 0;

    // Layout.
    double textH = 0;
    double widestValue = 0, widestCategory = 0, lastCategory = 0, widestValueLabel = 0;
    double legendWidth = 0;
    double left = 0, bottom = 0, plotW = 200, plotH = 200;
    double spacing = 0, scale = 0, zeroY = 0;
    int labelRows = 1, labelStep = 1;

    Currency value(int point, int series) const { return values.at(point, series); }
    bool missing(Currency v) const { return set.isMissing(v); }
    WinColour colour(int series) const { return colours.value(series - 1); }
    double yOf(Currency v) const { return zeroY + (v - offset).toDouble() * scale; }
    double plotRight() const { return left + plotW; }
    double plotTop() const { return bottom + plotH; }
};

// The phases, in the order a call runs them.
void drawTitle(ChartContext& c);
void scanRange(ChartContext& c);
void placeLegend(ChartContext& c);
void placePlot(ChartContext& c);
void applyScale(ChartContext& c);
void drawFrame(ChartContext& c);
void drawBars(ChartContext& c);
void drawLines(ChartContext& c);
// Series `series` as a line of `kind` (5 points, 6 curves, 7 lines, 8 curves and lines) whose point
// 1 stands at `firstX`, with the chart's width, markers, fit and sign class.
void drawSeriesLineOf(ChartContext& c, int series, int kind, double firstX);
void drawCategoryLabels(ChartContext& c);
void drawSectors(ChartContext& c);

} // namespace kv::graph
