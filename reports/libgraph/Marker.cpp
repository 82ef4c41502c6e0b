/*
 * Paints the small symbols that mark data points and legend rows. A marker kind is first reduced
 * to one of eight shapes, and each shape is built from one of three helpers: a box, a disc, or a
 * stack of horizontal strokes closed by an outline. Each helper fills first and outlines last, and
 * only normal-sized markers get the outline. Sizes are in the units of the surface's current
 * scale.
 */
#include "reports/libgraph/ChartElements.h"

#include <QPointF>
#include <cmath>

namespace kv::graph {

namespace {

void filledBoxFromCentre(PictureSurface& s, double x, double y, double w, double h, WinColour fill,
                         WinColour outline, bool withOutline) {
    // From the centre to a corner, then the box relative to that corner.
    s.setCurrentX(x);
    s.setCurrentY(y);
    // A 120 by 120 box runs from (x - 60, y - 60) to (x + 60, y + 60). The call leaves the current
    // point on the second corner, so the outline below starts from absolute coordinates.
    s.line(step(-w / 2, -h / 2), step(w, h), fill, LineShape::FilledBox);
    if (withOutline)
        s.line(At{x - w / 2, y - h / 2}, step(w, h), outline, LineShape::Box);
}

void disc(PictureSurface& s, double x, double y, double r, double aspect, WinColour fill, WinColour outline,
          bool withOutline) {
    s.setFillColor(fill);
    s.setFillStyle(PictureSurface::FillSolid);
    s.circle(At{x, y}, r, fill, 0, 0, aspect);
    // The fill goes back to transparent before the outline, so the second circle does not fill
    // again and later circles on this surface start hollow.
    s.setFillStyle(PictureSurface::FillTransparent);
    if (withOutline)
        s.circle(At{x, y}, r, outline, 0, 0, aspect);
}

// Horizontal strokes 10 twips apart whose half-length follows `halfAt` over the height, then the outline.
template <typename HalfWidth>
void stroked(PictureSurface& s, double x, double y, double height, HalfWidth halfAt, WinColour fill,
             WinColour outline, bool withOutline, const QList<QPointF>& outlinePoints) {
    // The height must be above zero, since the callers' width functions divide by it. A height of
    // 85 puts the last stroke at 80, and the outline closes the remaining tip.
    for (double dy = 0; dy <= height; dy += 10) {
        const double half = halfAt(dy);
        const double yy = y - height / 2 + dy;
        s.line(At{x - half, yy}, At{x + half, yy}, fill);
    }
    if (!withOutline)
        return;
    for (qsizetype i = 0; i < outlinePoints.size(); ++i) {
        // The modulo joins the last point back to the first and so closes the polygon.
        const QPointF a = outlinePoints[i], b = outlinePoints[(i + 1) % outlinePoints.size()];
        s.line(At{x + a.x(), y + a.y()}, At{x + b.x(), y + b.y()}, outline);
    }
}

} // namespace

// Kinds 1 to 32 run through the eight shapes four times: 9 gives 1, 16 gives 8, 17 gives 1 again.
// Kinds of zero or less give 0, which draws nothing, and 33 and above give the disc.
int markerShape(int kind) {
    if (kind <= 0)
        return 0;
    if (kind >= 33)
        return 1;
    return (kind - 1) % 8 + 1;
}

void DrawMarker(PictureSurface& s, int small, double x, double y, int kind, WinColour fill,
                WinColour outline) {
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.setDrawWidth(1);
    // Any nonzero value of small selects the reduced size without an outline.
    const bool normal = small == 0;
    switch (markerShape(kind)) {
    case 1:
        disc(s, x, y, normal ? 60 : 30, 1.0, fill, outline, normal);
        break;
    case 2: {
        const double side = normal ? 120 : 60;
        filledBoxFromCentre(s, x, y, side, side, fill, outline, normal);
        break;
    }
    case 3: { // triangle pointing up
        const double w = normal ? 110 : 50, h = normal ? 70 : 30;
        // The wide base is at the smaller y, so the tip points up only where y grows upward. With
        // w 110 and h 70 the half-length falls from 55 at the base to 27.5 halfway and 0 at the
        // tip.
        stroked(s, x, y, h, [&](double dy) { return w / 2 * (1 - dy / h); }, fill, outline, normal,
                {{-w / 2, -h / 2}, {w / 2, -h / 2}, {0, h / 2}});
        break;
    }
    case 4: { // diamond
        const double w = normal ? 160 : 80, h = normal ? 85 : 40;
        // The half-length peaks at mid-height: the small diamond, 80 by 40, gets half-lengths of
        // 0, 20, 40, 20 and 0.
        stroked(s, x, y, h, [&](double dy) { return w / 2 * (1 - std::abs(dy - h / 2) / (h / 2)); }, fill,
                outline, normal, {{-w / 2, 0}, {0, -h / 2}, {w / 2, 0}, {0, h / 2}});
        break;
    }
    case 5:
        // The same disc flattened to an ellipse by an aspect of 0.6.
        disc(s, x, y, normal ? 80 : 40, 0.6, fill, outline, normal);
        break;
    case 6:
        filledBoxFromCentre(s, x, y, normal ? 150 : 70, normal ? 80 : 30, fill, outline, normal);
        break;
    case 7: { // triangle pointing down
        const double w = normal ? 110 : 50, h = normal ? 60 : 30;
        stroked(s, x, y, h, [&](double dy) { return w / 2 * (dy / h); }, fill, outline, normal,
                {{0, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}});
        break;
    }
    case 8:
        filledBoxFromCentre(s, x, y, normal ? 80 : 30, normal ? 150 : 70, fill, outline, normal);
        break;
    default:
        break;
    }
}

} // namespace kv::graph
