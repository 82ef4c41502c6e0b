#pragma once

#include "schedule/ScheduleVariant.h"

#include <QString>
#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;

namespace kv {

class ValueCheckBox;

// The months, days, hours and minutes of an alert, turned into the Month, Day, Hour and Minute strings.
// Every control keeps its own object name so hosts and tests find it with findChild. The click rules
// run on the operator's clicks only; values set by code run none.
class SchedulePicker final : public QWidget {
    Q_OBJECT
public:
    explicit SchedulePicker(ScheduleVariant variant, QWidget* parent = nullptr);

    ScheduleVariant variant() const { return m_variant; }

    // The start sequence every host's Form_Load runs. In the FixedTime variant it also hides the two
    // lists and their labels and refills them, with nothing chosen.
    void startSequence();

    QString monthSelection() const;  // LblSelectionMois -> Month
    QString daySelection() const;    // LblSelectionJours -> Day
    QString hourSelection() const;   // LblSelectionHeures -> Hour
    QString minuteSelection() const; // LblSelectionMinutes -> Minute

    // FixedTime variant only; false / "" elsewhere.
    bool fixedTimeChosen() const;                              // CheckBoxSched ticked
    QString fixedHoursText() const;                            // ComboHours text, "" when nothing chosen
    QString fixedMinutesText() const;                          // ComboMinutes text
    QComboBox* comboHours() const { return m_comboHours; }     // nullptr outside FixedTime
    QComboBox* comboMinutes() const { return m_comboMinutes; } // nullptr outside FixedTime

    // The caption-less frame of the every-boxes; hosts put their own CheckSQL there.
    QGroupBox* everyFrame() const { return m_everyFrame; }

public Q_SLOTS:
    void BuildMonthSelection();
    void BuildDaySelection();
    void BuildHourSelection();
    void BuildMinuteSelection();

private Q_SLOTS:
    void CheckTousMois_Click();
    void CheckTousJours_Click();
    void Checkt12H_Click();
    void Checkt6H_Click();
    void Checkt3H_Click();
    void CheckTousHeure_Click();
    void Checkt30I_Click();
    void Checkt15I_Click();
    void Checkt5I_Click();
    void ChecktousMinutes_Click();
    void CheckBoxSched_Click();
    void ComboHours_Change();
    void ComboHours_Validate();
    void ComboMinutes_Validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ValueCheckBox* makeBox(const char* name, const QString& caption, QWidget* parent);
    void buildFixedTimeFrame();
    void resetFixedTimeLists();
    void everyRule(const ValueCheckBox* every, ValueCheckBox* const* boxes, std::size_t count);
    void hourIntervalRule(ValueCheckBox* clicked);
    void minuteIntervalRule(ValueCheckBox* clicked);
    bool fixedMode() const;

    ScheduleVariant m_variant;
    std::array<ValueCheckBox*, 12> m_months{};
    std::array<ValueCheckBox*, 7> m_days{};
    ValueCheckBox* m_tousMois = nullptr;
    ValueCheckBox* m_tousJours = nullptr;
    ValueCheckBox* m_tousHeure = nullptr;
    ValueCheckBox* m_tousMinutes = nullptr;
    ValueCheckBox* m_t12H = nullptr;
    ValueCheckBox* m_t6H = nullptr;
    ValueCheckBox* m_t3H = nullptr;
    ValueCheckBox* m_t30I = nullptr;
    ValueCheckBox* m_t15I = nullptr;
    ValueCheckBox* m_t5I = nullptr;
    QLabel* m_lblMois = nullptr;
    QLabel* m_lblJours = nullptr;
    QLabel* m_lblHeures = nullptr;
    QLabel* m_lblMinutes = nullptr;
    QGroupBox* m_everyFrame = nullptr;
    // FixedTime variant
    ValueCheckBox* m_checkBoxSched = nullptr;
    QComboBox* m_comboHours = nullptr;
    QComboBox* m_comboMinutes = nullptr;
    QLabel* m_labelH = nullptr;
    QLabel* m_labelM = nullptr;
};

} // namespace kv
