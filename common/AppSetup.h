#pragma once

#include <QStringList>
#include <functional>

namespace kv {

// Creates what is missing in the application folder: its folders, the style sheets and every known
// database with its tables. Nothing existing is overwritten. Returns one message per failure, each
// naming the path. `meanwhile`, when given, runs on the calling thread while the databases are
// prepared on threads of their own.
QStringList PrepareApplicationFolder(const std::function<void()>& meanwhile = {});

} // namespace kv
