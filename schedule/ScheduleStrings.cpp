/*
 * Composes the schedule texts of an alert from plain tick values. Months and days share one
 * builder, which joins a word for each tick; hours and minutes test their intervals in a fixed
 * order and return the first match, with a flag that tells the caller what else to adjust. The
 * only state is constant text, so the functions can be called in any order.
 */
#include "schedule/ScheduleStrings.h"

namespace kv {

namespace {

// Stored letter for letter, lower-case "june,", "july," and "friday," included: readers compare whole
// strings.
const std::array<const char*, 12> kMonthItems = {"January,",   "February,", "March,",    "April,",
                                                 "May,",       "june,",     "july,",     "August,",
                                                 "September,", "October,",  "November,", "December,"};
// The position is the index into the caller's ticks, Monday being 0, so reordering this list would
// store the wrong day.
const std::array<const char*, 7> kDayItems = {"Monday,", "Tuesday,",  "Wednesday,", "Thursday,",
                                              "friday,", "Saturday,", "Sunday,"};

// N ties both arrays to one length, so a tick array of the wrong size does not compile.
template <std::size_t N>
QString list(const std::array<bool, N>& ticked, const std::array<const char*, N>& items, bool every) {
    QString text;
    for (std::size_t i = 0; i < N; ++i)
        if (ticked[i])
            text += QLatin1String(items[i]);
    // Added after the names, not in place of them: January and March ticked with `every` give
    // "January,March,all". With no tick at all the text is empty.
    if (every)
        text += ScheduleStrings::all();
    return text;
}

} // namespace

const QString& ScheduleStrings::all() {
    static const QString s = QStringLiteral("all");
    return s;
}

const QString& ScheduleStrings::hourZero() {
    static const QString s = QStringLiteral("0,");
    return s;
}

const QString& ScheduleStrings::twelveHours() {
    static const QString s = QStringLiteral("0,12,");
    return s;
}

const QString& ScheduleStrings::sixHours() {
    static const QString s = QStringLiteral("0,6,12,18,");
    return s;
}

const QString& ScheduleStrings::threeHours() {
    static const QString s = QStringLiteral("0,3,6,9,12,15,18,21,");
    return s;
}

const QString& ScheduleStrings::thirtyMinutes() {
    static const QString s = QStringLiteral("30,0,");
    return s;
}

const QString& ScheduleStrings::fifteenMinutes() {
    static const QString s = QStringLiteral("15,30,45,0,");
    return s;
}

const QString& ScheduleStrings::fiveMinutes() {
    static const QString s = QStringLiteral("5,10,15,20,25,30,35,40,45,50,55,0,");
    return s;
}

const QString& ScheduleStrings::onceADayNotice() {
    static const QString s = QStringLiteral("Once per day at 00:00");
    return s;
}

QString ScheduleStrings::month(const std::array<bool, 12>& ticked, bool everyMonth) {
    return list(ticked, kMonthItems, everyMonth);
}

QString ScheduleStrings::day(const std::array<bool, 7>& ticked, bool everyDay) {
    return list(ticked, kDayItems, everyDay);
}

// The longest interval wins when several are ticked: t12H with t3H gives "0,12,".
ScheduleStrings::HourResult ScheduleStrings::hour(const HourTicks& t) {
    if (t.t12H)
        return {twelveHours(), false};
    if (t.t6H)
        return {sixHours(), false};
    if (t.t3H)
        return {threeHours(), false};
    if (t.everyHour)
        return {all(), false};
    return {hourZero(), true};
}

// The order decides mixed ticks: t15I with t6H gives "15,30,45,0,", but t5I with t6H gives "0,".
ScheduleStrings::MinuteResult ScheduleStrings::minute(const MinuteTicks& t) {
    if (t.t30I)
        return {thirtyMinutes(), true};
    if (t.t15I)
        return {fifteenMinutes(), true};
    // An hour interval runs once at minute 0, even with "5 min." still ticked.
    if (t.t3H || t.t6H || t.t12H)
        return {hourZero(), true};
    if (t.t5I)
        return {fiveMinutes(), true};
    if (t.everyMinute)
        return {all(), false};
    // Same text as for an hour interval; only the false flag tells the two cases apart.
    return {hourZero(), false};
}

} // namespace kv
