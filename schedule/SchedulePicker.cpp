#include "schedule/SchedulePicker.h"

namespace kv {

SchedulePicker::SchedulePicker(ScheduleVariant variant, QWidget* parent)
    : QWidget(parent)
    , m_variant(variant)
{
}

void SchedulePicker::startSequence() {}
QString SchedulePicker::monthSelection() const { return {}; }
QString SchedulePicker::daySelection() const { return {}; }
QString SchedulePicker::hourSelection() const { return {}; }
QString SchedulePicker::minuteSelection() const { return {}; }
bool SchedulePicker::fixedTimeChosen() const { return false; }
QString SchedulePicker::fixedHoursText() const { return {}; }
QString SchedulePicker::fixedMinutesText() const { return {}; }

} // namespace kv
