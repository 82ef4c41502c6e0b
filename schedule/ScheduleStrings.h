#pragma once

// The Month, Day, Hour and Minute strings of an alert, composed from the ticks of a schedule block.
// No widgets here: the block reads its boxes and hands the ticks in.

#include <QString>
#include <array>

namespace kv {

class ScheduleStrings final {
public:
    struct HourTicks {
        bool t12H = false;
        bool t6H = false;
        bool t3H = false;
        bool everyHour = false;
    };

    struct HourResult {
        QString text;
        bool onceADay = false; // no hour choice left: the block shows its notice and clears the minutes
    };

    struct MinuteTicks {
        bool t30I = false;
        bool t15I = false;
        bool t3H = false;
        bool t6H = false;
        bool t12H = false;
        bool t5I = false;
        bool everyMinute = false;
    };

    struct MinuteResult {
        QString text;
        bool ticksEveryHour = false; // an interval was found: "Every hour" goes on with it
    };

    static QString month(const std::array<bool, 12>& ticked, bool everyMonth);
    static QString day(const std::array<bool, 7>& ticked, bool everyDay);
    static HourResult hour(const HourTicks& ticks);
    static MinuteResult minute(const MinuteTicks& ticks);

    static const QString& all();            // "all"
    static const QString& hourZero();       // "0,", once a day at hour 0 and the minute of an hour interval
    static const QString& twelveHours();    // "0,12,"
    static const QString& sixHours();       // "0,6,12,18,"
    static const QString& threeHours();     // "0,3,6,9,12,15,18,21,"
    static const QString& thirtyMinutes();  // "30,0,"
    static const QString& fifteenMinutes(); // "15,30,45,0,"
    static const QString& fiveMinutes();    // the every-five-minutes list
    static const QString& onceADayNotice();
};

} // namespace kv
