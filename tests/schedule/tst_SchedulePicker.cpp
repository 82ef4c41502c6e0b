/*
 * Drives a SchedulePicker as an operator would, by mouse clicks and typed keys, and checks the
 * month, day, hour and minute texts together with which boxes are shown and ticked. Host builds a
 * visible window around one block, steps() replays a list of actions on it, and shown() and
 * ticked() read the result back by object name. A UiRecorder collects the message boxes, so the
 * once-a-day notice can be counted. Most tests are table driven: the _data slot supplies rows and
 * the slot of the same name replays each on a new Host, so no row inherits state from another.
 */
#include "schedule/SchedulePicker.h"
#include "schedule/ValueCheckBox.h"
#include "tests/support/ui/UiSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using kv::SchedulePicker;
using kv::ScheduleVariant;
using kv::ValueCheckBox;

// QTest data columns hold their values in QVariant, which needs the enum registered at global
// scope.
Q_DECLARE_METATYPE(kv::ScheduleVariant)

namespace {

// Minute text for a run each five minutes. The full hour comes last as 0, and each entry, the last
// included, ends in a comma.
const QString kFive = QStringLiteral("5,10,15,20,25,30,35,40,45,50,55,0,");
const QString kNotice = QStringLiteral("Once per day at 00:00");

// Index i here belongs to index i of kMonthItems, so both lists must keep the same calendar order.
const QStringList kMonthBoxes = {"CheckJanv",      "CheckFevrier", "CheckMars",     "CheckAvril",
                                 "CheckMai",       "CheckJuin",    "CheckJuillet",  "CheckAout",
                                 "CheckSeptembre", "CheckOctobre", "CheckNovembre", "CheckDecembre"};
// Expected texts, compared letter for letter: "june," and "july," start in lower case. Each entry
// carries its own comma, so joining with an empty separator gives the complete list text.
const QStringList kMonthItems = {"January,", "February,", "March,",     "April,",   "May,",      "june,",
                                 "july,",    "August,",   "September,", "October,", "November,", "December,"};
// Paired by index with kDayItems, Monday first.
const QStringList kDayBoxes = {"CheckLundi",    "CheckMardi",  "CheckMercredi", "CheckJeudi",
                               "CheckVendredi", "CheckSamedi", "CheckDimanche"};
const QStringList kDayItems = {"Monday,", "Tuesday,",  "Wednesday,", "Thursday,",
                               "friday,", "Saturday,", "Sunday,"};
// The hour and minute group, in one fixed order for comparing.
const QStringList kTimeBoxes = {"CheckTousHeure", "Checkt12H", "Checkt6H", "Checkt3H",
                                "Checkt30I",      "Checkt15I", "Checkt5I", "ChecktousMinutes"};
// Built from the lists above, so it must stay below them: globals in one source file are
// initialised from top to bottom. Its order (months, days, then the two "every" boxes) is also the
// order in which expected results must be written.
const QStringList kDateBoxes = kMonthBoxes + kDayBoxes + QStringList{"CheckTousMois", "CheckTousJours"};
// What remains on show once the block has fallen back to once a day; the minute boxes are gone
// then.
const QStringList kHourBoxes = {"CheckTousHeure", "Checkt12H", "Checkt6H", "Checkt3H"};
// The hour and minute group without ChecktousMinutes, which no row expects to see shown or ticked.
const QStringList kAllSeven = {"CheckTousHeure", "Checkt12H", "Checkt6H", "Checkt3H",
                               "Checkt30I",      "Checkt15I", "Checkt5I"};
const QStringList kFixedControls = {"CheckBoxSched", "LabelH", "ComboHours", "LabelM", "ComboMinutes"};

// A plain host window carrying one block, loaded the way every editor's Form_Load does it.
struct Host {
    // The start sequence runs after the block is in its layout and before the window is shown, so
    // the tests first see the block in its start state. The window must be shown, since
    // isVisible() is false for any child of a hidden window.
    explicit Host(ScheduleVariant variant) {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // The offscreen platform cannot take size hints; keep the layout from pushing them.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        picker = new SchedulePicker(variant, window.get());
        layout->addWidget(picker);
        picker->startSequence();
        window->show();
    }
    // Owns the window and, through Qt's parent-child tree, the picker too. The raw pointer below
    // must therefore not be deleted and is valid only as long as the Host lives.
    std::unique_ptr<QWidget> window;
    SchedulePicker* picker = nullptr;
};

// Keeps the order of the names passed in, not that of the screen, so results can be compared
// directly with an ordered list. A name with no matching child is left out just like a hidden one,
// which lets one list serve blocks with and without the fixed-time controls.
QStringList shown(const SchedulePicker* picker, const QStringList& names) {
    QStringList out;
    for (const QString& name : names) {
        auto* w = picker->findChild<QWidget*>(name);
        if (w && w->isVisible())
            out << name;
    }
    return out;
}

// Ignores visibility on purpose of the comparison: a box that is hidden but still has value 1 is
// reported, so a tick left behind on a hidden box makes a row fail.
QStringList ticked(const SchedulePicker* picker, const QStringList& names) {
    QStringList out;
    for (const QString& name : names) {
        auto* box = picker->findChild<ValueCheckBox*>(name);
        if (box && box->value() == 1)
            out << name;
    }
    return out;
}

// One operator step: "Name" clicks that box on its indicator; "Combo=text" picks an entry by typing.
bool step(SchedulePicker* picker, const QString& what) {
    // "ComboHours=7" splits into the name "ComboHours" and the text "7"; without an equals sign
    // the whole string is a box name.
    const int eq = what.indexOf(QLatin1Char('='));
    if (eq > 0) {
        auto* combo = picker->findChild<QComboBox*>(what.left(eq));
        if (!combo || !combo->isVisible())
            return false;
        // The lists are not editable, so the keys act as Qt's keyboard search: "2" then "3"
        // narrows to "23". The comparison after it confirms that the search stopped on the exact
        // entry and not on another with the same start.
        QTest::keyClicks(combo, what.mid(eq + 1));
        return combo->currentText() == what.mid(eq + 1);
    }
    auto* box = picker->findChild<ValueCheckBox*>(what);
    // A hidden box cannot be operated, so each click in a row also asserts that the box was on
    // show at that moment.
    if (!box || !box->isVisible())
        return false;
    // Without a position QTest clicks the middle of the widget, which in a box stretched by the
    // layout can lie far from its mark. The style is asked where the indicator is, so the click
    // lands there under any style.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    return true;
}

// Stops at the first action that cannot be done and names it in the log. The actions before it
// stay applied, so callers must give up on false.
bool steps(SchedulePicker* picker, const QStringList& list) {
    for (const QString& s : list)
        if (!step(picker, s)) {
            qWarning("cannot operate %s", qPrintable(s));
            return false;
        }
    return true;
}

// Returns the number of once-a-day notices so far, or -1 as soon as one message differs in text,
// buttons, icon or title. The recorder is not emptied, so a second call counts the earlier notices
// again.
int notices(const kv::test::UiRecorder& ui) {
    int count = 0;
    for (const auto& shown : ui.shown()) {
        if (shown.text != kNotice)
            return -1; // anything else is a fault
        if (shown.buttons != QMessageBox::Ok || shown.icon != QMessageBox::NoIcon ||
            shown.title != kv::ui::applicationTitle())
            return -1;
        ++count;
    }
    return count;
}

} // namespace

// Qt Test runs the private slots; one ending in _data is not a test itself but fills the table for
// its namesake.
class tst_SchedulePicker final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startState_data();
    void startState();
    void hoursAndMinutes_data();
    void hoursAndMinutes();
    void monthsAndDays_data();
    void monthsAndDays();
    void fixedTimeStart();
    void fixedTime_data();
    void fixedTime();
    void valueSetByCodeRunsNoRule();
    void twoBlocksKeepApart();
};

void tst_SchedulePicker::startState_data() {
    QTest::addColumn<ScheduleVariant>("variant");
    QTest::newRow("standard") << ScheduleVariant::Standard;
    QTest::newRow("perfmon") << ScheduleVariant::Perfmon;
    QTest::newRow("fixed time") << ScheduleVariant::FixedTime;
}

// A block that has just started selects everything: all months, days and hours, and each fifth
// minute. The three variants differ only in that FixedTime also shows its unticked
// "CheckBoxSched".
void tst_SchedulePicker::startState() {
    QFETCH(ScheduleVariant, variant);
    // Made before the host, so a message raised while the block starts would be seen.
    kv::test::UiRecorder ui;
    Host host(variant);
    QCOMPARE(ui.shown().size(), 0);
    QCOMPARE(host.picker->monthSelection(), QStringLiteral("all"));
    QCOMPARE(host.picker->daySelection(), QStringLiteral("all"));
    QCOMPARE(host.picker->hourSelection(), QStringLiteral("all"));
    QCOMPARE(host.picker->minuteSelection(), kFive);
    const QStringList every = {"CheckTousMois", "CheckTousJours", "CheckTousHeure", "Checkt5I"};
    const QStringList blockBoxes = kDateBoxes + kTimeBoxes;
    QStringList expectShown = every;
    if (variant == ScheduleVariant::FixedTime)
        expectShown << "CheckBoxSched";
    QStringList all = blockBoxes + kFixedControls;
    // Both sides are sorted, which turns this into a comparison of sets; the order of the name
    // lists plays no part.
    std::sort(expectShown.begin(), expectShown.end());
    QStringList seen = shown(host.picker, all);
    std::sort(seen.begin(), seen.end());
    QCOMPARE(seen, expectShown);
    QStringList on = ticked(host.picker, all);
    std::sort(on.begin(), on.end());
    QStringList expectTicked = every;
    std::sort(expectTicked.begin(), expectTicked.end());
    QCOMPARE(on, expectTicked);
    // The result labels exist for the host and are never shown.
    for (const char* name :
         {"LblSelectionMois", "LblSelectionJours", "LblSelectionHeures", "LblSelectionMinutes"}) {
        auto* label = host.picker->findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(label, name);
        QVERIFY(!label->isVisible());
    }
    QCOMPARE(host.picker->findChild<QLabel*>("LblSelectionMinutes")->text(), kFive);
    // No status carrier in the block: counters store no status word.
    QVERIFY(!host.picker->findChild<QLineEdit*>("Text9"));
    QVERIFY(!host.picker->findChild<QWidget*>("Option1"));
}

// Rows begin from the start state, where "CheckTousHeure" and "Checkt5I" are ticked, and list the
// clicks that follow. The last two columns must follow the order of kTimeBoxes, because shown()
// and ticked() return names in that order.
void tst_SchedulePicker::hoursAndMinutes_data() {
    QTest::addColumn<ScheduleVariant>("variant");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("notices");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QStringList>("shownBoxes");
    QTest::addColumn<QStringList>("tickedBoxes");

    const auto S = ScheduleVariant::Standard;
    const auto P = ScheduleVariant::Perfmon;
    const auto F = ScheduleVariant::FixedTime;
    const QStringList everyHourOnly = {"CheckTousHeure"};
    const QStringList none;

    // The expected results of the standard block.
    QTest::newRow("start") << S << QStringList{} << 0 << "all" << kFive
                           << QStringList{"CheckTousHeure", "Checkt5I"}
                           << QStringList{"CheckTousHeure", "Checkt5I"};
    // With every hour unticked and no other hour box ticked, the block falls back to once a day at
    // 00:00. The 5 minute tick is dropped with it, so both texts become "0," and one notice
    // appears.
    QTest::newRow("untick every hour") << S << QStringList{"CheckTousHeure"} << 1 << "0,"
                                       << "0," << kHourBoxes << none;
    // Every hour is still ticked, so this means once an hour on the hour: no notice. All seven
    // choices open up.
    QTest::newRow("untick 5 min") << S << QStringList{"Checkt5I"} << 0 << "all"
                                  << "0," << kAllSeven << everyHourOnly;
    // Picking an hour interval clears the every hour tick and hides the other boxes; the only way
    // on is to untick it.
    QTest::newRow("untick 5 min, tick 12 hours")
        << S << QStringList{"Checkt5I", "Checkt12H"} << 0 << "0,12,"
        << "0," << QStringList{"Checkt12H"} << QStringList{"Checkt12H"};
    // Unticking 12 hours does not bring every hour back. Nothing is ticked, so this is once a day
    // and raises the notice.
    QTest::newRow("untick 5 min, tick and untick 12 hours")
        << S << QStringList{"Checkt5I", "Checkt12H", "Checkt12H"} << 1 << "0,"
        << "0," << kHourBoxes << none;
    QTest::newRow("untick 5 min, tick 30 min") << S << QStringList{"Checkt5I", "Checkt30I"} << 0 << "all"
                                               << "30,0," << QStringList{"CheckTousHeure", "Checkt30I"}
                                               << QStringList{"CheckTousHeure", "Checkt30I"};
    QTest::newRow("untick 5 min, tick 30 min, untick every hour")
        << S << QStringList{"Checkt5I", "Checkt30I", "CheckTousHeure"} << 1 << "0,"
        << "0," << kHourBoxes << none;

    // Further paths through the same rules.
    QTest::newRow("6 hours") << S << QStringList{"Checkt5I", "Checkt6H"} << 0 << "0,6,12,18,"
                             << "0," << QStringList{"Checkt6H"} << QStringList{"Checkt6H"};
    // 24 / 3 gives eight entries, from 0 to 21.
    QTest::newRow("3 hours") << S << QStringList{"Checkt5I", "Checkt3H"} << 0 << "0,3,6,9,12,15,18,21,"
                             << "0," << QStringList{"Checkt3H"} << QStringList{"Checkt3H"};
    // Minute choices sit beside every hour and do not replace it. The four entries run 15, 30, 45
    // and then 0 for the full hour.
    QTest::newRow("15 min") << S << QStringList{"Checkt5I", "Checkt15I"} << 0 << "all"
                            << "15,30,45,0," << QStringList{"CheckTousHeure", "Checkt15I"}
                            << QStringList{"CheckTousHeure", "Checkt15I"};
    // Unlike an hour interval, a minute interval can be unticked without a notice, because every
    // hour stays ticked. The block is back where unticking 5 min left it.
    QTest::newRow("untick 15 min hides nothing")
        << S << QStringList{"Checkt5I", "Checkt15I", "Checkt15I"} << 0 << "all"
        << "0," << kAllSeven << everyHourOnly;
    QTest::newRow("5 min again") << S << QStringList{"Checkt5I", "Checkt5I"} << 0 << "all" << kFive
                                 << QStringList{"CheckTousHeure", "Checkt5I"}
                                 << QStringList{"CheckTousHeure", "Checkt5I"};
    // The hour text returns to "all" but the minutes stay at "0,", since the 5 minute tick was
    // lost on the way. The 12, 6 and 3 hour boxes are hidden here, unlike after unticking 5 min
    // from the start.
    QTest::newRow("every hour again after once a day")
        << S << QStringList{"CheckTousHeure", "CheckTousHeure"} << 1 << "all"
        << "0," << QStringList{"CheckTousHeure", "Checkt30I", "Checkt15I", "Checkt5I"} << everyHourOnly;
    QTest::newRow("every hour after 12 hours unticked")
        << S << QStringList{"Checkt5I", "Checkt12H", "Checkt12H", "CheckTousHeure"} << 1 << "all"
        << "0," << QStringList{"CheckTousHeure", "Checkt30I", "Checkt15I", "Checkt5I"} << everyHourOnly;
    // The notice belongs to each fall back to once a day, not to the block's first one: unticking
    // every hour raises one, ticking 12 hours none, unticking it again the second.
    QTest::newRow("notice at every once-a-day build")
        << S << QStringList{"CheckTousHeure", "Checkt12H", "Checkt12H"} << 2 << "0,"
        << "0," << kHourBoxes << none;
    QTest::newRow("30 min after once a day")
        << S << QStringList{"CheckTousHeure", "CheckTousHeure", "Checkt30I"} << 1 << "all"
        << "30,0," << QStringList{"CheckTousHeure", "Checkt30I"}
        << QStringList{"CheckTousHeure", "Checkt30I"};

    // Perfmon keeps "5 min." shown once a day; ticking it brings every hour and its Hour back.
    QTest::newRow("perfmon start") << P << QStringList{} << 0 << "all" << kFive
                                   << QStringList{"CheckTousHeure", "Checkt5I"}
                                   << QStringList{"CheckTousHeure", "Checkt5I"};
    // Differs from the standard block by one extra box on show; the texts and the notice are the
    // same.
    QTest::newRow("perfmon untick every hour") << P << QStringList{"CheckTousHeure"} << 1 << "0,"
                                               << "0," << kHourBoxes + QStringList{"Checkt5I"} << none;
    QTest::newRow("perfmon tick the shown 5 min once a day")
        << P << QStringList{"CheckTousHeure", "Checkt5I"} << 1 << "all" << kFive
        << QStringList{"CheckTousHeure", "Checkt5I"} << QStringList{"CheckTousHeure", "Checkt5I"};
    // The 30 minute tick is cleared and its box hidden, while "Checkt5I" comes back on show
    // without a tick.
    QTest::newRow("perfmon 30 min then untick every hour")
        << P << QStringList{"Checkt5I", "Checkt30I", "CheckTousHeure"} << 1 << "0,"
        << "0," << kHourBoxes + QStringList{"Checkt5I"} << none;
    QTest::newRow("perfmon 12 hours untick")
        << P << QStringList{"Checkt5I", "Checkt12H", "Checkt12H"} << 1 << "0,"
        << "0," << kHourBoxes + QStringList{"Checkt5I"} << none;

    // The scheduler's interval mode follows the same rules.
    QTest::newRow("scheduler untick every hour") << F << QStringList{"CheckTousHeure"} << 1 << "0,"
                                                 << "0," << kHourBoxes << none;
    QTest::newRow("scheduler 6 hours") << F << QStringList{"Checkt5I", "Checkt6H"} << 0 << "0,6,12,18,"
                                       << "0," << QStringList{"Checkt6H"} << QStringList{"Checkt6H"};
}

// Replays the clicks on a new block and compares the outcome with the row. QTEST reads the
// expected value from the named column, so those names must match the ones in the _data slot.
void tst_SchedulePicker::hoursAndMinutes() {
    QFETCH(ScheduleVariant, variant);
    QFETCH(QStringList, clicks);
    kv::test::UiRecorder ui;
    Host host(variant);
    QVERIFY(steps(host.picker, clicks));
    QTEST(notices(ui), "notices");
    QTEST(host.picker->hourSelection(), "hour");
    QTEST(host.picker->minuteSelection(), "minute");
    QTEST(shown(host.picker, kTimeBoxes), "shownBoxes");
    QTEST(ticked(host.picker, kTimeBoxes), "tickedBoxes");
    // The month and day half is left alone.
    QCOMPARE(host.picker->monthSelection(), QStringLiteral("all"));
    QCOMPARE(host.picker->daySelection(), QStringLiteral("all"));
    const QStringList everyDate = {"CheckTousMois", "CheckTousJours"};
    QCOMPARE(shown(host.picker, kDateBoxes), everyDate);
    QCOMPARE(ticked(host.picker, kDateBoxes), everyDate);
}

// Covers the month and day half, whose two sides work alike but independently. Expected lists
// follow kDateBoxes: single months, single days, then "CheckTousMois" and "CheckTousJours".
void tst_SchedulePicker::monthsAndDays_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QStringList>("shownBoxes");
    QTest::addColumn<QStringList>("tickedBoxes");

    const QStringList everyMonth = {"CheckTousMois"};
    const QStringList everyDay = {"CheckTousJours"};
    const QStringList both = {"CheckTousMois", "CheckTousJours"};

    // No month chosen gives an empty text, not "all", and raises no notice. The twelve boxes
    // appear and "CheckTousMois" stays on show, so the operator can go back.
    QTest::newRow("untick every month")
        << QStringList{"CheckTousMois"} << QString() << "all" << kMonthBoxes + both << everyDay;
    QTest::newRow("untick every day")
        << QStringList{"CheckTousJours"} << "all" << QString() << kDayBoxes + both << everyMonth;
    // Three rows for each month, 36 in all. For "CheckMars" they expect "March,", then "all", then
    // an empty text.
    for (int i = 0; i < kMonthBoxes.size(); ++i) {
        const QString box = kMonthBoxes.at(i);
        QTest::addRow("%s alone", qPrintable(box))
            << QStringList{"CheckTousMois", box} << kMonthItems.at(i) << "all" << kMonthBoxes + both
            << QStringList{box, "CheckTousJours"};
        QTest::addRow("%s then every month", qPrintable(box))
            << QStringList{"CheckTousMois", box, "CheckTousMois"} << "all"
            << "all" << both << both;
        // Turning every month on must clear the single month, not just hide it. If the tick
        // survived, turning it off again would bring "March," back instead of the empty text.
        QTest::addRow("%s, every month on and off", qPrintable(box))
            << QStringList{"CheckTousMois", box, "CheckTousMois", "CheckTousMois"} << QString() << "all"
            << kMonthBoxes + both << everyDay;
    }
    // The same three rows for each day, with the month half staying at "all".
    for (int i = 0; i < kDayBoxes.size(); ++i) {
        const QString box = kDayBoxes.at(i);
        QTest::addRow("%s alone", qPrintable(box))
            << QStringList{"CheckTousJours", box} << "all" << kDayItems.at(i) << kDayBoxes + both
            << QStringList{box, "CheckTousMois"};
        QTest::addRow("%s then every day", qPrintable(box))
            << QStringList{"CheckTousJours", box, "CheckTousJours"} << "all"
            << "all" << both << both;
        QTest::addRow("%s, every day on and off", qPrintable(box))
            << QStringList{"CheckTousJours", box, "CheckTousJours", "CheckTousJours"} << "all" << QString()
            << kDayBoxes + both << everyMonth;
    }
    // Clicked March first, yet the text reads "January,March,": it follows the calendar, not the
    // clicks.
    QTest::newRow("march then january in calendar order")
        << QStringList{"CheckTousMois", "CheckMars", "CheckJanv"} << "January,March,"
        << "all" << kMonthBoxes + both << QStringList{"CheckJanv", "CheckMars", "CheckTousJours"};
    // Removing the last month leaves the text empty; every month is not ticked again by itself.
    QTest::newRow("march and january unticked again")
        << QStringList{"CheckTousMois", "CheckMars", "CheckJanv", "CheckMars", "CheckJanv"} << QString()
        << "all" << kMonthBoxes + both << everyDay;
    // Twelve ticks are still written out as twelve names; "all" comes from "CheckTousMois" alone.
    QTest::newRow("all twelve months are a list")
        << QStringList{"CheckTousMois"} + kMonthBoxes << kMonthItems.join(QString()) << "all"
        << kMonthBoxes + both << kMonthBoxes + everyDay;
    QTest::newRow("whole week is a list")
        << QStringList{"CheckTousJours"} + kDayBoxes << "all" << kDayItems.join(QString()) << kDayBoxes + both
        << kDayBoxes + everyMonth;
    // Interleaves both halves to show that opening one neither closes nor clears the other.
    QTest::newRow("both halves at once")
        << QStringList{"CheckTousMois", "CheckTousJours", "CheckJuin", "CheckVendredi"} << "june,"
        << "friday," << kMonthBoxes + kDayBoxes + both << QStringList{"CheckJuin", "CheckVendredi"};
}

// Runs on the standard block alone and expects no message at all, since an empty month or day
// choice is accepted silently.
void tst_SchedulePicker::monthsAndDays() {
    QFETCH(QStringList, clicks);
    kv::test::UiRecorder ui;
    Host host(ScheduleVariant::Standard);
    QVERIFY(steps(host.picker, clicks));
    QCOMPARE(ui.shown().size(), 0);
    QTEST(host.picker->monthSelection(), "month");
    QTEST(host.picker->daySelection(), "day");
    QTEST(shown(host.picker, kDateBoxes), "shownBoxes");
    QTEST(ticked(host.picker, kDateBoxes), "tickedBoxes");
    // The hour and minute half is left alone.
    QCOMPARE(host.picker->hourSelection(), QStringLiteral("all"));
    QCOMPARE(host.picker->minuteSelection(), kFive);
    const QStringList start = {"CheckTousHeure", "Checkt5I"};
    QCOMPARE(shown(host.picker, kTimeBoxes), start);
    QCOMPARE(ticked(host.picker, kTimeBoxes), start);
}

// Checks the two lists before anything is ticked. They are filled from the start although they are
// still hidden, and no hour or minute is preselected.
void tst_SchedulePicker::fixedTimeStart() {
    Host host(ScheduleVariant::FixedTime);
    auto* hours = host.picker->findChild<QComboBox*>("ComboHours");
    auto* minutes = host.picker->findChild<QComboBox*>("ComboMinutes");
    // The pointers are used right below, so a missing list has to end the test here.
    QVERIFY(hours && minutes);
    QStringList hourItems;
    for (int i = 0; i < hours->count(); ++i)
        hourItems << hours->itemText(i);
    QStringList expectedHours;
    // Hours run from 1 to 23 without a leading zero, while the minute list writes its zero as
    // "00".
    for (int h = 1; h <= 23; ++h)
        expectedHours << QString::number(h);
    QCOMPARE(hourItems, expectedHours);
    QVERIFY(!hourItems.contains("0"));
    QStringList minuteItems;
    for (int i = 0; i < minutes->count(); ++i)
        minuteItems << minutes->itemText(i);
    QCOMPARE(minuteItems, (QStringList{"00", "10", "20", "30", "40", "50", "59"}));
    // Index -1 means nothing is chosen, which reads as an empty text. As the lists are not
    // editable, an operator can only pick entries, not enter other values.
    for (auto* combo : {hours, minutes}) {
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QString());
        QVERIFY(!combo->isEditable());
    }
    QCOMPARE(host.picker->findChild<QLabel*>("LabelH")->text(), QStringLiteral("Hours"));
    QCOMPARE(host.picker->findChild<QLabel*>("LabelH")->buddy(), hours);
    QCOMPARE(host.picker->findChild<QLabel*>("LabelM")->text(), QStringLiteral("Minutes"));
    QCOMPARE(host.picker->findChild<ValueCheckBox*>("CheckBoxSched")->text(), QStringLiteral("Schedule"));
    QVERIFY(!host.picker->fixedTimeChosen());
    QCOMPARE(host.picker->fixedHoursText(), QString());
    QCOMPARE(host.picker->fixedMinutesText(), QString());
}

// Ticking "CheckBoxSched" swaps the interval boxes for the two lists; unticking it swaps them
// back, but into the once-a-day state and not the start state. "CheckBoxSched" follows the hour
// and minute names in the expected lists because the test asks for kTimeBoxes first.
void tst_SchedulePicker::fixedTime_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("notices");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QStringList>("shownBoxes"); // hour and minute group, then the fixed-time controls
    QTest::addColumn<QStringList>("tickedBoxes");

    const QStringList lists = {"CheckBoxSched", "LabelH", "ComboHours", "LabelM", "ComboMinutes"};
    // Until an entry is picked the texts are empty, which differs from the "0," of once a day.
    QTest::newRow("schedule with nothing chosen") << QStringList{"CheckBoxSched"} << 0 << QString()
                                                  << QString() << lists << QStringList{"CheckBoxSched"};
    // A fixed time is passed on as the bare entry: "7" and "30", without the trailing comma of the
    // interval lists.
    QTest::newRow("7 and 30") << QStringList{"CheckBoxSched", "ComboHours=7", "ComboMinutes=30"} << 0 << "7"
                              << "30" << lists << QStringList{"CheckBoxSched"};
    QTest::newRow("23 and 59") << QStringList{"CheckBoxSched", "ComboHours=23", "ComboMinutes=59"} << 0
                               << "23"
                               << "59" << lists << QStringList{"CheckBoxSched"};
    QTest::newRow("hour only") << QStringList{"CheckBoxSched", "ComboHours=12"} << 0 << "12" << QString()
                               << lists << QStringList{"CheckBoxSched"};
    QTest::newRow("schedule on and off")
        << QStringList{"CheckBoxSched", "CheckBoxSched"} << 1 << "0,"
        << "0," << kHourBoxes + QStringList{"CheckBoxSched"} << QStringList{};
    // The chosen 7 and 30 no longer count after unticking; both texts are "0," and the notice
    // appears.
    QTest::newRow("fixed time chosen, then off")
        << QStringList{"CheckBoxSched", "ComboHours=7", "ComboMinutes=30", "CheckBoxSched"} << 1 << "0,"
        << "0," << kHourBoxes + QStringList{"CheckBoxSched"} << QStringList{};
    // The 30 minute choice made before switching does not return afterwards: no box is ticked and
    // the minutes read "0,".
    QTest::newRow("30 min kept hidden, then off")
        << QStringList{"Checkt5I", "Checkt30I", "CheckBoxSched", "CheckBoxSched"} << 1 << "0,"
        << "0," << kHourBoxes + QStringList{"CheckBoxSched"} << QStringList{};
    QTest::newRow("off, then every hour")
        << QStringList{"CheckBoxSched", "CheckBoxSched", "CheckTousHeure"} << 1 << "all"
        << "0," << QStringList{"CheckTousHeure", "Checkt30I", "Checkt15I", "Checkt5I", "CheckBoxSched"}
        << QStringList{"CheckTousHeure"};
}

// Replays the clicks on the FixedTime block and checks that the month and day half stays at "all"
// throughout.
void tst_SchedulePicker::fixedTime() {
    QFETCH(QStringList, clicks);
    kv::test::UiRecorder ui;
    Host host(ScheduleVariant::FixedTime);
    QVERIFY(steps(host.picker, clicks));
    QTEST(notices(ui), "notices");
    QTEST(host.picker->hourSelection(), "hour");
    QTEST(host.picker->minuteSelection(), "minute");
    QTEST(shown(host.picker, kTimeBoxes + kFixedControls), "shownBoxes");
    QTEST(ticked(host.picker, kTimeBoxes + QStringList{"CheckBoxSched"}), "tickedBoxes");
    QCOMPARE(host.picker->monthSelection(), QStringLiteral("all"));
    QCOMPARE(host.picker->daySelection(), QStringLiteral("all"));
    // While a fixed time is chosen, the general selections and the fixed-time texts must agree,
    // even when empty. The rows that end with the box unticked skip this.
    if (host.picker->fixedTimeChosen()) {
        QCOMPARE(host.picker->fixedHoursText(), host.picker->hourSelection());
        QCOMPARE(host.picker->fixedMinutesText(), host.picker->minuteSelection());
    }
}

// The rules hang on the operator's click, not on the value. Setting both boxes to 0 by code leaves
// the texts at "all", opens no month boxes and raises no notice.
void tst_SchedulePicker::valueSetByCodeRunsNoRule() {
    kv::test::UiRecorder ui;
    Host host(ScheduleVariant::Standard);
    host.picker->findChild<ValueCheckBox*>("CheckTousMois")->setValue(0);
    host.picker->findChild<ValueCheckBox*>("CheckTousHeure")->setValue(0);
    QCOMPARE(ui.shown().size(), 0);
    QCOMPARE(host.picker->monthSelection(), QStringLiteral("all"));
    QCOMPARE(host.picker->hourSelection(), QStringLiteral("all"));
    QCOMPARE(shown(host.picker, kMonthBoxes), QStringList());
    // A value other than 1 reads as unticked; the operator's click then runs the unticked case.
    auto* everyMonth = host.picker->findChild<ValueCheckBox*>("CheckTousMois");
    everyMonth->setValue(2);
    QCOMPARE(everyMonth->value(), 0);
    // Ticked again by code so that the next click unticks it; that click runs the rule, shows the
    // twelve boxes and empties the month text.
    everyMonth->setValue(1);
    QVERIFY(step(host.picker, "CheckTousMois"));
    QCOMPARE(shown(host.picker, kMonthBoxes), kMonthBoxes);
    QCOMPARE(host.picker->monthSelection(), QString());
}

// Two blocks alive at once must share no state: changing the first leaves the second at its start
// values, and the other way round.
void tst_SchedulePicker::twoBlocksKeepApart() {
    kv::test::UiRecorder ui;
    Host first(ScheduleVariant::Standard);
    Host second(ScheduleVariant::Standard);
    QVERIFY(steps(first.picker, {"CheckTousMois", "CheckMai", "CheckTousHeure"}));
    QCOMPARE(notices(ui), 1);
    QCOMPARE(first.picker->monthSelection(), QStringLiteral("May,"));
    QCOMPARE(first.picker->hourSelection(), QStringLiteral("0,"));
    const QStringList start = {"CheckTousMois", "CheckTousJours", "CheckTousHeure", "Checkt5I"};
    QCOMPARE(shown(second.picker, kDateBoxes + kTimeBoxes), start);
    QCOMPARE(ticked(second.picker, kDateBoxes + kTimeBoxes), start);
    QCOMPARE(second.picker->monthSelection(), QStringLiteral("all"));
    QCOMPARE(second.picker->hourSelection(), QStringLiteral("all"));
    QCOMPARE(second.picker->minuteSelection(), kFive);

    QVERIFY(steps(second.picker, {"Checkt5I", "Checkt6H"}));
    QCOMPARE(second.picker->hourSelection(), QStringLiteral("0,6,12,18,"));
    QCOMPARE(first.picker->hourSelection(), QStringLiteral("0,"));
    QCOMPARE(first.picker->minuteSelection(), QStringLiteral("0,"));
    QCOMPARE(shown(first.picker, kTimeBoxes), kHourBoxes);
    // Still 1, as the count covers both blocks from the beginning and picking 6 hours in the
    // second raises no notice.
    QCOMPARE(notices(ui), 1);
}

// Widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(tst_SchedulePicker)
#include "tst_SchedulePicker.moc"
