#include "reports/libgraph/ChartElements.h"

#include "reports/libgraph/ColumnPen.h"
#include "reports/libgraph/Primitives.h"

#include <QPointF>
#include <vector>
#include <climits>
#include <cmath>

namespace kv::graph {

namespace {

struct Pt {
    double x, y;
    bool missing;
};

// Catmull-Rom between b and c, with a and d their outer neighbours.
QPointF curveAt(const Pt& a, const Pt& b, const Pt& c, const Pt& d, double t) {
    const double t2 = t * t, t3 = t2 * t;
    auto f = [&](double p0, double p1, double p2, double p3) {
        return 0.5 * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
    };
    return {f(a.x, b.x, c.x, d.x), f(a.y, b.y, c.y, d.y)};
}

void joinPoints(PictureSurface& s, const QList<Pt>& pts, bool curved, WinColour colour, double dx, double dy) {
    ColumnPen pen(s, colour);
    const double pixels = pts.size() > 1 ? std::abs(pts[1].x - pts[0].x) * s.twipsPerUnitX() / TwipsPerPixel : 0;
    const int pieces = curved ? qBound(1, int(pixels / 4), 12) : 1;
    for (qsizetype i = 0; i < pts.size(); ++i) {
        const Pt& p = pts[i];
        if (p.missing) {
            pen.breakLine();
            continue;
        }
        if (pieces > 1 && i > 0 && !pts[i - 1].missing) {
            const Pt& b = pts[i - 1];
            const Pt& a = (i >= 2 && !pts[i - 2].missing) ? pts[i - 2] : b;
            const Pt& d = (i + 1 < pts.size() && !pts[i + 1].missing) ? pts[i + 1] : p;
            for (int k = 1; k < pieces; ++k) {
                const QPointF q = curveAt(a, b, p, d, double(k) / pieces);
                pen.add(q.x() + dx, q.y() + dy);
            }
        }
        pen.add(p.x + dx, p.y + dy);
    }
    pen.finish();
}

void dots(PictureSurface& s, const QList<Pt>& pts, double radius, WinColour colour, double dx, double dy) {
    s.setFillColor(colour);
    s.setFillStyle(PictureSurface::FillSolid);
    // One dot a pixel: the points that fall on a pixel already dotted in their column add nothing.
    std::vector<int> rows;
    std::vector<char> done;
    int column = INT_MIN;
    for (const Pt& p : pts) {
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
                    const QList<Currency>& values, const std::function<bool(Currency)>& missing, WinColour colour) {
    const bool twoPasses = o.width >= 11 && o.kind != 7;
    const int width = o.width >= 11 ? o.width - 10 : o.width;
    const double radius = o.small ? 20 : 30;
    const bool withDots = (o.kind == 5 || o.points == 1) && o.markers == 0;
    const bool joined = o.kind != 5;
    const bool curved = o.kind == 6 || o.kind == 8;

    QList<Pt> pts;
    pts.reserve(values.size());
    for (qsizetype k = 0; k < values.size(); ++k) {
        const Currency v = values[k];
        const bool gone = missing && missing(v);
        pts.append({g.firstX + double(k) * g.spacing, g.zeroY + (v - g.offset).toDouble() * g.scale, gone});
    }

    const int savedWidth = s.drawWidth();
    for (int pass = twoPasses ? 0 : 1; pass < 2; ++pass) {
        const bool shadow = pass == 0;
        const WinColour c = shadow ? ShadeColor(-90, colour) : colour;
        // The shadow falls to the lower right.
        const double dx = shadow ? 30 : 0, dy = shadow ? -30 : 0;
        s.setDrawWidth(width);
        if (joined) {
            joinPoints(s, pts, curved, c, dx, dy);
            if (o.kind == 8)
                joinPoints(s, pts, false, c, dx, dy);
        }
        if (withDots)
            dots(s, pts, radius, c, dx, dy);
    }
    s.setDrawWidth(savedWidth);
}

} // namespace kv::graph
