/*
 * Turns stored schedule strings into words through one small table for each field. lookUp returns
 * the words of the first equal entry, or the stored string itself when no entry matches, so a
 * fixed time or a list of days passes through unchanged.
 */
#include "catalogue/ScheduleWords.h"

#include "schedule/ScheduleStrings.h"

#include <initializer_list>
#include <utility>

namespace kv {

namespace {

using Entry = std::pair<QString, const char*>;
using S = ScheduleStrings;

// Exact comparison: the builders store these strings letter for letter.
QString lookUp(const QString& stored, std::initializer_list<Entry> table) {
    for (const Entry& e : table)
        if (stored == e.first)
            return QLatin1String(e.second);
    return stored;
}

} // namespace

// A null string equals an empty one in Qt, so the QString() entry covers both.
QString ScheduleWords::month(const QString& stored) {
    return lookUp(stored, {{S::all(), "Every month"}, {QString(), "Every month"}});
}

QString ScheduleWords::day(const QString& stored) {
    return lookUp(stored, {{S::all(), "Every day"}, {QString(), "Every day"}});
}

QString ScheduleWords::hour(const QString& stored) {
    return lookUp(stored, {{S::all(), "Every hour"},
                           {QString(), "Every hour"},
                           {S::hourZero(), "Once a day"},
                           {S::twelveHours(), "Every 12 hours"},
                           {S::sixHours(), "Every 6 hours"},
                           {S::threeHours(), "Every 3 hours"}});
}

// hourZero reads "None" here but "Once a day" in hour(). There is no entry for an empty string,
// which therefore stays empty.
QString ScheduleWords::minute(const QString& stored) {
    return lookUp(stored, {{S::fiveMinutes(), "Every 5 minutes"},
                           {S::fifteenMinutes(), "Every 15 minutes"},
                           {S::thirtyMinutes(), "Every 30 minutes"},
                           {S::hourZero(), "None"}});
}

} // namespace kv
