#pragma once

// Text for an HTML page that stays plain ASCII.

#include <QString>

namespace kv {

// &, <, > and " as references, and every character past ASCII as a character reference.
QString htmlEscaped(const QString& text);
// The same and the apostrophe, so the text may also stand inside a single-quoted attribute.
QString htmlAttributeEscaped(const QString& text);

} // namespace kv
