/*
 * Turns each drawing call into one Drawn record, appended in call order. base() first copies the
 * fill and pen state of the moment, then the override adds geometry and colour. Coordinates arrive
 * in twips and are converted with the scale in force, so a later change of scale or pen leaves
 * earlier records as they were.
 */
#include "reports/libgraph/RecordingSurface.h"

namespace kv::graph {

QList<RecordingSurface::Drawn> RecordingSurface::drawn(Kind kind) const {
    QList<Drawn> list;
    for (const Drawn& d : m_drawn)
        if (d.kind == kind)
            list << d;
    return list;
}

RecordingSurface::Drawn RecordingSurface::base(Kind kind) const {
    Drawn d;
    d.kind = kind;
    d.fillColour = fillColor();
    d.filled = fillStyle() == FillSolid;
    d.width = drawWidth();
    d.style = drawStyle();
    return d;
}

void RecordingSurface::eraseTo(WinColour colour) {
    Drawn d = base(Kind::Cls);
    d.colour = colour;
    m_drawn << d;
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2, WinColour colour,
                                LineShape shape) {
    Drawn d = base(shape == LineShape::Segment ? Kind::Segment
                   : shape == LineShape::Box   ? Kind::Box
                                               : Kind::FilledBox);
    d.x1 = fromTwipsX(x1);
    d.y1 = fromTwipsY(y1);
    d.x2 = fromTwipsX(x2);
    d.y2 = fromTwipsY(y2);
    d.colour = colour;
    m_drawn << d;
}

void RecordingSurface::drawCircle(const CircleArgs& a) {
    // A circle that is not whole is a sector only when both of its ends are pie ends; with just
    // one it is recorded as an arc.
    Drawn d = base(a.whole ? Kind::Circle : (a.pieStart && a.pieEnd) ? Kind::Sector : Kind::Arc);
    d.x1 = fromTwipsX(a.cx);
    d.y1 = fromTwipsY(a.cy);
    // Converted by the horizontal scale alone, so on unequal axes the radius is in x units.
    d.radius = a.radius / twipsPerUnitX();
    d.aspect = a.aspect;
    d.start = a.start;
    d.end = a.end;
    d.colour = a.colour;
    m_drawn << d;
}

void RecordingSurface::drawText(double x, double y, const QString& text) {
    Drawn d = base(Kind::Text);
    d.x1 = fromTwipsX(x);
    d.y1 = fromTwipsY(y);
    d.colour = foreColor();
    d.text = text;
    d.fontName = fontName();
    d.fontSize = fontSize();
    d.bold = fontBold();
    d.italic = fontItalic();
    d.underline = fontUnderline();
    m_drawn << d;
}

// Ten characters at 8 points measure 960 twips.
double RecordingSurface::measureWidth(const QString& text) const {
    return text.size() * fontSize() * 12.0;
}

double RecordingSurface::measureHeight(const QString&) const {
    return fontSize() * 24.0;
}

} // namespace kv::graph
