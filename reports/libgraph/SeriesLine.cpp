/*
 * Draws one series as a line, a curve, dots or a mix of them, with an optional shadow underneath.
 * DrawSeriesLine turns the options into flags and runs one or two passes, which hand the same
 * Points view to joinPoints and dots with another colour and offset. A missing value breaks the
 * line and gets no dot. The caller's draw width is put back at the end, while dots leaves its own
 * fill colour and a transparent fill style behind.
 */
#include "reports/libgraph/ChartElements.h"
#include "reports/libgraph/ColumnPen.h"
#include "reports/libgraph/Primitives.h"

#include <QPointF>
#include <climits>
#include <cmath>
#include <vector>

namespace kv::graph {

namespace {

struct Pt {
    double x, y;
    bool missing;
};

// The points of one series, computed as they are read: nothing grows with the point count.
class Points {
public:
    // Keeps references only, so the geometry, the values and the predicate must outlive this
    // object.
    Points(const SeriesGeometry& g, const SeriesValues& v, const std::function<bool(Currency)>& missing)
        : m_g(g)
        , m_v(v)
        , m_missing(missing) {}
    qsizetype size() const { return m_v.count; }
    Pt operator[](qsizetype k) const {
        // Index 0 here is point 1 in the values. With zeroY 100, offset 10 and scale 2, a value of
        // 25 lies at y = 100 + 15 * 2 = 130. An empty predicate means that no value is missing.
        const Currency v = m_v.values->at(int(k) + 1, m_v.series);
        return {m_g.firstX + double(k) * m_g.spacing, m_g.zeroY + (v - m_g.offset).toDouble() * m_g.scale,
                m_missing && m_missing(v)};
    }

private:
    const SeriesGeometry& m_g;
    const SeriesValues& m_v;
    const std::function<bool(Currency)>& m_missing;
};

// Catmull-Rom between b and c, with a and d their outer neighbours.
QPointF curveAt(const Pt& a, const Pt& b, const Pt& c, const Pt& d, double t) {
    // t = 0 gives b and t = 1 gives c, so the curve runs through the data points themselves.
    const double t2 = t * t, t3 = t2 * t;
    auto f = [&](double p0, double p1, double p2, double p3) {
        return 0.5 * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                      (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
    };
    return {f(a.x, b.x, c.x, d.x), f(a.y, b.y, c.y, d.y)};
}

void joinPoints(PictureSurface& s, const Points& pts, bool curved, WinColour colour, double dx, double dy) {
    ColumnPen pen(s, colour);
    const double pixels =
        pts.size() > 1 ? std::abs(pts[1].x - pts[0].x) * s.twipsPerUnitX() / TwipsPerPixel : 0;
    // About one piece per 4 pixels of point spacing: 20 pixels give 5 pieces, 100 are capped at
    // 12, and below 8 the curve becomes a straight line.
    const int pieces = curved ? qBound(1, int(pixels / 4), 12) : 1;
    // Both start as missing, so the first point is added without a curve leading to it.
    Pt before2{0, 0, true}, before{0, 0, true};
    for (qsizetype i = 0; i < pts.size(); ++i) {
        const Pt p = pts[i];
        if (p.missing) {
            pen.breakLine();
        } else {
            if (pieces > 1 && !before.missing) {
                // At the end of a run the absent outer neighbour is replaced by the end point
                // itself.
                const Pt a = before2.missing ? before : before2;
                const Pt next = i + 1 < pts.size() ? pts[i + 1] : p;
                const Pt d = next.missing ? p : next;
                // Inner points only: the start was added in the round before and the end is added
                // below.
                for (int k = 1; k < pieces; ++k) {
                    const QPointF q = curveAt(a, before, p, d, double(k) / pieces);
                    pen.add(q.x() + dx, q.y() + dy);
                }
            }
            pen.add(p.x + dx, p.y + dy);
        }
        // Missing points move along too; that is how the next point knows it starts a new run.
        before2 = before;
        before = p;
    }
    pen.finish();
}

void dots(PictureSurface& s, const Points& pts, double radius, WinColour colour, double dx, double dy) {
    s.setFillColor(colour);
    s.setFillStyle(PictureSurface::FillSolid);
    // One dot a pixel: the points that fall on a pixel already dotted in their column add nothing.
    std::vector<int> rows;
    // Flags by pixel row for the current column. rows lists the flags that are set, so a new
    // column clears just those and not the whole vector.
    std::vector<char> done;
    int column = INT_MIN;
    for (qsizetype k = 0; k < pts.size(); ++k) {
        const Pt p = pts[k];
        if (p.missing)
            continue;
        const int c = pixelColumn(s, p.x + dx);
        if (c != column) {
            for (int r : rows)
                done[std::size_t(r)] = 0;
            rows.clear();
            column = c;
        }
        const int row = pixelRow(s, p.y + dy);
        // Rows outside this range are drawn without the duplicate check, which bounds the size of
        // done.
        if (row >= 0 && row < 1 << 20) {
            if (std::size_t(row) >= done.size())
                done.resize(std::size_t(row) + 1, 0);
            if (done[std::size_t(row)])
                continue;
            done[std::size_t(row)] = 1;
            rows.push_back(row);
        }
        s.circle(At{p.x + dx, p.y + dy}, radius, colour);
    }
    s.setFillStyle(PictureSurface::FillTransparent);
}

} // namespace

void DrawSeriesLine(PictureSurface& s, const SeriesLineOptions& o, const SeriesGeometry& g,
                    const SeriesValues& values, const std::function<bool(Currency)>& missing,
                    WinColour colour) {
    if (!values.values)
        return;
    // A width of 11 or more stands for a shadow plus the width less 10: 13 draws a 3 wide line
    // with a shadow. Kind 7 takes the reduced width but no shadow.
    const bool twoPasses = o.width >= 11 && o.kind != 7;
    const int width = o.width >= 11 ? o.width - 10 : o.width;
    const double radius = o.small ? 20 : 30;
    const bool withDots = (o.kind == 5 || o.points == 1) && o.markers == 0;
    const bool joined = o.kind != 5;
    const bool curved = o.kind == 6 || o.kind == 8;
    const Points pts(g, values, missing);

    const int savedWidth = s.drawWidth();
    // The shadow is pass 0, so the real line is painted over it.
    for (int pass = twoPasses ? 0 : 1; pass < 2; ++pass) {
        const bool shadow = pass == 0;
        const WinColour c = shadow ? ShadeColor(-90, colour) : colour;
        // The shadow falls to the lower right.
        const double dx = shadow ? 30 : 0, dy = shadow ? -30 : 0;
        s.setDrawWidth(width);
        if (joined) {
            joinPoints(s, pts, curved, c, dx, dy);
            // Kind 8 shows the curve and the straight joins together.
            if (o.kind == 8)
                joinPoints(s, pts, false, c, dx, dy);
        }
        if (withDots)
            dots(s, pts, radius, c, dx, dy);
    }
    s.setDrawWidth(savedWidth);
}

} // namespace kv::graph
