/*
 * Lays out the legend box against the right edge and paints one row per series, a swatch followed
 * by the name. The text is measured first because the box width follows from the widest name. Rows
 * are then placed downward from the top edge on a scale whose y grows upward, and the box width is
 * returned.
 */
#include "reports/libgraph/ChartElements.h"
#include "reports/libgraph/Primitives.h"

namespace kv::graph {

double DrawLegend(PictureSurface& s, const LegendRecord& l, const QStringList& names,
                  const QList<WinColour>& colours, const QList<WinColour>& shades,
                  const QList<int>& markerKinds, WinColour foreground) {
    Q_UNUSED(shades);
    // Every mode puts the legend at the right.
    int style = l.fontStyle;
    // The record is const and SetFontStyle writes the clamped style back, so it gets a copy. The
    // font has to be set before any text is measured.
    SetFontStyle(s, l.fontSize, style);
    const double margin = l.small ? 40 : 80;
    const double swatch = l.small ? 100 : 200;
    const double rowH = s.textHeight(QStringLiteral("XX")) + (l.small ? 20 : 40);
    double widest = 0;
    for (int i = 0; i < l.series; ++i)
        widest = qMax<double>(widest, TextWidthEx(s, style, names.value(i)));
    const double width = margin + swatch + margin + widest + margin;
    const double right = l.width - l.edgeMargin;
    const double left = right - width;
    const double top = l.height - l.top;
    const double bottom = top - (2 * margin + l.series * rowH);
    s.line(At{left, top}, At{right, bottom}, foreground, LineShape::Box);
    // With 4 series and 1 trailing, rows 0 to 2 get boxes and row 3 a line. For kinds up to 4 the
    // first row stays a box even if every series counts as trailing.
    const int barSeries = l.kind <= 4 ? qMax(1, l.series - l.trailing) : 0;
    for (int i = 0; i < l.series; ++i) {
        const double rowTop = top - margin - i * rowH;
        const double midY = rowTop - rowH / 2;
        const double x = left + margin;
        const WinColour c = colours.value(i);
        const bool lineSeries = l.kind >= 5 || i >= barSeries;
        if (lineSeries && l.markers)
            DrawMarker(s, l.small, x + swatch / 2, midY, markerKinds.value(i), c, foreground);
        else if (lineSeries) {
            // A width of 13 is drawn as 3, 25 ends up as 10, and 0 becomes 1.
            s.setDrawWidth(qBound(1, l.lineWidth > 10 ? l.lineWidth - 10 : l.lineWidth, 10));
            s.line(At{x, midY}, At{x + swatch, midY}, c);
            s.setDrawWidth(1);
        } else {
            s.line(At{x, midY + swatch / 4}, At{x + swatch, midY - swatch / 4}, c, LineShape::FilledBox);
            s.line(At{x, midY + swatch / 4}, At{x + swatch, midY - swatch / 4}, foreground, LineShape::Box);
        }
        s.setForeColor(foreground);
        // print moves the current point, so both coordinates are set again for each row.
        s.setCurrentX(x + swatch + margin);
        s.setCurrentY(rowTop - (rowH - s.textHeight(QStringLiteral("XX"))) / 2);
        s.print(names.value(i));
    }
    return width;
}

} // namespace kv::graph
