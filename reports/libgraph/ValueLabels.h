#pragma once

// Value labels printed beside their points or bars; a label that would cover the one printed before
// it is left out, so dense charts stay readable and cheap.

#include "reports/libgraph/PictureSurface.h"

namespace kv::graph {

class ValueLabels final {
public:
    explicit ValueLabels(PictureSurface& surface)
        : m_s(surface) {}
    // Text with its left end at x and its top at y.
    void print(double x, double y, const QString& text);

private:
    PictureSurface& m_s;
    bool m_any = false;
    double m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
};

} // namespace kv::graph
