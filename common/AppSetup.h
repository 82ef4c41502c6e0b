#pragma once

#include <QStringList>

namespace kv {

// Creates what is missing in the application folder: its folders, the style sheets and every known
// database with its tables. Nothing existing is overwritten. Returns one message per failure, each
// naming the path.
QStringList PrepareApplicationFolder();

} // namespace kv
