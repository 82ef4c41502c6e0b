#include "reports/libgraph/ChartContext.h"
#include "reports/libgraph/Primitives.h"

#include <cmath>

namespace kv::graph {

namespace {

constexpr double Pi = 3.1415;
constexpr double FullTurn = 6.283;
constexpr double RimStart = Pi + Pi / 25;
constexpr double RimEnd = FullTurn - Pi / 25;
constexpr double SameAngle = 0.001;

struct Sector {
    int point;
    double start, end;
    WinColour colour;
    Currency value;
};

QString sectorText(const ChartContext& c, const Sector& sec) {
    return c.labels.value(sec.point - 1) + QLatin1Char('=') + sec.value.format(c.set.decimals);
}

} // namespace

void drawSectors(ChartContext& c) {
    PictureSurface& s = c.s;
    const ChartSettings& set = c.set;
    const int n = set.points;

    // Series 1; a missing value is counted, a value of 0 or below has no sector.
    double sum = 0;
    for (int k = 1; k <= n; ++k) {
        const Currency v = c.value(k, 1);
        if (c.missing(v)) {
            ++c.failed;
            continue;
        }
        if (v > Currency())
            sum += v.toDouble();
    }
    int style = set.axisStyle;
    SetFontStyle(s, set.small ? 3 : set.axisSize, style);
    s.setForeColor(set.foreground);
    if (sum <= 0)
        return;

    // The sectors in point order, computed afresh on every pass: nothing grows with the point count.
    auto forEachSector = [&](auto&& fn) {
        double angle = 0;
        for (int k = 1; k <= n; ++k) {
            const Currency v = c.value(k, 1);
            if (c.missing(v) || !(v > Currency()))
                continue;
            const double span = v.toDouble() / sum * FullTurn;
            fn(Sector{k, angle, angle + span, c.palette[std::size_t((k - 1) % 24)], v});
            angle += span;
        }
    };
    int count = 0;
    double widest = 0;
    const int stride = qMax(1, n / 256);
    Sector only{};
    forEachSector([&](const Sector& sec) {
        if (sec.point % stride == 0)
            widest = qMax(widest, s.textWidth(sectorText(c, sec)));
        if (count++ == 0)
            only = sec;
    });

    // The disc fills the area under the title, leaving room for the texts on either side.
    const double textH = s.textHeight(QStringLiteral("XX"));
    const double areaTop = c.H - c.top, areaBottom = set.edgeMargin;
    const double areaH = areaTop - areaBottom;
    double radius = qMin((c.W - 2 * (widest + 200)) / 2, (areaH - 2 * textH) / 2 * 0.85);
    radius = qMax(radius, 200.0);
    const int rimSteps = (set.small || radius < 400) ? 5 : 15;
    const double rimDepth = qBound(40.0, radius * 0.12, 300.0);
    const double cx = c.W / 2;
    const double cy = areaBottom + areaH / 2 + rimDepth / 2;
    const double pixelAngle = TwipsPerPixel / (radius * s.twipsPerUnitX());

    // Pieces of the disc: a sector narrower than a pixel at the rim is one radius line, and of many
    // such lines only one each half rim pixel is drawn (enough to leave no gap between them).
    auto each = [&](auto&& wide, auto&& thin) {
        double lastThin = -1;
        forEachSector([&](const Sector& sec) {
            if (sec.end - sec.start >= pixelAngle) {
                wide(sec);
            } else if (lastThin < 0 || sec.start - lastThin >= pixelAngle / 2) {
                thin(sec);
                lastThin = sec.start;
            }
        });
    };

    // The rim: the lower half, step by step from the deepest, in the dark shade of each sector; a
    // piece one pixel wide is one stroke down the rim's whole depth.
    const double stepY = rimDepth / rimSteps;
    const int rimWidth = qMax(1, int(std::ceil(stepY * s.twipsPerUnitY() / TwipsPerPixel)) + 1);
    // Sector by sector, each from its deepest step up: sectors do not overlap, so this paints what
    // step by step would, in one pass.
    each(
        [&](const Sector& sec) {
            const double a = qMax(sec.start, RimStart), b = qMin(sec.end, RimEnd);
            if (b - a <= SameAngle)
                return;
            s.setDrawWidth(rimWidth);
            for (int j = rimSteps; j >= 1; --j)
                s.circle(At{cx, cy - j * stepY}, radius, ShadeColor(-40, sec.colour), a, b, 1.0, true);
        },
        [&](const Sector& sec) {
            if (sec.start < RimStart || sec.start > RimEnd)
                return;
            s.setDrawWidth(1);
            const double x = cx + radius * std::cos(sec.start), top = cy + radius * std::sin(sec.start);
            s.line(At{x, top}, At{x, top - rimDepth}, ShadeColor(-40, sec.colour));
        });
    s.setDrawWidth(1);

    // The face.
    if (count == 0)
        return;
    if (count == 1 || only.end - only.start >= FullTurn - SameAngle) {
        s.setFillStyle(PictureSurface::FillSolid);
        s.setFillColor(only.colour);
        s.circle(At{cx, cy}, radius, only.colour);
        s.setFillStyle(PictureSurface::FillTransparent);
    } else {
        s.setFillStyle(PictureSurface::FillSolid);
        each(
            [&](const Sector& sec) {
                s.setFillColor(sec.colour);
                // Negative angles draw the radii and close the sector; zero has no negative.
                s.circle(At{cx, cy}, radius, sec.colour, -qMax(sec.start, 1e-9), -sec.end);
            },
            [&](const Sector& sec) {
                s.line(At{cx, cy}, At{cx + radius * std::cos(sec.start), cy + radius * std::sin(sec.start)},
                       sec.colour);
            });
        s.setFillStyle(PictureSurface::FillTransparent);
    }

    // Texts outside the rim at the middle of their sector; one that would cover the one before is left out.
    bool any = false;
    double pl = 0, pr = 0, pt = 0, pb = 0;
    const double leastWidth = s.textWidth(QStringLiteral("=0"));
    forEachSector([&](const Sector& sec) {
        const double mid = (sec.start + sec.end) / 2;
        const double dx = std::cos(mid), dy = std::sin(mid);
        const double below = dy < 0 ? rimDepth : 0;
        const double rx = cx + (radius + 130) * dx, ry = cy + (radius + 130) * dy - below;
        const double top = ry + textH / 2, bottom = top - textH;
        const double knownEdge = dx >= 0 ? rx + 30 : rx - 30;
        // Covered even at the least width a text can have: no need to measure it.
        if (any && bottom < pt && top > pb &&
            (dx >= 0 ? knownEdge < pr && knownEdge + leastWidth > pl
                     : knownEdge > pl && knownEdge - leastWidth < pr))
            return;
        const QString text = sectorText(c, sec);
        const double w = s.textWidth(text);
        const double left = dx >= 0 ? knownEdge : knownEdge - w;
        const double right = left + w;
        if (any && left < pr && right > pl && bottom < pt && top > pb)
            return;
        any = true;
        pl = left;
        pr = right;
        pt = top;
        pb = bottom;
        s.line(At{cx + radius * dx, cy + radius * dy - below}, At{rx, ry}, set.foreground);
        s.setCurrentX(left);
        s.setCurrentY(top);
        s.print(text);
    });
}

} // namespace kv::graph
