#pragma once

// Prints a drawn chart on the default printer, A4, with an optional title in upper case above it.
// Every clamp is written back; returns whether the chart was printed (a failure shows its box).

#include "reports/libgraph/ImageSurface.h"

#include <array>

namespace kv::graph {

// margins: top, bottom, left, right in centimetres.
bool PrintGraph(ImageSurface& surface, const QString& title, int& orient, int& quality, int& frame,
                std::array<float, 4>& margins, int& copies);

// The chart rectangle in centimetres on a page; a title block reaching below the top margin pushes
// the chart under it.
struct PrintLayout {
    double pageWidth = 21, pageHeight = 29.7;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
PrintLayout printLayout(int orient, const std::array<float, 4>& margins, double titleBottom);

} // namespace kv::graph
