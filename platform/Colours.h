#pragma once

// The engine and the stored settings give colours as Windows values 0x00BBGGRR.

#include <QColor>

namespace kv {

inline QColor fromWindowsColour(quint32 value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace kv
