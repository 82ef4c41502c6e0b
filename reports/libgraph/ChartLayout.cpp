/*
 * Works out where the plot stands on the surface and draws the title, axes, reference lines and
 * category labels around it. Here y grows upward from the bottom edge, while c.top adds up the
 * height claimed from the top edge. The phases pass their results through ChartContext, so their
 * order matters: the range gives the label widths, these and the legend give the plot rectangle,
 * the rectangle gives the scale, and the scale places the lines. On a two-axis chart pass 0
 * measures the labels and draws the shared parts, and pass 1 adds the second series' scale and the
 * right axis.
 */
#include "reports/libgraph/ChartContext.h"
#include "reports/libgraph/ChartElements.h"
#include "reports/libgraph/ChartRange.h"
#include "reports/libgraph/NiceScale.h"
#include "reports/libgraph/Primitives.h"

#include <cmath>
#include <vector>

namespace kv::graph {

namespace {

void axisFont(ChartContext& c) {
    int style = c.set.axisStyle;
    SetFontStyle(c.s, c.set.axisSize, style);
}

void printAt(PictureSurface& s, double x, double y, const QString& text) {
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.print(text);
}

} // namespace

void drawTitle(ChartContext& c) {
    PictureSurface& s = c.s;
    const bool small = c.set.small;
    const QString& title = c.set.title;
    if (title.isEmpty()) {
        // An untitled chart still keeps a gap at the top edge.
        c.top = small ? 100 : 200;
        return;
    }
    c.top = small ? 50 : 100;
    int style = c.set.titleStyle;
    SetFontStyle(s, c.set.titleSize, style);
    const qsizetype bar = title.indexOf(QLatin1Char('|'));
    // The title splits at its first bar, so "A|B|C" prints as "A" above "B|C".
    const QStringList lines = bar < 0 ? QStringList{title} : QStringList{title.left(bar), title.mid(bar + 1)};
    double lineH = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const double w = TextWidthEx(s, style, lines[i]);
        lineH = s.textHeight(lines[i]);
        printAt(s, (c.W - w) / 2, c.H - c.set.edgeMargin - i * lineH, lines[i]);
    }
    // Two lines of height 240 on a normal chart give 100 + 480 = 580, and the legend and plot
    // start below that.
    c.top += lines.size() * lineH;
}

void measureLabels(ChartContext& c, Currency minimum, Currency maximum);

// Chains the three steps of ChartRange and copies their results into the context. The fitted flag
// and the decimals also go back into the settings, because drawFrame hands set.fitted to the value
// axis and the steps may have changed what the caller asked for.
void scanRange(ChartContext& c) {
    const ChartSettings& set = c.set;
    const SeriesScan scan = scanSeries(c.values, set, c.firstSeries, c.lastSeries);
    c.failed += scan.failed; // counted once: this is the only scan that counts
    c.stats = scan.stats;

    const ChartBounds bounds = chartBounds(scan.minimum, scan.maximum, set);
    c.signClass = bounds.signClass;
    c.set.fitted = bounds.fitted;

    const ChartRange range = roundedRange(bounds, set.decimals);
    c.offset = range.offset;
    c.roundedLower = range.roundedLower;
    c.roundedUpper = range.roundedUpper;
    c.range = range.range;
    c.axisLower = range.axisLower;
    c.axisUpper = range.axisUpper;
    c.axisFormat = range.axisFormat;
    c.decimals = range.decimals;
    c.set.decimals = c.decimals;
    c.labelFormat = formatWithDecimals(c.decimals);

    // Measuring adds reserves to c.top, so a second run would claim the same height twice. Pass 1
    // keeps the widths and heights found in pass 0.
    if (c.pass == 0)
        measureLabels(c, bounds.minimum, bounds.maximum);
}

// Step 4, on the surface: the widths of the value and category labels in the axis font, and the
// height above the plot they need.
void measureLabels(ChartContext& c, Currency minimum, Currency maximum) {
    const ChartSettings& set = c.set;
    const int n = set.points;
    axisFont(c);
    PictureSurface& s = c.s;
    const int style = c.set.axisStyle;
    // The axis ends are stored shifted on a fitted axis. Adding the offset back measures the text
    // that is really printed.
    c.widestValue = qMax(TextWidthEx(s, style, (c.axisLower + c.offset).format(c.decimals)),
                         TextWidthEx(s, style, (c.axisUpper + c.offset).format(c.decimals)));
    c.widestCategory = 0;
    // The widest label is one of the longest: those are measured, at most a few hundred of them.
    const int given = int(qMin<qsizetype>(n, c.labels.size()));
    qsizetype longest = 0;
    for (int k = 0; k < given; ++k)
        longest = qMax(longest, c.labels.at(k).size());
    int measured = 0;
    for (int k = 0; k < given && measured < 256; ++k) {
        const QString& label = c.labels.at(k);
        // A label one character shorter than the longest can still be the wider one in a
        // proportional font, so it is measured too.
        if (label.size() + 1 >= longest) {
            c.widestCategory = qMax<double>(c.widestCategory, TextWidthEx(s, style, label));
            ++measured;
        }
    }
    // When every label must be shown, the margin counts twice to keep neighbours in a row further
    // apart.
    c.widestCategory += set.edgeMargin * (set.everyLabel ? 2 : 1);
    c.lastCategory = TextWidthEx(s, style, c.labels.value(n - 1));
    c.widestValueLabel = 0;
    if (set.isLineKind() && set.valueLabels) {
        c.widestValueLabel = qMax(TextWidthEx(s, style, minimum.format(c.decimals)),
                                  TextWidthEx(s, style, maximum.format(c.decimals)));
    }
    c.textH = s.textHeight(QStringLiteral("XX"));

    // Kept before the reserves below are added, because drawFrame prints the value caption at this
    // height, right under the title.
    c.topBeforeCaption = c.top;
    if (!set.valueCaption.isEmpty())
        c.top += c.textH + 100;
    if (set.is3D())
        c.top += set.depth;
    if (set.isLineKind() && set.valueLabels)
        c.top += c.textH;
    // Markers need their own gap only without value labels, as the text height reserved for those
    // already leaves room above the highest point.
    if (set.isLineKind() && set.markers && !set.valueLabels)
        c.top += set.innerGap;
}

// Needs the final c.top from measureLabels, since the legend starts there, and must run before
// placePlot, which subtracts the returned width.
void placeLegend(ChartContext& c) {
    LegendRecord l;
    l.series = c.set.series;
    l.mode = c.set.legendMode;
    l.scheme = c.set.colourScheme;
    l.fontSize = c.set.legendSize;
    l.fontStyle = c.set.legendStyle;
    l.lineWidth = c.set.lineWidth;
    l.markers = c.set.markers;
    l.kind = c.set.kind;
    l.trailing = c.set.trailing;
    l.small = c.set.small;
    l.width = c.W;
    l.height = c.H;
    l.edgeMargin = c.set.edgeMargin;
    l.top = c.top;
    c.legendWidth = DrawLegend(c.s, l, c.names, c.colours, c.shadeSide, c.markerKinds, c.set.foreground);
}

// Takes the reserves on all four sides off the surface and gives the plot what remains, at least
// 200 each way. The row count needs plotW and the bottom needs the row count, so width, rows and
// height are settled in that order.
void placePlot(ChartContext& c) {
    const ChartSettings& set = c.set;
    const int n = set.points;
    c.left = c.leftReserve + c.widestValue + c.tickReserve + set.edgeMargin;
    const double fixed = c.legendWidth + c.legendReserve + c.left;
    double rightReserve = 0;
    if (set.isBarKind()) {
        // The room for the last label depends on the category width, which is not known yet, so it
        // is estimated without any right reserve. With 6000 left for 12 points the guess is 500,
        // and a last label 700 wide reserves 700 - 250 = 450.
        const double guess = qMax(200.0, c.W - fixed) / n;
        rightReserve = qMax(0.0, c.lastCategory - guess / 2);
    } else if (set.valueLabels) {
        rightReserve = c.widestValueLabel;
    }
    // The right axis has labels of its own, so the reserve grows to hold a value label and four
    // margins if it is smaller than that.
    if (set.bothSides || set.twoAxes)
        rightReserve = qMax(rightReserve, 4 * set.edgeMargin + c.widestValue);
    c.plotW = qMax(200.0, c.W - (rightReserve + fixed));

    // Bars fill n slots, and the 3D kinds first give up the depth that their last bar needs. The
    // other kinds put points 1 and n on the plot's edges, which makes n - 1 gaps; qMax avoids a
    // division by zero for a single point.
    if (set.kind == 1 || set.kind == 3)
        c.spacing = c.plotW / n;
    else if (set.kind == 2 || set.kind == 4)
        c.spacing = (c.plotW - set.depth) / n;
    else
        c.spacing = c.plotW / qMax(1, n - 1);

    // The least r for which r rows of labels leave each label more than its width.
    const double widest = qMax(1.0, c.widestCategory);
    // With labels 900 wide, 12 points and a plot of 6000, 10800 / 6000 = 1.8 gives 2 rows; each
    // label then has 1000 to itself.
    const double r = std::floor(widest * n / c.plotW) + 1;
    // Bounded while still a double, because a huge ratio would not fit an int.
    const int rows = int(qBound(1.0, r, 1.0e6));
    if (set.everyLabel) {
        c.labelStep = 1;
        c.labelRows = rows;
    } else {
        // Instead of more than two rows, categories are skipped. If 4 rows were needed, every
        // third label is printed in 2 rows, so neighbours in one row stand 6 categories apart,
        // which is more than the 4 required.
        c.labelStep = qMax(1, rows - 1);
        c.labelRows = qMin(rows, 2);
    }

    double base = 150;
    if (set.markers)
        base += set.innerGap;
    if (set.twoAxes)
        base += set.edgeMargin;
    // Thick lines and points reach below the axis: width 20 adds 150, width 15 adds 75.
    if ((set.kind == 5 || set.kind == 6 || set.kind == 8) && set.lineWidth >= 15)
        base += (set.lineWidth - 10) * 15;
    if (!set.categoryCaption.isEmpty())
        base += c.textH + set.edgeMargin;
    c.bottom = c.labelRows * c.textH + base;
    c.plotH = qMax(200.0, c.H - (c.bottom + c.top));
}

// Runs after placePlot, as it needs plotH and bottom. A range of zero gives scale 0, which puts
// every value on the zero line instead of dividing by zero.
void applyScale(ChartContext& c) {
    const double range = c.range.toDouble();
    c.scale = range > 0 ? c.plotH / range : 0;
    c.zeroY = c.bottom;
    // With negative values the zero line rises by the height of the negative part. For -20 to 60
    // on a plot 4000 high the scale is 50 and zero stands 1000 above the bottom.
    if (c.signClass != 1)
        c.zeroY += c.roundedLower.abs().toDouble() * c.scale;
}

// Draws back to front: bands, ticks, axes, captions, then reference lines. Pass 1 skips the bands,
// ticks and left axis that pass 0 has drawn, but repeats the zero line because its own scale may
// put zero elsewhere.
void drawFrame(ChartContext& c) {
    PictureSurface& s = c.s;
    const ChartSettings& set = c.set;
    const int n = set.points;
    const WinColour fore = set.foreground;
    const bool second = c.pass == 1;
    const bool bar = set.isBarKind();
    auto categoryX = [&](int k) { return c.left + (k - 1) * c.spacing; };

    if (!second) {
        // Shaded bands, one label step wide, the first in the background colour.
        if (set.shadedBands) {
            const WinColour other =
                set.background == 0 ? ShadeColor(40, set.background) : ShadeColor(-15, set.background);
            const double bandW = c.labelStep * c.spacing;
            // Bands narrower than one pixel would merge into a solid area, so none are drawn.
            if (bandW * s.twipsPerUnitX() >= TwipsPerPixel) {
                int band = 0;
                for (int k = 1; k <= n; k += c.labelStep, ++band) {
                    if (band % 2 == 0)
                        continue;
                    // The last band may cover fewer categories than a full step and is cut at the
                    // plot's edge.
                    const double x1 = categoryX(k), x2 = qMin(c.plotRight(), x1 + bandW);
                    s.line(At{x1, c.bottom}, At{x2, c.plotTop()}, other, LineShape::FilledBox);
                }
            }
        }
        // Ticks or grid lines at the labelled categories.
        const double tickTop = set.categoryGrid ? c.plotTop() : c.bottom + 100;
        for (int k = 1; k <= n; k += c.labelStep) {
            // On a line chart the last point stands on the plot's right edge, where the right axis
            // is drawn below.
            if (!bar && set.bothSides && k == n)
                continue;
            const double x = categoryX(k);
            s.line(At{x, c.bottom}, At{x, tickTop}, fore);
        }
        // The category axis, and the zero line when the chart crosses zero.
        s.line(At{c.left, c.bottom}, At{c.plotRight(), c.bottom}, fore);
    }
    if (c.signClass != 1)
        s.line(At{c.left, c.zeroY}, At{c.plotRight(), c.zeroY}, fore);

    // Value axes.
    const WinColour leftColour = set.twoAxes ? c.colour(1) : fore;
    const WinColour rightColour = set.twoAxes ? c.colour(2) : fore;
    ValueAxisRecord a;
    a.plotLeft = c.left;
    a.bottom = c.bottom;
    a.plotWidth = c.plotW;
    a.plotHeight = c.plotH;
    a.tickReserve = c.tickReserve;
    a.gridSwitch = set.valueAxisSwitch;
    a.style = set.axisStyle;
    a.fitted = set.fitted;
    a.signClass = c.signClass;
    a.divisions = 10;
    a.edgeMargin = set.edgeMargin;
    axisFont(c);
    // The labels show true values, so the offset goes back on both ends. Their positions do not
    // move, as DrawValueAxis places a label by its distance from the lower end.
    const Currency labelLower = c.axisLower + c.offset, labelUpper = c.axisUpper + c.offset;
    if (!second) {
        s.line(At{c.left, c.bottom}, At{c.left, c.plotTop() + 10}, leftColour);
        a.side = 1;
        DrawValueAxis(s, a, labelLower, labelUpper, c.scale, c.zeroY, set.axisExtra, c.labelFormat,
                      leftColour);
    }
    if (set.bothSides || second) {
        s.line(At{c.plotRight(), c.bottom}, At{c.plotRight(), c.plotTop() + 10}, rightColour);
        a.side = 2;
        DrawValueAxis(s, a, labelLower, labelUpper, c.scale, c.zeroY, set.axisExtra, c.labelFormat,
                      rightColour);
    }

    // The value-axis caption: before a "|" over the left axis, after it over the right one.
    if (!set.valueCaption.isEmpty()) {
        const qsizetype bar = set.valueCaption.indexOf(QLatin1Char('|'));
        const QString before = bar < 0 ? set.valueCaption : set.valueCaption.left(bar);
        const QString after = bar < 0 ? QString() : set.valueCaption.mid(bar + 1);
        const double y = c.H - c.topBeforeCaption;
        s.setForeColor(second ? rightColour : leftColour);
        if (!second)
            printAt(s, c.leftReserve, y, before);
        const bool rightAxis = set.bothSides || set.twoAxes;
        // On a two-axis chart the right caption waits for pass 1, so it is printed once and in the
        // second series' colour.
        if (rightAxis && !after.isEmpty() && (second || !set.twoAxes))
            printAt(s, c.plotRight() - TextWidthEx(s, set.axisStyle, after), y, after);
        s.setForeColor(fore);
    }

    // Reference lines: average dotted, maximum and minimum solid.
    if (set.referenceLines) {
        // A series with no value taken has no average or extremes and gets no lines. Setting 1
        // draws the average, 2 the extremes and 3 both.
        for (int i = c.firstSeries; i <= c.lastSeries; ++i) {
            const SeriesStats& st = c.stats.value(i - 1);
            if (!st.any)
                continue;
            auto across = [&](double y, int style) {
                s.setDrawStyle(style);
                s.line(At{c.left, y}, At{c.plotRight(), y}, c.colour(i));
            };
            if (set.referenceLines == 1 || set.referenceLines == 3)
                across(c.yOf(Currency::fromDouble(st.average)), PictureSurface::StyleDot);
            if (set.referenceLines >= 2) {
                across(c.yOf(st.maximum), PictureSurface::StyleSolid);
                across(c.yOf(st.minimum), PictureSurface::StyleSolid);
            }
            // The surface keeps its draw style, so it is set back to solid for whatever is drawn
            // next.
            s.setDrawStyle(PictureSurface::StyleSolid);
        }
    }
}

// Relies on labelStep and labelRows from placePlot, which reserved the height below the plot for
// these rows.
void drawCategoryLabels(ChartContext& c) {
    PictureSurface& s = c.s;
    const ChartSettings& set = c.set;
    axisFont(c);
    s.setForeColor(set.foreground);
    double rowTop = c.bottom - set.edgeMargin;
    if (set.markers)
        rowTop -= set.innerGap;
    if (set.bothSides || set.twoAxes)
        rowTop -= set.edgeMargin;
    int index = 0;
    for (int k = 1; k <= set.points; k += c.labelStep, ++index) {
        // Each label starts at its category's position, held at the plot's right edge at most. The
        // row follows the count of printed labels, not the category number: with a step of 3 and
        // two rows, categories 1 and 7 share the upper row and 4 and 10 the lower. A point without
        // a label prints an empty string.
        const double x = qMin(c.left + (k - 1) * c.spacing, c.plotRight());
        printAt(s, x, rowTop - (index % c.labelRows) * c.textH, c.labels.value(k - 1));
    }
    if (!set.categoryCaption.isEmpty()) {
        const double w = TextWidthEx(s, set.axisStyle, set.categoryCaption);
        printAt(s, c.left + (c.plotW - w) / 2, 2 * set.edgeMargin + c.textH, set.categoryCaption);
    }
}

} // namespace kv::graph
