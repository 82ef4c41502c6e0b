#pragma once

// One call draws a whole chart from a request of 37 slots and returns how many values were equal to
// the missing-value marker (slot 37). Labels and names are 0-based here: labels[0] is point 1,
// seriesNames[0] and colours[0] are series 1. Nothing is kept between calls; nothing throws.

#include "reports/libgraph/ChartValues.h"
#include "reports/libgraph/GraphParam.h"
#include "reports/libgraph/PictureSurface.h"

#include <QList>
#include <QStringList>

namespace kv::graph {

int DrawGraph(PictureSurface& surface, const GraphParam& param, const ChartValues& values,
              const QStringList& labels, const QStringList& seriesNames, const QList<WinColour>& colours);

} // namespace kv::graph
