#pragma once

// Values go into one-value-a-line files and into Alert columns the engine writes into its line-based
// logs: a value holding a line break would turn into two values or two log lines.

#include <QString>
#include <QStringView>

namespace kv {

inline bool holdsLineBreak(QStringView text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The refusal of such a value, naming its field.
inline QString lineBreakMessage(const QString& field) {
    return QStringLiteral("%1 must be on one line: remove the line break").arg(field);
}

} // namespace kv
