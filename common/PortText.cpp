#include "common/PortText.h"

namespace kv {

PortText PortText::read(const QString& text) {
    PortText port;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return port;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            port.kind = NotANumber;
            return port;
        }
    port.kind = Number;
    QString digits = t;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // too many digits for any port: a value above the range, whatever its size
    port.value = digits.size() > 6 ? 65536 : digits.toLongLong();
    port.digits = digits;
    return port;
}

} // namespace kv
