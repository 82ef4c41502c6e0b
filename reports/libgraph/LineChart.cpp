/*
 * Draws the series of a line chart from a shared ChartContext, which supplies the values, the
 * scale, the colours and the current pass. For each series the line comes first, then the markers,
 * then the value labels, so later parts are painted over earlier ones. Missing values are skipped
 * for markers and labels, and the line drawing receives the same test as a callback.
 */
#include "reports/libgraph/ChartContext.h"
#include "reports/libgraph/ChartElements.h"
#include "reports/libgraph/Primitives.h"
#include "reports/libgraph/ValueLabels.h"

#include <QSet>

namespace kv::graph {

void drawSeriesLineOf(ChartContext& c, int series, int kind, double firstX) {
    const ChartSettings& set = c.set;
    SeriesLineOptions o;
    o.points = set.points;
    o.width = set.lineWidth;
    o.markers = set.markers;
    o.kind = kind;
    o.fitted = set.fitted;
    o.small = set.small;
    o.signClass = c.signClass;
    SeriesGeometry g;
    g.plotLeft = c.left;
    g.zeroY = c.zeroY;
    g.spacing = c.spacing;
    g.scale = c.scale;
    g.offset = c.offset;
    g.firstX = firstX;
    const SeriesValues vs{&c.values, series, set.points};
    DrawSeriesLine(
        c.s, o, g, vs, [&](Currency v) { return c.missing(v); }, c.colour(series));
}

void drawLines(ChartContext& c) {
    PictureSurface& s = c.s;
    const ChartSettings& set = c.set;
    const int n = set.points;
    // On a two-axis chart with one series there is nothing for the second pass.
    if (c.pass == 1 && set.series < 2)
        return;
    for (int i = c.firstSeries; i <= c.lastSeries; ++i) {
        const WinColour colour = c.colour(i);
        // Kind 5 with markers shows the markers alone; other kinds keep their line under them.
        if (!(set.kind == 5 && set.markers))
            drawSeriesLineOf(c, i, set.kind, c.left);
        if (set.markers) {
            // One marker a pixel: markers that would land on the one pixel are painted once.
            QSet<qint64> done;
            // The set starts empty for each series, so a later series can still paint over an
            // earlier one on the same pixel.
            for (int k = 1; k <= n; ++k) {
                const Currency v = c.value(k, i);
                if (c.missing(v))
                    continue;
                // Points count from 1: point 1 lies on the left edge of the plot and point 3 two
                // spacings further on.
                const double x = c.left + (k - 1) * c.spacing, y = c.yOf(v);
                // The column fills the upper 32 bits and the row the lower ones. The cast to
                // quint32 keeps the sign of a negative row out of the column half.
                const qint64 key = (qint64(pixelColumn(s, x)) << 32) ^ quint32(pixelRow(s, y));
                if (done.contains(key))
                    continue;
                done.insert(key);
                DrawMarker(s, set.small, x, y, c.markerKinds.value(i - 1), colour, set.foreground);
            }
        }
        if (set.valueLabels) {
            // SetFontStyle writes the clamped style back, and the settings are const, so a local
            // copy is passed.
            int style = set.axisStyle;
            SetFontStyle(s, set.axisSize, style);
            s.setForeColor(set.foreground);
            ValueLabels labels(s);
            for (int k = 1; k <= n; ++k) {
                const Currency v = c.value(k, i);
                if (c.missing(v))
                    continue;
                const double x = c.left + (k - 1) * c.spacing, y = c.yOf(v);
                labels.print(x + 40, y + c.textH, v.format(c.decimals));
            }
        }
    }
}

} // namespace kv::graph
