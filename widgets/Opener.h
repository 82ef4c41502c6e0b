#pragma once

// The two ways the console opens something outside itself.

#include <QString>

class QWidget;

namespace kv {

enum class WebSite { Maker, Documentation };

// Opens the site setting followed by `path` ("/start_kestrova.php"). An empty setting, or one
// that is not an http or https address, opens nothing and returns false.
bool OpenWebPage(QWidget* owner, WebSite site, const QString& path);

// Opens a file inside the application folder (a help page, an export) with its default program.
// Anything outside the folder is refused.
bool OpenLocalFile(const QString& path);

} // namespace kv
