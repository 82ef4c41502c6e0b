#pragma once

// The picture a chart is drawn on: twips, a user scale, a current point, colours and fonts kept as
// properties, and the few drawing operations the charts need. Implementations only draw; the
// coordinate bookkeeping lives here so every surface agrees on it.

#include <QString>
#include <QtGlobal>

namespace kv::graph {

// Both surfaces map one pixel to 15 twips (96 dots an inch).
inline constexpr double TwipsPerPixel = 15.0;

// A colour as the engine stores it: red in the low byte (0x00BBGGRR).
using WinColour = quint32;

inline constexpr WinColour rgb(int r, int g, int b) {
    return WinColour(r & 0xFF) | (WinColour(g & 0xFF) << 8) | (WinColour(b & 0xFF) << 16);
}

// The system colour of button faces, the colour a surface is reset to.
inline constexpr WinColour ButtonFace = 0x8000000Fu;

enum class LineShape { Segment, Box, FilledBox };

// A corner of a line or box; `relative` is the toolkit's Step(): an offset from the current point.
struct At {
    double x = 0;
    double y = 0;
    bool relative = false;
};

inline At step(double dx, double dy) {
    return {dx, dy, true};
}

class PictureSurface {
public:
    enum FillStyle { FillSolid = 0, FillTransparent = 1 };
    enum DrawStyle { StyleSolid = 0, StyleDash = 1, StyleDot = 2 };

    virtual ~PictureSurface() = default;

    // Properties. BackColor erases the picture, as a picture box does.
    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    WinColour backColor() const { return m_backColor; }
    void setBackColor(WinColour colour);
    WinColour foreColor() const { return m_foreColor; }
    void setForeColor(WinColour colour) { m_foreColor = colour; }
    WinColour fillColor() const { return m_fillColor; }
    void setFillColor(WinColour colour) { m_fillColor = colour; }
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style) { m_fillStyle = style; }
    int drawMode() const { return m_drawMode; }
    void setDrawMode(int mode) { m_drawMode = mode; }
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels) { m_drawWidth = qMax(1, pixels); }
    int drawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style) { m_drawStyle = style; }

    QString fontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    double fontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    bool fontBold() const { return m_fontBold; }
    void setFontBold(bool on) { m_fontBold = on; }
    bool fontItalic() const { return m_fontItalic; }
    void setFontItalic(bool on) { m_fontItalic = on; }
    bool fontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool on) { m_fontUnderline = on; }

    double currentX() const { return m_currentX; }
    void setCurrentX(double x) { m_currentX = x; }
    double currentY() const { return m_currentY; }
    void setCurrentY(double y) { m_currentY = y; }

    // Outer size in twips.
    virtual double width() const = 0;
    virtual double height() const = 0;

    // Without corners: twips, origin top-left. With corners: (x1, y1) is the top-left and (x2, y2)
    // the bottom-right corner of the picture in user units.
    void scale();
    void scale(double x1, double y1, double x2, double y2);
    bool userScale() const { return m_userScale; }

    void cls();
    // A segment or box from `from` to `to` in `colour` (the fore colour when negative).
    void line(At from, At to, qint64 colour = -1, LineShape shape = LineShape::Segment);
    // From the current point.
    void line(At to, qint64 colour = -1, LineShape shape = LineShape::Segment);
    // A circle, ellipse or arc; angles in radians, a negative angle also draws its radius, so a
    // pair of negative angles closes a sector. `aspect` is height / width.
    void circle(At centre, double radius, qint64 colour = -1, double start = 0, double end = 0,
                double aspect = 1.0, bool arc = false);
    // Text at the current point (its top-left), then a new line.
    void print(const QString& text);
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    virtual void refresh() {}

    // Twips of one unit of the current scale (x and y magnitudes).
    double twipsPerUnitX() const { return m_unitX; }
    double twipsPerUnitY() const { return m_unitY; }
    // User coordinates to twips from the top-left corner.
    double toTwipsX(double x) const { return (x - m_originX) * m_signX * m_unitX; }
    double toTwipsY(double y) const { return (y - m_originY) * m_signY * m_unitY; }
    double fromTwipsX(double x) const { return x / (m_signX * m_unitX) + m_originX; }
    double fromTwipsY(double y) const { return y / (m_signY * m_unitY) + m_originY; }

protected:
    // Drawing in twips from the top-left corner, after the bookkeeping above.
    virtual void eraseTo(WinColour colour) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, WinColour colour, LineShape shape) = 0;
    // Sector angles in radians; `pieStart`/`pieEnd` say whether each radius is drawn.
    struct CircleArgs {
        double cx, cy, radius, aspect, start, end;
        bool whole, pieStart, pieEnd;
        WinColour colour;
    };
    virtual void drawCircle(const CircleArgs& args) = 0;
    virtual void drawText(double x, double y, const QString& text) = 0;
    // Text extents in twips for the current font.
    virtual double measureWidth(const QString& text) const = 0;
    virtual double measureHeight(const QString& text) const = 0;

    WinColour resolve(qint64 colour) const { return colour < 0 ? m_foreColor : WinColour(colour); }

private:
    bool m_autoRedraw = false;
    WinColour m_backColor = ButtonFace;
    WinColour m_foreColor = 0;
    WinColour m_fillColor = 0;
    int m_fillStyle = FillTransparent;
    int m_drawMode = 13;
    int m_drawWidth = 1;
    int m_drawStyle = StyleSolid;
    QString m_fontName;
    double m_fontSize = 8;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontUnderline = false;
    double m_currentX = 0;
    double m_currentY = 0;
    bool m_userScale = false;
    double m_originX = 0, m_originY = 0;
    double m_signX = 1, m_signY = 1;
    double m_unitX = 1, m_unitY = 1;
};

} // namespace kv::graph
