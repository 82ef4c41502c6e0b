/*
 * Thins a dense line: points are gathered while they share a pixel column, and flush draws the
 * finished column when the next one starts or the line ends.
 */
#include "reports/libgraph/ColumnPen.h"

#include "reports/libgraph/Primitives.h"

namespace kv::graph {

void ColumnPen::add(double x, double y) {
    const int column = pixelColumn(m_surface, x);
    if (m_active && column == m_column) {
        m_lo = qMin(m_lo, y);
        m_hi = qMax(m_hi, y);
        m_lastX = x;
        m_lastY = y;
        ++m_count;
        return;
    }
    const bool entered = m_active;
    const double fromX = m_lastX, fromY = m_lastY;
    if (m_active)
        flush();
    m_active = true;
    m_column = column;
    m_count = 1;
    m_hasEntry = entered;
    m_entryX = fromX;
    m_entryY = fromY;
    m_x = x;
    m_lo = m_hi = y;
    // The previous point's height joins the span, so a vertical stroke still meets the column
    // before it.
    if (entered) {
        m_lo = qMin(m_lo, fromY);
        m_hi = qMax(m_hi, fromY);
    }
    m_lastX = x;
    m_lastY = y;
}

void ColumnPen::breakLine() {
    if (m_active)
        flush();
    m_active = false;
}

void ColumnPen::flush() {
    if (m_count == 1) {
        // A first point standing alone leaves no mark.
        if (m_hasEntry)
            m_surface.line(At{m_entryX, m_entryY}, At{m_lastX, m_lastY}, m_colour);
        return;
    }
    m_surface.line(At{m_x, m_lo}, At{m_x, m_hi}, m_colour);
}

} // namespace kv::graph
