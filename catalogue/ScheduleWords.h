#pragma once

// The words the details window shows for the four stored schedule strings. A value without words is
// shown as stored (a list of months or days, the fixed time of a scheduled script).

#include <QString>

namespace kv {

class ScheduleWords final {
public:
    ScheduleWords() = delete;

    static QString month(const QString& stored);
    static QString day(const QString& stored);
    static QString hour(const QString& stored);
    static QString minute(const QString& stored);
};

} // namespace kv
