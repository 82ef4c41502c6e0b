#pragma once

// Joins points with segments, but never more than one segment a pixel column: the points that fall
// into one column become one vertical stroke over their span (with the point it was entered from).

#include "reports/libgraph/PictureSurface.h"

namespace kv::graph {

class ColumnPen final {
public:
    ColumnPen(PictureSurface& surface, WinColour colour)
        : m_surface(surface)
        , m_colour(colour) {}
    void add(double x, double y);
    // The next point starts a new line.
    void breakLine();
    void finish() { breakLine(); }

private:
    void flush();

    PictureSurface& m_surface;
    WinColour m_colour;
    bool m_active = false;
    int m_column = 0;
    int m_count = 0;
    bool m_hasEntry = false;
    double m_entryX = 0, m_entryY = 0;
    double m_x = 0;
    double m_lo = 0, m_hi = 0;
    double m_lastX = 0, m_lastY = 0;
};

} // namespace kv::graph
