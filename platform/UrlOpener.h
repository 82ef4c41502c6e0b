#pragma once

// The shell's "Open" of a page or a file. Tests install a recorder; the console never starts a
// browser in a test.

#include <QUrl>

namespace kv::platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl& url) = 0;
};

// nullptr restores the desktop opener. Not owned.
void setUrlOpener(UrlOpener* opener);
UrlOpener& urlOpener();

} // namespace kv::platform
