#include "common/HtmlText.h"

#include <QList>

namespace kv {

QString htmlEscaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const char32_t u : text.toUcs4()) {
        switch (u) {
        case U'&':
            out += QLatin1String("&amp;");
            break;
        case U'<':
            out += QLatin1String("&lt;");
            break;
        case U'>':
            out += QLatin1String("&gt;");
            break;
        case U'"':
            out += QLatin1String("&quot;");
            break;
        default:
            if (u < 0x80)
                out += QChar(char16_t(u));
            else
                out += QStringLiteral("&#%1;").arg(quint32(u));
        }
    }
    return out;
}

QString htmlAttributeEscaped(const QString& text) {
    // the exports' escaping (ASCII out, characters past it as references), and the apostrophe that
    // would end a quoted attribute here
    QString out = htmlEscaped(text);
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return out;
}

} // namespace kv
