/*
 * Offers tick boxes for the months, days, hours and minutes of a schedule and keeps the resulting
 * texts in four hidden labels. A click slot first shows, hides or unticks the related boxes, then
 * calls a Build method, which reads the ticks, lets ScheduleStrings word them and stores the text.
 * monthSelection and its siblings just read the labels, so a change of ticks counts only after the
 * matching Build call. The FixedTime variant adds a box and two lists that take the place of the
 * intervals while the box is ticked. startSequence sets the opening state.
 */
#include "schedule/SchedulePicker.h"

#include "platform/Ui.h"
#include "schedule/ScheduleStrings.h"
#include "schedule/ValueCheckBox.h"
#include "widgets/ComboBoxes.h"
#include "widgets/NamedControls.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kv {

namespace {

struct BoxName {
    const char* name;
    const char* caption;
};

// The position in this table is also the index into m_months and into the flags given to
// ScheduleStrings::month, so reordering rows would tie a tick to another month.
const std::array<BoxName, 12> kMonths = {{{"CheckJanv", "January"},
                                          {"CheckFevrier", "February"},
                                          {"CheckMars", "March"},
                                          {"CheckAvril", "April"},
                                          {"CheckMai", "May"},
                                          {"CheckJuin", "June"},
                                          {"CheckJuillet", "July"},
                                          {"CheckAout", "August"},
                                          {"CheckSeptembre", "September"},
                                          {"CheckOctobre", "October"},
                                          {"CheckNovembre", "November"},
                                          {"CheckDecembre", "December"}}};

// The captions keep the screen's own spellings; the stored items are spelt right.
const std::array<BoxName, 7> kDays = {{{"CheckLundi", "Monday"},
                                       {"CheckMardi", "Tuesday"},
                                       {"CheckMercredi", "Wenesday"},
                                       {"CheckJeudi", "Thrusday"},
                                       {"CheckVendredi", "Friday"},
                                       {"CheckSamedi", "Saturday"},
                                       {"CheckDimanche", "Sunday"}}};

// Never shown by this code: the label only stores a selection text for the getters.
QLabel* makeSelectionLabel(const char* name, QWidget* parent) {
    QLabel* label = makeLabel(parent, QLatin1String(name), QString());
    label->setFixedSize(17, 17);
    label->hide();
    return label;
}

// Only the value 1 counts as a tick; another value reads as unticked.
bool ticked(const ValueCheckBox* box) {
    return box->value() == 1;
}

} // namespace

// Creates and connects the controls but ticks nothing and leaves the selection labels empty;
// startSequence does the rest. The labels are created last, so no slot that writes to them may run
// before the constructor is done.
SchedulePicker::SchedulePicker(ScheduleVariant variant, QWidget* parent)
    : QWidget(parent)
    , m_variant(variant) {
    setObjectName(QStringLiteral("SchedulePicker"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    auto* monthFrame = new QGroupBox(QStringLiteral("Scheduled Month"), this);
    auto* monthGrid = new QGridLayout(monthFrame);
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        m_months[i] = makeBox(kMonths[i].name, QLatin1String(kMonths[i].caption), monthFrame);
        // Four boxes to a row: index 6, July, goes to row 1, column 2.
        monthGrid->addWidget(m_months[i], int(i / 4), int(i % 4));
        connect(m_months[i], &ValueCheckBox::valueClicked, this, &SchedulePicker::BuildMonthSelection);
    }
    root->addWidget(monthFrame);

    auto* dayFrame = new QGroupBox(QStringLiteral("Scheduled Days"), this);
    auto* dayGrid = new QGridLayout(dayFrame);
    for (std::size_t i = 0; i < kDays.size(); ++i) {
        m_days[i] = makeBox(kDays[i].name, QLatin1String(kDays[i].caption), dayFrame);
        dayGrid->addWidget(m_days[i], int(i / 4), int(i % 4));
        connect(m_days[i], &ValueCheckBox::valueClicked, this, &SchedulePicker::BuildDaySelection);
    }
    root->addWidget(dayFrame);

    auto* intervals = new QHBoxLayout;
    auto* hourFrame = new QGroupBox(QStringLiteral("Scheduled Hours"), this);
    auto* hourRow = new QHBoxLayout(hourFrame);
    m_t12H = makeBox("Checkt12H", QStringLiteral("12 hours"), hourFrame);
    m_t6H = makeBox("Checkt6H", QStringLiteral("6 hours"), hourFrame);
    m_t3H = makeBox("Checkt3H", QStringLiteral("3 hours"), hourFrame);
    for (auto* box : {m_t12H, m_t6H, m_t3H})
        hourRow->addWidget(box);
    hourRow->addStretch();
    auto* minuteFrame = new QGroupBox(QStringLiteral("Scheduled Minutes"), this);
    auto* minuteRow = new QHBoxLayout(minuteFrame);
    m_t30I = makeBox("Checkt30I", QStringLiteral("30 min."), minuteFrame);
    m_t15I = makeBox("Checkt15I", QStringLiteral("15 min."), minuteFrame);
    m_t5I = makeBox("Checkt5I", QStringLiteral("5 min."), minuteFrame);
    for (auto* box : {m_t30I, m_t15I, m_t5I})
        minuteRow->addWidget(box);
    minuteRow->addStretch();
    intervals->addWidget(hourFrame);
    intervals->addWidget(minuteFrame);
    root->addLayout(intervals);

    m_everyFrame = new QGroupBox(this);
    auto* everyRow = new QHBoxLayout(m_everyFrame);
    m_tousMois = makeBox("CheckTousMois", QStringLiteral("Every month"), m_everyFrame);
    m_tousJours = makeBox("CheckTousJours", QStringLiteral("Every day"), m_everyFrame);
    m_tousHeure = makeBox("CheckTousHeure", QStringLiteral("Every hour"), m_everyFrame);
    m_tousMinutes = makeBox("ChecktousMinutes", QStringLiteral("Every minute"), m_everyFrame);
    for (auto* box : {m_tousMois, m_tousJours, m_tousHeure, m_tousMinutes})
        everyRow->addWidget(box);
    everyRow->addStretch();
    // "Every minute" is never offered to the operator.
    m_tousMinutes->hide();
    root->addWidget(m_everyFrame);

    connect(m_tousMois, &ValueCheckBox::valueClicked, this, &SchedulePicker::CheckTousMois_Click);
    connect(m_tousJours, &ValueCheckBox::valueClicked, this, &SchedulePicker::CheckTousJours_Click);
    connect(m_t12H, &ValueCheckBox::valueClicked, this, &SchedulePicker::Checkt12H_Click);
    connect(m_t6H, &ValueCheckBox::valueClicked, this, &SchedulePicker::Checkt6H_Click);
    connect(m_t3H, &ValueCheckBox::valueClicked, this, &SchedulePicker::Checkt3H_Click);
    connect(m_tousHeure, &ValueCheckBox::valueClicked, this, &SchedulePicker::CheckTousHeure_Click);
    connect(m_t30I, &ValueCheckBox::valueClicked, this, &SchedulePicker::Checkt30I_Click);
    connect(m_t15I, &ValueCheckBox::valueClicked, this, &SchedulePicker::Checkt15I_Click);
    connect(m_t5I, &ValueCheckBox::valueClicked, this, &SchedulePicker::Checkt5I_Click);
    connect(m_tousMinutes, &ValueCheckBox::valueClicked, this, &SchedulePicker::ChecktousMinutes_Click);

    // Other variants have no such frame, which is why the fixed-time getters test their pointers
    // first.
    if (m_variant == ScheduleVariant::FixedTime)
        buildFixedTimeFrame();
    root->addStretch();

    m_lblMois = makeSelectionLabel("LblSelectionMois", this);
    m_lblJours = makeSelectionLabel("LblSelectionJours", this);
    m_lblHeures = makeSelectionLabel("LblSelectionHeures", this);
    m_lblMinutes = makeSelectionLabel("LblSelectionMinutes", this);
}

ValueCheckBox* SchedulePicker::makeBox(const char* name, const QString& caption, QWidget* parent) {
    return makeNamed<ValueCheckBox>(QLatin1String(name), caption, parent);
}

void SchedulePicker::buildFixedTimeFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Scheduled System 24 H"), this);
    auto* row = new QHBoxLayout(frame);
    m_checkBoxSched = makeBox("CheckBoxSched", QStringLiteral("Schedule"), frame);
    m_labelH = new QLabel(QStringLiteral("Hours"), frame);
    m_labelH->setObjectName(QStringLiteral("LabelH"));
    m_comboHours = new QComboBox(frame);
    m_comboHours->setObjectName(QStringLiteral("ComboHours"));
    m_labelH->setBuddy(m_comboHours);
    m_labelM = new QLabel(QStringLiteral("Minutes"), frame);
    m_labelM->setObjectName(QStringLiteral("LabelM"));
    m_comboMinutes = new QComboBox(frame);
    m_comboMinutes->setObjectName(QStringLiteral("ComboMinutes"));
    m_labelM->setBuddy(m_comboMinutes);
    // Pick-only: the stored hour and minute can only be one of the offered entries.
    for (auto* combo : {m_comboHours, m_comboMinutes}) {
        combo->setEditable(false);
        prepareComboBox(combo);
        combo->installEventFilter(this);
    }
    row->addWidget(m_checkBoxSched);
    row->addWidget(m_labelH);
    row->addWidget(m_comboHours);
    row->addWidget(m_labelM);
    row->addWidget(m_comboMinutes);
    row->addStretch();
    // The cast relies on the constructor having installed a QVBoxLayout. The frame is added before
    // the constructor's closing stretch and so stays above it.
    static_cast<QVBoxLayout*>(layout())->addWidget(frame);

    // Filled before the connections are made: an index change here would otherwise run slots that
    // write to selection labels not yet created.
    resetFixedTimeLists();
    connect(m_checkBoxSched, &ValueCheckBox::valueClicked, this, &SchedulePicker::CheckBoxSched_Click);
    connect(m_comboHours, &QComboBox::currentIndexChanged, this, &SchedulePicker::ComboHours_Change);
    connect(m_comboMinutes, &QComboBox::currentIndexChanged, this, &SchedulePicker::BuildMinuteSelection);
}

// Hides the lists with their captions and fills them with their starting entries. The constructor
// and startSequence both use it, so a new sequence begins with the same lists as a new widget.
void SchedulePicker::resetFixedTimeLists() {
    for (QWidget* w : std::initializer_list<QWidget*>{m_comboHours, m_comboMinutes, m_labelH, m_labelM})
        w->hide();
    QStringList hours;
    for (int h = 1; h <= 23; ++h)
        hours << QString::number(h);
    fillComboBox(m_comboHours, hours);
    fillComboBox(m_comboMinutes,
                 {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                  QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("59")});
}

// Opening state: every month, every day, every hour, every 5 minutes. All four ticks are set
// before the first Build call, because the Build methods read them.
void SchedulePicker::startSequence() {
    // Refilling the lists may change their index and so run ComboHours_Change, which shows
    // interval boxes and rebuilds the hour text. It comes first so that the steps below have the
    // last word.
    if (m_variant == ScheduleVariant::FixedTime)
        resetFixedTimeLists();

    for (auto* box : {m_tousMois, m_tousJours, m_tousHeure, m_t5I})
        box->setValue(1);

    if (ticked(m_tousMois))
        for (auto* box : m_months)
            box->hide();
    BuildMonthSelection();

    if (ticked(m_tousJours))
        for (auto* box : m_days)
            box->hide();
    BuildDaySelection();

    if (ticked(m_tousHeure)) {
        for (auto* box : {m_t12H, m_t6H, m_t3H})
            box->hide();
        for (auto* box : {m_t30I, m_t15I, m_t5I})
            box->show();
    }
    BuildHourSelection();

    // The hour step has just shown all three minute boxes. This leaves 5 min. and Every hour, the
    // same set minuteIntervalRule leaves after a click on 5 min.
    if (ticked(m_t5I)) {
        m_t30I->hide();
        m_t15I->hide();
        m_tousHeure->show();
        for (auto* box : {m_t12H, m_t6H, m_t3H})
            box->hide();
    }
    BuildMinuteSelection();
}

// The text of the last BuildMonthSelection; the ticks are not read again here. The three getters
// below work the same way on their own labels.
QString SchedulePicker::monthSelection() const {
    return m_lblMois->text();
}
QString SchedulePicker::daySelection() const {
    return m_lblJours->text();
}
QString SchedulePicker::hourSelection() const {
    return m_lblHeures->text();
}
QString SchedulePicker::minuteSelection() const {
    return m_lblMinutes->text();
}

// False where the frame was not built, so the Build methods can ask in any variant.
bool SchedulePicker::fixedTimeChosen() const {
    return m_checkBoxSched && ticked(m_checkBoxSched);
}
// Gives the list's entry even while the Schedule box is unticked, so fixedTimeChosen has to tell
// whether it counts. Empty without the frame.
QString SchedulePicker::fixedHoursText() const {
    return m_comboHours ? m_comboHours->currentText() : QString();
}
QString SchedulePicker::fixedMinutesText() const {
    return m_comboMinutes ? m_comboMinutes->currentText() : QString();
}

bool SchedulePicker::fixedMode() const {
    return fixedTimeChosen();
}

// Flag 0 is January. The Every month tick is handed over with the flags, so ScheduleStrings
// decides how the two combine.
void SchedulePicker::BuildMonthSelection() {
    std::array<bool, 12> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = ticked(m_months[i]);
    m_lblMois->setText(ScheduleStrings::month(t, ticked(m_tousMois)));
}

void SchedulePicker::BuildDaySelection() {
    std::array<bool, 7> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = ticked(m_days[i]);
    m_lblJours->setText(ScheduleStrings::day(t, ticked(m_tousJours)));
}

// Writes the hour text, and may change the minute boxes and the minute text with it when the
// result is once a day.
void SchedulePicker::BuildHourSelection() {
    // The list entry is taken as it stands. Every hour loses its tick, and the return skips the
    // once-a-day notice, which belongs to the intervals.
    if (fixedMode()) {
        m_tousHeure->setValue(0);
        m_lblHeures->setText(m_comboHours->currentText());
        return;
    }
    const auto result =
        ScheduleStrings::hour({ticked(m_t12H), ticked(m_t6H), ticked(m_t3H), ticked(m_tousHeure)});
    if (result.onceADay) {
        ui::MsgBox(this, ScheduleStrings::onceADayNotice(), QMessageBox::Ok, QMessageBox::NoIcon);
        // No minute tick may outlive the hour choice, or Minute would disagree with the notice.
        for (auto* box : {m_t5I, m_t15I, m_t30I})
            box->setValue(0);
        // In the Perfmon variant this box stays as the way back from once a day: a tick on it goes
        // through BuildMinuteSelection, which can set Every hour again.
        m_t5I->setVisible(m_variant == ScheduleVariant::Perfmon);
        m_t15I->hide();
        m_t30I->hide();
        // Written directly and not through BuildMinuteSelection, which can itself call this
        // method.
        m_lblMinutes->setText(ScheduleStrings::hourZero());
    }
    m_lblHeures->setText(result.text);
}

// The minute text depends on the hour intervals as well, so their ticks are passed along. In fixed
// mode the list entry is used and 5 min. loses its tick.
void SchedulePicker::BuildMinuteSelection() {
    if (fixedMode()) {
        m_t5I->setValue(0);
        m_lblMinutes->setText(m_comboMinutes->currentText());
        return;
    }
    // The values are matched by position, and the order differs from the one in
    // BuildHourSelection: here the hour intervals run from 3 to 12.
    const auto result = ScheduleStrings::minute({ticked(m_t30I), ticked(m_t15I), ticked(m_t3H), ticked(m_t6H),
                                                 ticked(m_t12H), ticked(m_t5I), ticked(m_tousMinutes)});
    m_lblMinutes->setText(result.text);
    if (result.ticksEveryHour) {
        // Set before the rebuild below, since BuildHourSelection reads this box.
        m_tousHeure->setValue(1);
        // The perfmon block keeps "5 min." shown once a day; ticking it brings "Every hour" back,
        // so Hour must follow or it would still say once a day.
        if (m_variant == ScheduleVariant::Perfmon && hourSelection() == ScheduleStrings::hourZero())
            BuildHourSelection();
    }
}

// Shared by months and days, hence the pointer and count. With March ticked, ticking and then
// unticking Every month shows March again, but unticked.
void SchedulePicker::everyRule(const ValueCheckBox* every, ValueCheckBox* const* boxes, std::size_t count) {
    // One box at a time: hidden, then unticked; the earlier choice does not come back.
    const bool on = ticked(every);
    for (std::size_t i = 0; i < count; ++i) {
        if (on) {
            boxes[i]->hide();
            boxes[i]->setValue(0);
        } else {
            boxes[i]->show();
        }
    }
}

void SchedulePicker::CheckTousMois_Click() {
    m_lblMois->clear();
    everyRule(m_tousMois, m_months.data(), m_months.size());
    // Last, so that it reads the ticks as everyRule left them.
    BuildMonthSelection();
}

void SchedulePicker::CheckTousJours_Click() {
    m_lblJours->clear();
    everyRule(m_tousJours, m_days.data(), m_days.size());
    BuildDaySelection();
}

// Makes one hour interval exclusive. Ticking 6 hours hides the other interval, Every hour and
// minute boxes, and unticks Every hour and the minute boxes; the other two intervals are only
// hidden. Unticking shows the whole group again but brings no tick back.
void SchedulePicker::hourIntervalRule(ValueCheckBox* clicked) {
    const bool on = ticked(clicked);
    // The group is all hour and minute boxes but the clicked one, which must stay visible so it
    // can be unticked.
    QList<ValueCheckBox*> group{m_tousHeure};
    for (auto* box : {m_t12H, m_t6H, m_t3H})
        if (box != clicked)
            group << box;
    group << m_t30I << m_t15I << m_t5I;
    if (on) {
        for (auto* box : {m_tousHeure, m_t5I, m_t15I, m_t30I})
            box->setValue(0);
        for (auto* box : group)
            box->hide();
    } else {
        for (auto* box : group)
            box->show();
    }
    // Needs the boxes already cleared: with Every hour still ticked, the text would be built from
    // two choices.
    BuildHourSelection();
    // The interval runs at minute 0; Minute follows the cleared minute boxes at once.
    if (on && !fixedMode())
        m_lblMinutes->setText(ScheduleStrings::hourZero());
}

void SchedulePicker::Checkt12H_Click() {
    hourIntervalRule(m_t12H);
}
void SchedulePicker::Checkt6H_Click() {
    hourIntervalRule(m_t6H);
}
void SchedulePicker::Checkt3H_Click() {
    hourIntervalRule(m_t3H);
}

// Every hour rules out the longer intervals but still goes with a minute interval, so a tick hides
// the first three and keeps the minute boxes. The intervals are hidden, not unticked.
void SchedulePicker::CheckTousHeure_Click() {
    if (ticked(m_tousHeure)) {
        for (auto* box : {m_t12H, m_t6H, m_t3H})
            box->hide();
        for (auto* box : {m_t30I, m_t15I, m_t5I})
            box->show();
    } else {
        for (auto* box : {m_t12H, m_t6H, m_t3H, m_t30I, m_t15I, m_t5I})
            box->show();
    }
    BuildHourSelection();
}

// Makes one minute interval exclusive. After a tick on 15 min. only that box and Every hour remain
// visible among the hour and minute boxes; unticking shows them all.
void SchedulePicker::minuteIntervalRule(ValueCheckBox* clicked) {
    QList<ValueCheckBox*> siblings;
    for (auto* box : {m_t30I, m_t15I, m_t5I})
        if (box != clicked)
            siblings << box;
    if (ticked(clicked)) {
        // Hidden siblings keep their ticks.
        for (auto* box : siblings)
            box->hide();
        // Only shown here; its tick is set by BuildMinuteSelection when the result asks for it.
        m_tousHeure->show();
        for (auto* box : {m_t12H, m_t6H, m_t3H})
            box->hide();
    } else {
        for (auto* box : siblings)
            box->show();
        for (auto* box : {m_tousHeure, m_t12H, m_t6H, m_t3H})
            box->show();
    }
    BuildMinuteSelection();
}

void SchedulePicker::Checkt30I_Click() {
    minuteIntervalRule(m_t30I);
}
void SchedulePicker::Checkt15I_Click() {
    minuteIntervalRule(m_t15I);
}
void SchedulePicker::Checkt5I_Click() {
    minuteIntervalRule(m_t5I);
}

void SchedulePicker::ChecktousMinutes_Click() {
    const bool on = ticked(m_tousMinutes);
    for (auto* box : {m_tousHeure, m_t12H, m_t6H, m_t3H, m_t30I, m_t15I, m_t5I})
        box->setVisible(!on);
    // Hour before minute: BuildMinuteSelection may compare the stored hour text, which must be
    // current by then.
    BuildHourSelection();
    BuildMinuteSelection();
}

// Swaps the interval boxes for the two lists and back. While the box is ticked, the Build calls
// take the list entries and remove the ticks from Every hour and 5 min.; after switching back, 5
// min. is visible again but stays unticked.
void SchedulePicker::CheckBoxSched_Click() {
    const bool on = fixedTimeChosen();
    for (QWidget* w : std::initializer_list<QWidget*>{m_comboHours, m_comboMinutes, m_labelH, m_labelM})
        w->setVisible(on);
    for (auto* box : {m_t12H, m_t6H, m_t3H, m_t30I, m_t15I, m_t5I, m_tousHeure})
        box->setVisible(!on);
    BuildHourSelection();
    BuildMinuteSelection();
}

// Also runs when the list is refilled while fixed time is off; the interval boxes are then shown
// and the hour text comes from their ticks.
void SchedulePicker::ComboHours_Change() {
    if (fixedTimeChosen()) {
        for (auto* box : {m_t12H, m_t6H, m_t3H, m_t30I, m_t15I})
            box->hide();
    } else {
        for (auto* box : {m_t12H, m_t6H, m_t3H, m_t30I, m_t15I, m_t5I})
            box->show();
    }
    BuildHourSelection();
}

// Run when the list loses focus. It repeats the rebuild even if the index did not change, so the
// stored text matches the entry on display.
void SchedulePicker::ComboHours_Validate() {
    BuildHourSelection();
}
void SchedulePicker::ComboMinutes_Validate() {
    BuildMinuteSelection();
}

// Watches the two lists, on which buildFixedTimeFrame installed it. The event is passed on in each
// case, so the lists still handle their own loss of focus.
bool SchedulePicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && m_variant == ScheduleVariant::FixedTime) {
        if (watched == m_comboHours)
            ComboHours_Validate();
        else if (watched == m_comboMinutes)
            ComboMinutes_Validate();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kv
