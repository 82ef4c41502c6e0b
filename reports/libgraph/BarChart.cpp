#include "reports/libgraph/ChartContext.h"
#include "reports/libgraph/ChartElements.h"
#include "reports/libgraph/Primitives.h"
#include "reports/libgraph/ValueLabels.h"

#include <cmath>

namespace kv::graph {

namespace {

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
class ThinBars final {
public:
    ThinBars(PictureSurface& s, WinColour colour, WinColour top, double depth)
        : m_s(s), m_colour(colour), m_top(top), m_depth(depth) {}
    void add(double x, double from, double to) {
        const int col = pixelColumn(m_s, x);
        if (m_active && col != m_column)
            flush();
        if (!m_active) {
            m_active = true;
            m_column = col;
            m_x = x;
            m_lo = qMin(from, to);
            m_hi = qMax(from, to);
            return;
        }
        m_lo = qMin(m_lo, qMin(from, to));
        m_hi = qMax(m_hi, qMax(from, to));
    }
    void flush() {
        if (!m_active)
            return;
        m_s.line(At{m_x, m_lo}, At{m_x, m_hi}, m_colour);
        if (m_depth > 0)
            m_s.line(At{m_x, m_hi}, At{m_x + m_depth, m_hi + m_depth}, m_top);
        m_active = false;
    }

private:
    PictureSurface& m_s;
    WinColour m_colour, m_top;
    double m_depth;
    bool m_active = false;
    int m_column = 0;
    double m_x = 0, m_lo = 0, m_hi = 0;
};

// The top and side faces of a 3D bar, in outline steps of 20 twips.
void faces(PictureSurface& s, double x, double width, double y1, double y2, double depth, WinColour top,
           WinColour side) {
    const double upper = qMax(y1, y2), lower = qMin(y1, y2);
    const int steps = int(std::nearbyint(depth / 20));
    // Steps thinner than a pixel are not drawn one by one.
    const double stepPixels = 20 * s.twipsPerUnitX() / TwipsPerPixel;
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
    const int barSeries = qMax(1, set.series - set.trailing);
    const bool piled = set.isPiled();
    const double share = piled ? c.spacing : c.spacing / barSeries;
    const double gap = gapFor(share, piled);
    double barW = piled ? c.spacing - 2 * gap : (c.spacing - 2 * gap) / barSeries;
    if (barW >= 1)
        barW = std::nearbyint(barW); // halves to even
    const bool thin = barW * s.twipsPerUnitX() < TwipsPerPixel;
    const WinColour outline = set.foreground;

    QList<ThinBars> thinBars;
    if (thin)
        for (int i = 1; i <= barSeries; ++i)
            thinBars.append(ThinBars(s, c.colour(i), c.shadeTop.value(i - 1), set.is3D() ? set.depth : 0));

    ValueLabels labels(s);
    if (set.valueLabels) {
        int style = set.axisStyle;
        SetFontStyle(s, set.axisSize, style);
        s.setForeColor(set.foreground);
    }
    for (int k = 1; k <= n; ++k) {
        const double x0 = c.left + (k - 1) * c.spacing;
        double up = c.zeroY, down = c.zeroY;
        for (int i = 1; i <= barSeries; ++i) {
            const Currency v = c.value(k, i);
            if (c.missing(v))
                continue;
            const double x = piled ? x0 + gap : x0 + gap + (i - 1) * barW;
            const double h = (v - c.offset).toDouble() * c.scale;
            double base = c.zeroY;
            if (piled) {
                base = h < 0 ? down : up;
                (h < 0 ? down : up) += h;
            }
            if (thin) {
                thinBars[i - 1].add(x, base, base + h);
                continue;
            }
            DrawBar(s, x, base, barW, h, c.colour(i), outline, set.barGradient);
            if (set.is3D())
                faces(s, x, barW, base, base + h, set.depth, c.shadeTop.value(i - 1), c.shadeSide.value(i - 1));
            if (set.valueLabels) {
                const double end = base + h;
                labels.print(x, h < 0 ? end : end + c.textH, v.format(c.decimals));
            }
        }
    }
    for (ThinBars& t : thinBars)
        t.flush();

    // Trailing series drawn as curves through the middles of the categories.
    if (set.trailing >= 1 && (set.kind == 1 || set.kind == 2)) {
        const int first = set.series == 1 ? 1 : set.series - set.trailing + 1;
        for (int i = first; i <= set.series; ++i) {
            QList<Currency> vs;
            vs.reserve(n);
            for (int k = 1; k <= n; ++k)
                vs.append(c.value(k, i));
            SeriesLineOptions o;
            o.points = n;
            o.width = set.lineWidth;
            o.markers = set.markers;
            o.kind = 6;
            o.fitted = set.fitted;
            o.small = set.small;
            o.signClass = c.signClass;
            SeriesGeometry g;
            g.plotLeft = c.left;
            g.zeroY = c.zeroY;
            g.spacing = c.spacing;
            g.scale = c.scale;
            g.offset = c.offset;
            g.firstX = c.left + c.spacing / 2;
            DrawSeriesLine(s, o, g, vs, [&](Currency v) { return c.missing(v); }, c.colour(i));
        }
    }
}

} // namespace kv::graph
