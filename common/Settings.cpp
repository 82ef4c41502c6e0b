#include "common/Settings.h"

#include "common/AppFolder.h"

#include <QSettings>

namespace kv {

QString Settings::value(const char* key) {
    QSettings s(AppFolder::path(Known::Settings), QSettings::IniFormat);
    return s.value(QLatin1String(key)).toString();
}

void Settings::setValue(const char* key, const QString& value) {
    QSettings s(AppFolder::path(Known::Settings), QSettings::IniFormat);
    s.setValue(QLatin1String(key), value);
}

QString Settings::makerSite() {
    return value("Web/MakerSite");
}
void Settings::setMakerSite(const QString& site) {
    setValue("Web/MakerSite", site);
}
QString Settings::documentationSite() {
    return value("Web/DocumentationSite");
}
void Settings::setDocumentationSite(const QString& site) {
    setValue("Web/DocumentationSite", site);
}

} // namespace kv
