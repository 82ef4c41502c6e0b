#pragma once

// The port box as the port picker reads it, for "Try" and "Create alert" alike: blanks around the
// digits are dropped, and only digits make a number.

#include <QString>

namespace kv {

struct PortText {
    enum Kind { Empty, Number, NotANumber };
    Kind kind = Empty;
    qint64 value = 0; // a Number; any number of digits beyond the port range reads as 65536
    QString digits;   // the number as handed on: "0080" gives "80"

    static PortText read(const QString& text);
};

} // namespace kv
