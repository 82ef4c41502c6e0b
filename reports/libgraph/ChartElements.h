#pragma once

// The repeated elements of a chart: markers, series lines, the value axis and the legend.

#include "reports/libgraph/ChartValues.h"
#include "reports/libgraph/Currency.h"
#include "reports/libgraph/PictureSurface.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace kv::graph {

// Kinds 9..32 repeat 1..8, 33 and above draw 1, 0 and below nothing; returns the kind drawn (0: none).
int markerShape(int kind);
void DrawMarker(PictureSurface& surface, int small, double x, double y, int kind, WinColour fill,
                WinColour outline);

struct SeriesLineOptions {
    int points = 1;    // element 1
    int width = 1;     // element 2
    int markers = 0;   // element 3
    int kind = 7;      // element 4: 5 points, 6 curves, 7 lines, 8 curves and lines
    int fitted = 0;    // element 5
    int small = 0;     // element 6
    int signClass = 1; // element 7
};

struct SeriesGeometry {
    double plotLeft = 0;
    double zeroY = 0;
    double spacing = 0;
    double scale = 0;  // twips a value unit
    Currency offset;   // subtracted from every value on a fitted axis
    double firstX = 0; // x of point 1 (plot left, or a category's middle for bar charts)
};

// One series of the chart's values, read in place: points 1..count.
struct SeriesValues {
    const ChartValues* values = nullptr;
    int series = 1;
    int count = 0;
};

// `missing` tells a point that is not drawn; the line breaks there.
void DrawSeriesLine(PictureSurface& surface, const SeriesLineOptions& options, const SeriesGeometry& geometry,
                    const SeriesValues& values, const std::function<bool(Currency)>& missing,
                    WinColour colour);

struct ValueAxisRecord {
    double plotLeft = 0, bottom = 0, plotWidth = 0, plotHeight = 0;
    double tickReserve = 60;
    int gridSwitch = 0; // slot 9: 1 draws grid lines across the plot
    int style = 0;      // axis font style
    int fitted = 0;
    int signClass = 1;
    int divisions = 10;
    double edgeMargin = 50;
    int side = 1; // 1 left, 2 right
};

// Labels from `lower` to `upper` at the step NiceScale(3, (upper - lower) / divisions); a label's value
// sits at bottom + (value - lower) x scale.
void DrawValueAxis(PictureSurface& surface, const ValueAxisRecord& axis, Currency lower, Currency upper,
                   double scale, double zeroY, float extra, const QString& format, WinColour foreground);

struct LegendRecord {
    int series = 1;
    int mode = 0;
    int scheme = 0;
    int fontSize = 5;
    int fontStyle = 0;
    int lineWidth = 1;
    int markers = 0;
    int kind = 1;
    int trailing = 0;
    int small = 0;
    double width = 0, height = 0;
    double edgeMargin = 50;
    double top = 0;
};

// Draws the legend at the right and returns the width it takes there.
double DrawLegend(PictureSurface& surface, const LegendRecord& legend, const QStringList& names,
                  const QList<WinColour>& colours, const QList<WinColour>& shades,
                  const QList<int>& markerKinds, WinColour foreground);

} // namespace kv::graph
