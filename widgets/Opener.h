#pragma once

// The two ways the console opens something outside itself.

#include <QString>

class QWidget;

namespace kv {

enum class WebSite { Maker, Documentation };

// Whether a page that cannot be opened is told to the operator: the start page of every start
// keeps quiet, pages the operator asked for do not.
enum class WebNotice { Tell, Quiet };

// Opens the site setting followed by `path` ("/start_kestrova.php"). An empty setting, one that is
// not an http or https address, or a page the desktop fails to open opens nothing, returns false
// and, unless quiet, says so in a message over `owner`.
bool OpenWebPage(QWidget* owner, WebSite site, const QString& path, WebNotice notice = WebNotice::Tell);

// Opens a file inside the application folder (a help page, an export) with its default program.
// Anything outside the folder is refused.
bool OpenLocalFile(const QString& path);

// Opens a page of the printing system of `host` (port 631): "/admin", or "/printers/" and a queue,
// which is percent-encoded; any other path, or a host no address can hold, is refused (false,
// nothing opened).
bool OpenPrintingPage(const QString& path, const QString& host = QStringLiteral("localhost"));

} // namespace kv
