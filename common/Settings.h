#pragma once

// The console's settings: an INI file in the application folder, read through typed accessors.

#include <QString>

namespace kv {

class Settings final {
public:
    // Scheme and host of the maker's web site, without a trailing slash; empty by default.
    static QString makerSite();
    static void setMakerSite(const QString& site);

    // Scheme and host of the operating-system vendor's documentation site; empty by default.
    static QString documentationSite();
    static void setDocumentationSite(const QString& site);

private:
    static QString value(const char* key);
    static void setValue(const char* key, const QString& value);
};

} // namespace kv
