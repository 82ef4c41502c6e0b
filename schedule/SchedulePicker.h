#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;

namespace kv {

class ValueCheckBox;

enum class ScheduleVariant {
    Standard,
    Perfmon,   // CreatePerfmonSMTPalert: "5 min." stays shown in the once-a-day case
    FixedTime, // CreateActionSCRIPT: the "Schedule" box and the hour / minute lists
};

// The months, days, hours and minutes of an alert, turned into the Month, Day, Hour and Minute strings.
class SchedulePicker final : public QWidget {
    Q_OBJECT
public:
    explicit SchedulePicker(ScheduleVariant variant, QWidget* parent = nullptr);

    ScheduleVariant variant() const { return m_variant; }

    // The start sequence every host's Form_Load runs.
    void startSequence();

    QString monthSelection() const;  // LblSelectionMois -> Month
    QString daySelection() const;    // LblSelectionJours -> Day
    QString hourSelection() const;   // LblSelectionHeures -> Hour
    QString minuteSelection() const; // LblSelectionMinutes -> Minute

    // FixedTime variant only; false / "" elsewhere.
    bool fixedTimeChosen() const;     // CheckBoxSched ticked
    QString fixedHoursText() const;   // ComboHours text, "" when nothing chosen
    QString fixedMinutesText() const; // ComboMinutes text

private:
    ScheduleVariant m_variant;
};

} // namespace kv
