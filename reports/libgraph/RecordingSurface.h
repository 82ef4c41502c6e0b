#pragma once

// A picture surface that keeps every primitive instead of pixels, so tests check what was drawn.
// Coordinates are recorded in the user scale of the moment; text is measured with a fixed metric
// (12 twips a character a point, 24 twips of height a point) so layouts are the same everywhere.

#include "reports/libgraph/PictureSurface.h"

#include <QList>

namespace kv::graph {

class RecordingSurface final : public PictureSurface {
public:
    RecordingSurface(double widthTwips, double heightTwips)
        : m_width(widthTwips)
        , m_height(heightTwips) {}

    enum class Kind { Cls, Segment, Box, FilledBox, Circle, Sector, Arc, Text };

    struct Drawn {
        Kind kind = Kind::Cls;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // user units; a circle's centre in x1, y1
        WinColour colour = 0;                  // line, text or erase colour
        WinColour fillColour = 0;
        bool filled = false; // solid fill style at the time (boxes and circles)
        int width = 1;
        int style = 0;
        double radius = 0, aspect = 1, start = 0, end = 0;
        QString text;
        QString fontName;
        double fontSize = 0;
        bool bold = false, italic = false, underline = false;
    };

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    void refresh() override { ++m_refreshes; }

    const QList<Drawn>& drawn() const { return m_drawn; }
    QList<Drawn> drawn(Kind kind) const;
    QList<Drawn> texts() const { return drawn(Kind::Text); }
    int refreshes() const { return m_refreshes; }
    void clearRecord() { m_drawn.clear(); }

protected:
    void eraseTo(WinColour colour) override;
    void drawLine(double x1, double y1, double x2, double y2, WinColour colour, LineShape shape) override;
    void drawCircle(const CircleArgs& args) override;
    void drawText(double x, double y, const QString& text) override;
    double measureWidth(const QString& text) const override;
    double measureHeight(const QString& text) const override;

private:
    Drawn base(Kind kind) const;

    double m_width;
    double m_height;
    int m_refreshes = 0;
    QList<Drawn> m_drawn;
};

} // namespace kv::graph
