/*
 * Prints a label only when its rectangle is clear of the last printed one; a skipped label is not
 * remembered, so it cannot hold back the next.
 */
#include "reports/libgraph/ValueLabels.h"

namespace kv::graph {

void ValueLabels::print(double x, double y, const QString& text) {
    const double w = m_s.textWidth(text), h = m_s.textHeight(text);
    const double left = x, right = x + w, top = y, bottom = y - h;
    if (m_any && left < m_right && right > m_left && bottom < m_top && top > m_bottom)
        return;
    m_any = true;
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
    m_s.setCurrentX(x);
    m_s.setCurrentY(y);
    m_s.print(text);
}

} // namespace kv::graph
