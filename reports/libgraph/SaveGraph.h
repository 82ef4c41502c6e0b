#pragma once

// Saves a drawn chart as a Windows bitmap of the surface's pixel size. The path is trimmed and the
// trimmed text written back; ok is 1 once the file is written and the file system shows it.

#include "reports/libgraph/ImageSurface.h"

namespace kv::graph {

// How long SaveGraph waits for the file system to show a written file.
inline constexpr int SaveWaitMilliseconds = 3000;

void SaveGraph(ImageSurface& surface, QString& fileName, int& ok);

} // namespace kv::graph
