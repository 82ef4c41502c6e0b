/*
 * Draws a vertical axis from the lower bound upwards. The first loop draws ticks and grid lines
 * and collects the labels, the second drops labels that stand too close, and the third prints the
 * rest.
 */
#include "reports/libgraph/ChartElements.h"
#include "reports/libgraph/NiceScale.h"
#include "reports/libgraph/Primitives.h"

namespace kv::graph {

void DrawValueAxis(PictureSurface& s, const ValueAxisRecord& a, Currency lower, Currency upper, double scale,
                   double /*zeroY*/, float /*extra*/, const QString& format, WinColour foreground) {
    if (upper < lower)
        std::swap(lower, upper);
    const Currency range = upper - lower;
    // At least 1, since the range is divided by it.
    const qint64 divisions = qMax(1, a.divisions);
    const Currency tenth = Currency::fromUnits(range.units() / divisions);
    // A zero range, or one too small to divide, would give a step of 0 and the loop would not
    // advance; it then steps by 1.
    const Currency step = tenth.isZero() ? Currency::fromInt(1) : NiceScale(3, tenth).out.abs();
    const int decimals = formatDecimals(format);
    const double textH = s.textHeight(QStringLiteral("XX"));
    const bool right = a.side == 2;
    const double axisX = right ? a.plotLeft + a.plotWidth : a.plotLeft;
    const double tick = 30; // shorter than the tick reserve, so a gap stays before each label
    s.setForeColor(foreground);
    // Labels never run past the plot top by more than a rounding.
    const double topY = a.bottom + a.plotHeight + 1;
    struct Label {
        double y;
        QString text;
    };
    QList<Label> labels;
    int guard = 0;
    for (Currency v = lower; v <= upper && guard < 1000; v += step, ++guard) {
        const double y = a.bottom + (v - lower).toDouble() * scale;
        if (y > topY)
            break;
        // No grid line at the lower bound itself.
        if (a.gridSwitch == 1 && v > lower)
            s.line(At{a.plotLeft, y}, At{a.plotLeft + a.plotWidth, y}, foreground);
        s.line(At{right ? axisX : axisX - tick, y}, At{right ? axisX + tick : axisX, y}, foreground);
        labels.append({y, v.format(decimals)});
    }
    // On a short axis labels that would touch are left out; both ends stay.
    const auto apart = [textH](const Label& one, const Label& other) {
        return qAbs(one.y - other.y) > textH;
    };
    QList<Label> shown;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const Label& label = labels.at(i);
        // The last label pushes out earlier ones that are too close, but never the first. With a
        // text height of 10 and labels at 0, 8, 16 and 24, the loop keeps 0 and 16, then 24
        // replaces 16.
        if (i > 0 && i == labels.size() - 1)
            while (shown.size() > 1 && !apart(label, shown.last()))
                shown.removeLast();
        if (shown.isEmpty() || apart(label, shown.last()))
            shown.append(label);
    }
    for (const Label& label : shown) {
        const double w = TextWidthEx(s, a.style, label.text);
        // On the left the text width is subtracted too, so labels of different length end at the
        // same x.
        s.setCurrentX(right ? axisX + a.tickReserve : axisX - a.tickReserve - w);
        // Printing starts at the top of the text and y grows upwards, so half a height more
        // centres the label on its tick.
        s.setCurrentY(label.y + textH / 2);
        s.print(label.text);
    }
}

} // namespace kv::graph
