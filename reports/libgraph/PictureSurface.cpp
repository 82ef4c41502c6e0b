/*
 * Keeps the scale and the current point for every surface and hands the virtual drawing functions
 * plain twips from the top-left corner. Callers work in user units; each operation resolves
 * relative points, moves the current point, converts, and then draws. Changing the scale leaves
 * the current point's numbers as they are, so they take on the new units.
 */
#include "reports/libgraph/PictureSurface.h"

#include <QtMath>

namespace kv::graph {

void PictureSurface::setBackColor(WinColour colour) {
    m_backColor = colour;
    cls();
}

void PictureSurface::scale() {
    m_userScale = false;
    m_originX = m_originY = 0;
    m_signX = m_signY = 1;
    m_unitX = m_unitY = 1;
}

void PictureSurface::scale(double x1, double y1, double x2, double y2) {
    const double w = width(), h = height();
    // An empty range or a surface without size would give a zero or infinite unit, so the former
    // scale stays in force.
    if (x1 == x2 || y1 == y2 || w <= 0 || h <= 0)
        return;
    m_userScale = true;
    m_originX = x1;
    m_originY = y1;
    m_signX = x2 > x1 ? 1 : -1;
    // With y from 100 at the top to 0 at the bottom on a height of 3000 twips, the sign is -1 and
    // the unit 30, so y = 75 lies 750 twips down.
    m_signY = y2 > y1 ? 1 : -1;
    m_unitX = w / qAbs(x2 - x1);
    m_unitY = h / qAbs(y2 - y1);
}

void PictureSurface::cls() {
    eraseTo(m_backColor);
    // The current point becomes (0, 0) in user units, which need not be the top-left corner under
    // a user scale.
    m_currentX = 0;
    m_currentY = 0;
}

// A relative `to` counts from the resolved start, not from the old current point. The 64-bit
// colour leaves room for -1 beside colours with the high bit set, such as ButtonFace.
void PictureSurface::line(At from, At to, qint64 colour, LineShape shape) {
    const double x1 = from.relative ? m_currentX + from.x : from.x;
    const double y1 = from.relative ? m_currentY + from.y : from.y;
    const double x2 = to.relative ? x1 + to.x : to.x;
    const double y2 = to.relative ? y1 + to.y : to.y;
    m_currentX = x2;
    m_currentY = y2;
    drawLine(toTwipsX(x1), toTwipsY(y1), toTwipsX(x2), toTwipsY(y2), resolve(colour), shape);
}

void PictureSurface::line(At to, qint64 colour, LineShape shape) {
    line(At{m_currentX, m_currentY}, to, colour, shape);
}

void PictureSurface::circle(At centre, double radius, qint64 colour, double start, double end, double aspect,
                            bool arc) {
    const double x = centre.relative ? m_currentX + centre.x : centre.x;
    const double y = centre.relative ? m_currentY + centre.y : centre.y;
    m_currentX = x;
    m_currentY = y;
    CircleArgs a;
    a.cx = toTwipsX(x);
    a.cy = toTwipsY(y);
    // The radius is measured in x units, even where the y unit differs.
    a.radius = qAbs(radius) * m_unitX;
    a.aspect = aspect > 0 ? aspect : 1.0;
    a.whole = !arc && start == 0 && end == 0;
    // The sign of an angle asks for its radius, so an angle of zero cannot request one.
    a.pieStart = start < 0;
    a.pieEnd = end < 0;
    a.start = qAbs(start);
    a.end = qAbs(end);
    a.colour = resolve(colour);
    drawCircle(a);
}

void PictureSurface::print(const QString& text) {
    drawText(toTwipsX(m_currentX), toTwipsY(m_currentY), text);
    // The sign moves the point down the picture in either direction of y: where y grows upward,
    // the current y gets smaller.
    m_currentY += m_signY * measureHeight(text) / m_unitY;
    m_currentX = m_userScale ? m_originX : 0;
}

double PictureSurface::textWidth(const QString& text) const {
    return measureWidth(text) / m_unitX;
}

double PictureSurface::textHeight(const QString& text) const {
    return measureHeight(text) / m_unitY;
}

} // namespace kv::graph
