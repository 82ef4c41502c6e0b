#pragma once

namespace kv {

// The three forms of the schedule block.
enum class ScheduleVariant {
    Standard,
    Perfmon,   // CreatePerfmonSMTPalert: "5 min." stays shown in the once-a-day case
    FixedTime, // CreateActionSCRIPT: the "Schedule" box and the hour / minute lists
};

} // namespace kv
