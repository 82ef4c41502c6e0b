#include "widgets/Opener.h"

#include "common/AppFolder.h"
#include "common/Settings.h"
#include "platform/UrlOpener.h"

#include <QFileInfo>
#include <QUrl>

namespace kv {

bool OpenWebPage(QWidget* /*owner*/, WebSite site, const QString& path) {
    QString base = (site == WebSite::Maker ? Settings::makerSite() : Settings::documentationSite()).trimmed();
    // the paths carry their own leading slash
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return false;
    const QUrl url(base + path, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return false;
    return platform::urlOpener().open(url);
}

bool OpenLocalFile(const QString& path) {
    if (!AppFolder::isInside(path, AppFolder::root()) || !QFileInfo(path).isFile())
        return false;
    return platform::urlOpener().open(QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath()));
}

} // namespace kv
