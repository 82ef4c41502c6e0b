/*
 * Turns the text slots of a chart call into typed settings that the drawing phases can use without
 * further checks on ranges. Slots are first read and clamped one by one; then small charts, paper
 * schemes and the chart kind override them in that order, as later rules depend on values settled
 * earlier.
 */
#include "reports/libgraph/ChartSettings.h"

#include <climits>
#include <cmath>

namespace kv::graph {

namespace {

constexpr int Unbounded = INT_MAX;
constexpr double NormalDepth[] = {80, 140, 200, 260, 320};
constexpr double SmallDepth[] = {40, 60, 80, 90, 100};

} // namespace

// Halves round to the even neighbour, so "2.5" reads as 2 before it is clamped to lo and hi.
int readInteger(const QString& text, int lo, int hi) {
    const double v = roundHalfEven(numericPrefix(text));
    // Wider than 16 bits is fine: sizes and counts are 32-bit here, then clamped like any value.
    const double wide = qBound(double(INT_MIN), v, double(INT_MAX));
    return qBound(lo, int(wide), hi);
}

// Accepts "&H" hexadecimal, with or without a closing "&", or a decimal number; empty or
// unreadable text gives the fallback.
WinColour readColour(const QString& text, WinColour fallback) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return fallback;
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        QString digits = t.mid(2);
        if (digits.endsWith(QLatin1Char('&')))
            digits.chop(1);
        const quint64 u = digits.toULongLong(&ok, 16);
        ok = ok && u <= 0xFFFFFFFFull;
        v = qint64(qint32(quint32(u))); // &H literals are 32-bit signed
    } else {
        const double d = t.toDouble(&ok);
        ok = ok && std::isfinite(d) && d >= double(INT_MIN) - 0.5 && d <= double(INT_MAX) + 0.5;
        if (ok)
            v = qint64(roundHalfEven(d));
        // Checked again because rounding can step over the limit: 2147483647.5 passes the first
        // test but rounds to 2147483648.
        ok = ok && v >= INT_MIN && v <= INT_MAX;
    }
    if (!ok)
        return fallback;
    // A negative number stands for its magnitude, so "&HFFFFFFFF" reads as -1 and gives colour 1.
    // The 64-bit v lets even INT_MIN be negated.
    return WinColour(v < 0 ? -v : v);
}

// Halves widths up to 10, and above that only the part beyond 10: 5 gives 2, 15 gives 12 and 20
// gives 15. Width 1 would round to 0 and is held at 1.
int smallLineWidth(int width) {
    const int w = width < 11 ? int(roundHalfEven(width * 0.5)) : int(roundHalfEven((width - 10) * 0.5 + 10));
    return qMax(1, w);
}

ChartSettings readSettings(const GraphParam& p) {
    ChartSettings s;
    auto num = [&](int slot, int lo, int hi) { return readInteger(p.slot(slot), lo, hi); };
    s.series = num(1, 1, Unbounded);
    s.points = num(2, 1, Unbounded);
    s.legendMode = num(3, 0, 2);
    s.title = p.slot(4).trimmed();
    s.categoryCaption = p.slot(5);
    s.valueCaption = p.slot(6);
    s.colourScheme = num(7, 0, 3);
    s.fontName = p.slot(8);
    s.valueAxisSwitch = num(9, 0, 1);
    s.categoryGrid = num(10, 0, 1);
    s.titleSize = num(11, 5, Unbounded);
    s.axisSize = num(12, 5, Unbounded);
    s.legendSize = num(13, 5, Unbounded);
    s.titleStyle = num(14, 0, 7);
    s.axisStyle = num(15, 0, 7);
    s.legendStyle = num(16, 0, 7);
    s.lineWidth = num(17, 1, 20);
    s.depthStep = num(18, 1, 5);
    s.backgroundMode = num(19, 0, 8);
    s.barGradient = num(20, 0, 2);
    s.shadedBands = num(21, 0, 1);
    s.referenceLines = num(22, 0, 3);
    s.markers = num(23, 0, 1);
    s.bothSides = num(24, 0, 1);
    s.kind = num(25, 1, 9);
    s.trailing = num(26, 0, Unbounded);
    s.background = readColour(p.slot(27), rgb(255, 255, 255));
    s.foreground = readColour(p.slot(28), 0);
    s.everyLabel = num(29, 0, 1);
    s.valueLabels = num(30, 0, 1);
    s.decimals = num(31, 0, 5);
    s.fitted = num(32, 0, 1);
    s.small = num(33, 0, 1);
    s.lowerBound = Currency::fromText(p.slot(34));
    s.upperBound = Currency::fromText(p.slot(35));
    s.axisExtra = float(numericPrefix(p.slot(36)));
    // An empty slot leaves the marker unset, so no value counts as a failure; "0" would make every
    // zero one.
    if (!p.slot(37).isEmpty())
        s.marker = Currency::fromText(p.slot(37));

    // Small charts replace the fonts and sizes from the slots. The line width is halved from the
    // clamped value, so it must be read first.
    if (s.small) {
        s.fontName = QStringLiteral("Small Fonts");
        s.titleSize = 7;
        s.axisSize = s.kind == 9 ? 3 : 5;
        s.legendSize = 5;
        s.edgeMargin = s.innerGap = 20;
        s.lineWidth = smallLineWidth(s.lineWidth);
    }
    // depthStep is clamped to 1..5, which keeps the index inside both tables: step 3 gives 200, or
    // 80 on a small chart.
    s.depth = (s.small ? SmallDepth : NormalDepth)[s.depthStep - 1];

    // Schemes 1 to 3 are for paper: white, black and no gradient whatever the slots say.
    if (s.colourScheme >= 1) {
        s.backgroundMode = 0;
        s.background = rgb(255, 255, 255);
        s.foreground = 0;
    }

    switch (s.kind) {
    case 1:
    case 2:
        if (s.trailing == 0) {
            s.markers = 0;
        } else if (s.series == 1) {
            s.trailing = 1;
            s.markers = 0;
        } else {
            // At least one series stays outside the trailing ones: with 4 series, 6 becomes 3.
            s.trailing = qMin(s.trailing, s.series - 1);
        }
        break;
    case 3:
    case 4:
        s.trailing = s.series == 1 ? qMin(s.trailing, 1) : 0;
        s.markers = s.fitted = s.referenceLines = 0;
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        // Two axes need two series, so the request is dropped for one. This must come before the
        // test for trailing == 1 below.
        if (s.series == 1 && s.trailing == 1)
            s.trailing = 0;
        if (s.series > 1 && (s.colourScheme == 1 || s.colourScheme == 3))
            s.markers = 1;
        if (s.trailing == 1) {
            s.twoAxes = true;
            s.valueAxisSwitch = 0;
            s.series = qMin(s.series, 2);
            // The right side belongs to the second series' axis, so the first axis is not repeated
            // there.
            s.bothSides = 0;
        }
        break;
    default:
        break;
    }
    return s;
}

} // namespace kv::graph
