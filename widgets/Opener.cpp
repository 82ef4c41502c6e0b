/*
 * Hands web pages, local files and printing pages to platform::urlOpener() once their address or
 * path has passed the checks here. The three functions share no state, and each returns false when
 * a check or the opener refuses. Only OpenWebPage can show the operator the reason; for the others
 * the caller has just the result.
 */
#include "widgets/Opener.h"

#include "common/AppFolder.h"
#include "common/Settings.h"
#include "platform/Ui.h"
#include "platform/UrlOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kv {

bool OpenWebPage(QWidget* owner, WebSite site, const QString& path, WebNotice notice) {
    // Returns false itself, so each refusal below is a single return, with or without a message
    // box.
    auto fail = [owner, notice](const QString& text) {
        if (notice == WebNotice::Tell)
            ui::MsgBox(owner, text, QMessageBox::Ok, QMessageBox::Information);
        return false;
    };
    const bool maker = site == WebSite::Maker;
    QString base = (maker ? Settings::makerSite() : Settings::documentationSite()).trimmed();
    // the paths carry their own leading slash
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // the settings file by its full path, so the operator knows which one to edit
    const QString settings = QDir::toNativeSeparators(AppFolder::path(Known::Settings));
    if (base.isEmpty())
        return fail(
            QStringLiteral("No web site is set: add MakerSite (or DocumentationSite) to [Web] in %1").arg(settings));
    // Strict parsing makes a base with a stray space invalid instead of quietly correcting it.
    const QUrl url(base + path, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return fail(
            QStringLiteral("%1 in [Web] of %2 is not an http or https address: %3")
                .arg(maker ? QStringLiteral("MakerSite") : QStringLiteral("DocumentationSite"), settings, base));
    if (!platform::urlOpener().open(url))
        return fail(QStringLiteral("The page %1 could not be opened.").arg(url.toString()));
    return true;
}

bool OpenLocalFile(const QString& path) {
    // A folder or a missing file stops here; canonicalFilePath() would give an empty text for a
    // path that does not exist.
    if (!AppFolder::isInside(path, AppFolder::root()) || !QFileInfo(path).isFile())
        return false;
    return platform::urlOpener().open(QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath()));
}

bool OpenPrintingPage(const QString& path, const QString& host) {
    const QLatin1String printers("/printers/");
    // The printer name is encoded as one path segment: "/printers/lab/2" becomes
    // "/printers/lab%2F2". "/printers/" with no name after it is refused.
    QString encoded;
    if (path == QLatin1String("/admin"))
        encoded = path;
    else if (path.startsWith(printers) && path.size() > printers.size())
        encoded = printers + QString::fromLatin1(QUrl::toPercentEncoding(path.mid(printers.size())));
    else
        return false;
    QUrl url(QStringLiteral("http://localhost:631") + encoded, QUrl::StrictMode);
    // Only the host is replaced; the port and the encoded path stay.
    url.setHost(host, QUrl::StrictMode); // another machine's own pages: a checked server name
    return url.isValid() && !url.host().isEmpty() && platform::urlOpener().open(url);
}

} // namespace kv
