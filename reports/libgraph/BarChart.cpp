/*
 * Draws the bars of a chart, side by side or piled, flat or with 3D faces, and on two chart kinds
 * the trailing series as curves over them. drawBars derives gap and bar width from the category
 * spacing, then takes one of two routes: bars at least a pixel wide are drawn one by one with
 * their value labels, narrower ones are merged per pixel column into single strokes without
 * labels. Both routes measure heights from the offset, start at the zero line and skip values
 * equal to the marker. The curves come last, so they lie over the bars of either route.
 */
#include "reports/libgraph/ChartContext.h"
#include "reports/libgraph/ChartElements.h"
#include "reports/libgraph/Primitives.h"
#include "reports/libgraph/ValueLabels.h"

#include <climits>
#include <cmath>
#include <vector>

namespace kv::graph {

namespace {

// Blank space on each side of a category, stepped by the room per bar so that narrow bars give up
// none. Three series side by side in a spacing of 1200 have a share of 400 and a gap of 50,
// leaving (1200 - 100) / 3, about 367 each; piled, the share is 1200, the gap 200 and the bar 800.
double gapFor(double share, bool piled) {
    if (piled && share > 1000)
        return 200;
    if (share > 500)
        return 100;
    if (share > 200)
        return 50;
    return 0;
}

// Bars narrower than a pixel: per series, the bars of one pixel column become one stroke over their
// span (and one stroke of the top face on the 3D kinds).
struct ThinColumn {
    bool active = false;
    // Compared only where each series tracks its own column; the shared-column path keeps one
    // current column for all series.
    int column = 0;
    double x = 0, lo = 0, hi = 0;
};

// Strokes the merged span and marks it inactive, so a second call draws nothing until a new bar
// starts it again.
void flushThin(PictureSurface& s, ThinColumn& t, WinColour colour, WinColour top, double depth) {
    if (!t.active)
        return;
    s.line(At{t.x, t.lo}, At{t.x, t.hi}, colour);
    if (depth > 0)
        s.line(At{t.x, t.hi}, At{t.x + depth, t.hi + depth}, top);
    t.active = false;
}

// The thin bars of every point in one tight pass: dense charts are this loop.
void drawThinBars(ChartContext& c, int barSeries, bool piled, double gap, double barW) {
    PictureSurface& s = c.s;
    const ChartSettings& set = c.set;
    const double depth = set.is3D() ? set.depth : 0;
    // Two conversions give the whole mapping, which spares a call per bar but relies on toTwipsX
    // being linear.
    const double t0 = s.toTwipsX(0), perUnit = s.toTwipsX(1) - t0;
    const bool hasMarker = set.marker.has_value();
    const qint64 marker = set.marker.value_or(Currency()).units();
    const qint64 offset = c.offset.units();
    const double perUnitValue = c.scale / Currency::Unit;
    std::vector<ThinColumn> columns(static_cast<std::size_t>(barSeries));
    std::vector<WinColour> colours, tops;
    for (int i = 1; i <= barSeries; ++i) {
        colours.push_back(c.colour(i));
        tops.push_back(c.shadeTop.value(i - 1));
    }
    const int stride = c.values.series();
    // When a whole category is narrower than a pixel, every series of a point shares its column:
    // the column is painted once, the later series over the earlier as the bars would be.
    if (c.spacing * perUnit < TwipsPerPixel) {
        int current = INT_MIN;
        double x = 0;
        // Runs from the last series down and paints only what the later ones leave visible. If the
        // last spans 0 to 60 and the one before it 0 to 100, the second stroke covers just 60 to
        // 100.
        auto flushAll = [&] {
            bool covered = false;
            double clo = 0, chi = 0;
            for (int i = barSeries - 1; i >= 0; --i) {
                ThinColumn& t = columns[std::size_t(i)];
                if (!t.active)
                    continue;
                t.active = false;
                auto paint = [&](double a, double b) {
                    if (b > a)
                        s.line(At{x, a}, At{x, b}, colours[std::size_t(i)]);
                };
                if (!covered || t.hi < clo || t.lo > chi) {
                    paint(t.lo, t.hi);
                } else {
                    paint(t.lo, clo);
                    paint(chi, t.hi);
                }
                if (depth > 0)
                    s.line(At{x, t.hi}, At{x + depth, t.hi + depth}, tops[std::size_t(i)]);
                // A span apart from the covered one leaves it unchanged, since joining them would
                // count the space between as painted.
                if (!covered) {
                    clo = t.lo;
                    chi = t.hi;
                    covered = true;
                } else if (!(t.hi < clo || t.lo > chi)) {
                    clo = qMin(clo, t.lo);
                    chi = qMax(chi, t.hi);
                }
            }
        };
        for (int k = 1; k <= set.points; ++k) {
            const Currency* row = c.values.row(k);
            const double x0 = c.left + (k - 1) * c.spacing + gap;
            const int column = int(std::floor((t0 + perUnit * x0) / TwipsPerPixel));
            // The flush must come before x changes, because the lambda strokes the finished column
            // at the x it shares. INT_MIN makes the first point start a column, with nothing yet
            // to flush.
            if (column != current) {
                flushAll();
                current = column;
                x = x0;
            }
            // Positive and negative values pile up separately from the zero line: heights 30, -10
            // and 20 span 0 to 30, 0 to -10 and 30 to 50.
            double up = c.zeroY, down = c.zeroY;
            for (int i = 1; i <= barSeries; ++i) {
                const qint64 v = row && i <= stride ? row[i - 1].units() : 0;
                if (hasMarker && v == marker)
                    continue;
                const double h = double(v - offset) * perUnitValue;
                double base = c.zeroY;
                if (piled) {
                    double& stack = h < 0 ? down : up;
                    base = stack;
                    stack += h;
                }
                const double from = qMin(base, base + h), to = qMax(base, base + h);
                ThinColumn& t = columns[std::size_t(i - 1)];
                if (!t.active) {
                    t = ThinColumn{true, column, x, from, to};
                } else {
                    t.lo = qMin(t.lo, from);
                    t.hi = qMax(t.hi, to);
                }
            }
        }
        flushAll();
        return;
    }
    for (int k = 1; k <= set.points; ++k) {
        const Currency* row = c.values.row(k);
        const double x0 = c.left + (k - 1) * c.spacing + gap;
        double up = c.zeroY, down = c.zeroY;
        for (int i = 1; i <= barSeries; ++i) {
            const qint64 v = row && i <= stride ? row[i - 1].units() : 0;
            if (hasMarker && v == marker)
                continue;
            const double x = piled ? x0 : x0 + (i - 1) * barW;
            const double h = double(v - offset) * perUnitValue;
            double base = c.zeroY;
            if (piled) {
                double& end = h < 0 ? down : up;
                base = end;
                end += h;
            }
            const double from = qMin(base, base + h), to = qMax(base, base + h);
            const int column = int(std::floor((t0 + perUnit * x) / TwipsPerPixel));
            ThinColumn& t = columns[std::size_t(i - 1)];
            // A series moves left to right, so a changed column means the old one is complete; the
            // flush clears active, and the next test then starts a new span with this bar.
            if (t.active && column != t.column)
                flushThin(s, t, colours[std::size_t(i - 1)], tops[std::size_t(i - 1)], depth);
            if (!t.active) {
                t = ThinColumn{true, column, x, from, to};
                continue;
            }
            t.lo = qMin(t.lo, from);
            t.hi = qMax(t.hi, to);
        }
    }
    // The last column of each series has no following bar to trigger its flush.
    for (int i = 0; i < barSeries; ++i)
        flushThin(s, columns[std::size_t(i)], colours[std::size_t(i)], tops[std::size_t(i)], depth);
}

// The top and side faces of a 3D bar, in outline steps of 20 twips.
void faces(PictureSurface& s, double x, double width, double y1, double y2, double depth, WinColour top,
           WinColour side) {
    const double upper = qMax(y1, y2), lower = qMin(y1, y2);
    const int steps = int(std::nearbyint(depth / 20));
    // Steps thinner than a pixel are not drawn one by one.
    const double stepPixels = 20 * s.twipsPerUnitX() / TwipsPerPixel;
    // At 0.4 pixels a step, ceil(2.5) draws every third one, so j runs 1, 4, 7.
    const int every = stepPixels >= 1 ? 1 : int(std::ceil(1 / stepPixels));
    for (int j = 1; j <= steps; j += every) {
        const double d = j * 20;
        s.line(At{x + d, upper + d}, At{x + width + d, upper + d}, top);
        s.line(At{x + width + d, lower + d}, At{x + width + d, upper + d}, side);
    }
}

} // namespace

void drawBars(ChartContext& c) {
    PictureSurface& s = c.s;
    const ChartSettings& set = c.set;
    const int n = set.points;
    // With 4 series and 2 trailing, 2 are bars; the minimum of 1 keeps the divisions below valid
    // when every series trails.
    const int barSeries = qMax(1, set.series - set.trailing);
    const bool piled = set.isPiled();
    const double share = piled ? c.spacing : c.spacing / barSeries;
    const double gap = gapFor(share, piled);
    double barW = piled ? c.spacing - 2 * gap : (c.spacing - 2 * gap) / barSeries;
    // Widths under 1 stay unrounded, as 0.4 would become 0 and put all side-by-side bars at one x.
    if (barW >= 1)
        barW = std::nearbyint(barW); // halves to even
    const bool thin = barW * s.twipsPerUnitX() < TwipsPerPixel;
    const WinColour outline = set.foreground;

    const bool hasMarker = set.marker.has_value();
    const Currency marker = set.marker.value_or(Currency());

    ValueLabels labels(s);
    if (set.valueLabels) {
        int style = set.axisStyle;
        SetFontStyle(s, set.axisSize, style);
        s.setForeColor(set.foreground);
    }
    if (thin)
        drawThinBars(c, barSeries, piled, gap, barW);
    for (int k = 1; k <= n && !thin; ++k) {
        const double x0 = c.left + (k - 1) * c.spacing;
        double up = c.zeroY, down = c.zeroY;
        for (int i = 1; i <= barSeries; ++i) {
            const Currency v = c.value(k, i);
            if (hasMarker && v == marker)
                continue;
            const double x = piled ? x0 + gap : x0 + gap + (i - 1) * barW;
            const double h = (v - c.offset).toDouble() * c.scale;
            double base = c.zeroY;
            if (piled) {
                base = h < 0 ? down : up;
                (h < 0 ? down : up) += h;
            }
            DrawBar(s, x, base, barW, h, c.colour(i), outline, set.barGradient);
            if (set.is3D())
                faces(s, x, barW, base, base + h, set.depth, c.shadeTop.value(i - 1),
                      c.shadeSide.value(i - 1));
            if (set.valueLabels) {
                const double end = base + h;
                labels.print(x, h < 0 ? end : end + c.textH, v.format(c.decimals));
            }
        }
    }

    // Trailing series drawn as curves through the middles of the categories.
    if (set.trailing >= 1 && (set.kind == 1 || set.kind == 2)) {
        // Of 4 series with 2 trailing, the curves are 3 and 4; a single series is drawn as both
        // bar and curve.
        const int first = set.series == 1 ? 1 : set.series - set.trailing + 1;
        for (int i = first; i <= set.series; ++i)
            drawSeriesLineOf(c, i, 6, c.left + c.spacing / 2);
    }
}

} // namespace kv::graph
