#include "catalogue/ScheduleWords.h"

#include <QLatin1String>
#include <initializer_list>
#include <utility>

namespace kv {

namespace {

using Entry = std::pair<QLatin1String, QLatin1String>;

// Exact comparison: the builders store these strings letter for letter.
QString lookUp(const QString& stored, std::initializer_list<Entry> table) {
    for (const Entry& e : table)
        if (stored == e.first)
            return e.second;
    return stored;
}

} // namespace

QString ScheduleWords::month(const QString& stored) {
    return lookUp(stored, {{QLatin1String("all"), QLatin1String("Every month")},
                           {QLatin1String(""), QLatin1String("Every month")}});
}

QString ScheduleWords::day(const QString& stored) {
    return lookUp(stored, {{QLatin1String("all"), QLatin1String("Every day")},
                           {QLatin1String(""), QLatin1String("Every day")}});
}

QString ScheduleWords::hour(const QString& stored) {
    return lookUp(stored, {{QLatin1String("all"), QLatin1String("Every hour")},
                           {QLatin1String(""), QLatin1String("Every hour")},
                           {QLatin1String("0,"), QLatin1String("Once a day")},
                           {QLatin1String("0,12,"), QLatin1String("Every 12 hours")},
                           {QLatin1String("0,6,12,18,"), QLatin1String("Every 6 hours")},
                           {QLatin1String("0,3,6,9,12,15,18,21,"), QLatin1String("Every 3 hours")}});
}

QString ScheduleWords::minute(const QString& stored) {
    return lookUp(stored,
                  {{QLatin1String("5,10,15,20,25,30,35,40,45,50,55,0,"), QLatin1String("Every 5 minutes")},
                   {QLatin1String("15,30,45,0,"), QLatin1String("Every 15 minutes")},
                   {QLatin1String("30,0,"), QLatin1String("Every 30 minutes")},
                   {QLatin1String("0,"), QLatin1String("None")}});
}

} // namespace kv
