#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QtGlobal>

namespace kv::platform {

namespace {

class DesktopOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        // The test runner sets KV_NO_MODAL: no browser or viewer is ever started from a test.
        if (qEnvironmentVariableIsSet("KV_NO_MODAL"))
            return false;
        return QDesktopServices::openUrl(url);
    }
};

UrlOpener* g_opener = nullptr;

} // namespace

void setUrlOpener(UrlOpener* opener) { g_opener = opener; }

UrlOpener& urlOpener() {
    static DesktopOpener desktop;
    return g_opener ? *g_opener : desktop;
}

} // namespace kv::platform
