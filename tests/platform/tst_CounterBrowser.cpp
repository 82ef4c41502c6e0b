/*
 * Checks the counter browser in two ways: as a dialog driven through its named child widgets, and
 * as a call to `ui::BrowseCounters` that a recorder answers. The dialog starts from a catalogue of
 * one computer and builds its chosen paths from the machine, object, counter and instance
 * selected. Entering another computer replaces that catalogue through a callback, here a lambda
 * that records what it was asked. The dialogs are never shown, so visibility is tested relative to
 * the dialog.
 */
#include "platform/CounterBrowser.h"
#include "tests/support/ui/UiSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace kv;

namespace {
// Two objects of different shape: Processor has instances, Memory has none, and the paths of the
// two are formed differently.
platform::CounterCatalogue smallCatalogue() {
    return {QStringLiteral("SRV01"),
            {{QStringLiteral("Processor"),
              {QStringLiteral("% Processor Time")},
              {QStringLiteral("_Total"), QStringLiteral("0"), QStringLiteral("1")}},
             {QStringLiteral("Memory"),
              {QStringLiteral("Available MBytes"), QStringLiteral("% Committed Bytes In Use")},
              {}}}};
}

// Sets the state of every item, so the selection becomes exactly `texts` and whatever was selected
// before is dropped. An empty list clears it.
void select(QListWidget* list, const QStringList& texts) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(texts.contains(list->item(i)->text()));
}
} // namespace

class tst_CounterBrowser final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheDetailLevelAsked_data();
    void showsTheDetailLevelAsked();
    void chosenPathsAreEveryCounterOfEveryInstance();

    // A computer typed into the field is listed through `catalogueOf`; its paths name it. One that is
    // not reached says why and offers nothing.
    void anotherComputersCounters();

    // The browse goes through the seam with this machine's catalogue and gives back the script's answer.
    void theBrowseIsAnsweredByTheRecorder();
};

// The level is a label, not a filter. 0 asks for none and 150 lies between known values without
// being one; both hide the row.
void tst_CounterBrowser::showsTheDetailLevelAsked_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("shown"); // empty: no level row
    QTest::newRow("novice") << 100 << "Novice";
    QTest::newRow("wizard") << 400 << "Wizard";
    QTest::newRow("none asked") << 0 << "";
    QTest::newRow("no level") << 150 << "";
}

void tst_CounterBrowser::showsTheDetailLevelAsked() {
    QFETCH(int, level);
    QFETCH(QString, shown);
    platform::CounterBrowser dialog(smallCatalogue());
    dialog.setDetailLevel(level);
    auto* text = test::child<QLabel>(&dialog, "DetailLevel");
    QCOMPARE(text->text(), shown);
    // `isVisible()` would be false for any child of a dialog that was not opened. `isVisibleTo`
    // tells whether the label would appear if it were.
    QCOMPARE(text->isVisibleTo(&dialog), !shown.isEmpty());
    // every level offers every counter
    QCOMPARE(test::child<QComboBox>(&dialog, "Objects")->count(), 2);
}

void tst_CounterBrowser::chosenPathsAreEveryCounterOfEveryInstance() {
    platform::CounterBrowser dialog(smallCatalogue());
    auto* objects = test::child<QComboBox>(&dialog, "Objects");
    auto* counters = test::child<QListWidget>(&dialog, "Counters");
    auto* instances = test::child<QListWidget>(&dialog, "Instances");
    // the first counter of the first instance is chosen from the start
    QCOMPARE(dialog.chosenPaths(), QStringList{"\\\\SRV01\\Processor(_Total)\\% Processor Time"});
    // One counter with two instances gives two paths, in the order of the instance list.
    select(instances, {"0", "1"});
    QCOMPARE(dialog.chosenPaths(), (QStringList{"\\\\SRV01\\Processor(0)\\% Processor Time",
                                                "\\\\SRV01\\Processor(1)\\% Processor Time"}));
    // Processor has instances, so with none selected there is no path, even though a counter is
    // still chosen.
    select(instances, {});
    QCOMPARE(dialog.chosenPaths(), QStringList());

    objects->setCurrentIndex(1);
    // Memory has no instances: the list is disabled, and the path leaves out the part in
    // parentheses. An empty instance selection no longer means an empty result.
    QVERIFY(!instances->isEnabled());
    select(counters, {"Available MBytes", "% Committed Bytes In Use"});
    QCOMPARE(dialog.chosenPaths(), (QStringList{"\\\\SRV01\\Memory\\Available MBytes",
                                                "\\\\SRV01\\Memory\\% Committed Bytes In Use"}));
}

void tst_CounterBrowser::anotherComputersCounters() {
    QStringList asked;
    // Knows just "web1". For another name it sets the error and returns an empty catalogue, which
    // is how a computer that was not reached is reported.
    const platform::CatalogueOf catalogueOf = [&asked](const QString& machine, QString* error) {
        asked << machine;
        if (machine == QLatin1String("web1"))
            return platform::CounterCatalogue{machine, {{"System", {"Processes", "Threads"}, {}}}};
        *error = QStringLiteral("The RPC server is unavailable.");
        return platform::CounterCatalogue{};
    };
    platform::CounterBrowser dialog(smallCatalogue(), nullptr, catalogueOf);
    auto* machine = test::child<QLineEdit>(&dialog, "Machine");
    auto* error = test::child<QLabel>(&dialog, "MachineError");
    auto* objects = test::child<QComboBox>(&dialog, "Objects");
    QCOMPARE(machine->text(), QStringLiteral("\\\\SRV01"));
    // `setText` does not emit `editingFinished`, so the signal is emitted by hand to stand for the
    // user leaving the field.
    const auto enter = [&](const QString& text) {
        machine->setText(text);
        Q_EMIT machine->editingFinished();
    };
    enter(QStringLiteral("\\\\web1"));
    // The leading backslashes belong to the field's display; the callback gets the bare name.
    QCOMPARE(asked, QStringList{"web1"});
    QCOMPARE(objects->count(), 1);
    QCOMPARE(objects->itemText(0), QStringLiteral("System"));
    QVERIFY(!error->isVisibleTo(&dialog));
    // As with the first catalogue, the first counter is chosen at once: Processes, not Threads.
    QCOMPARE(dialog.chosenPaths(), QStringList{"\\\\web1\\System\\Processes"});
    // The name is compared without regard to case, and "web1" is already listed, so no second
    // request goes out.
    enter(QStringLiteral("WEB1")); // the computer listed: not asked again
    QCOMPARE(asked.size(), 1);

    enter(QStringLiteral("nowhere"));
    QCOMPARE(machine->text(), QStringLiteral("\\\\nowhere"));
    QVERIFY(error->isVisibleTo(&dialog));
    QCOMPARE(error->text(), QStringLiteral("The RPC server is unavailable."));
    // The objects of web1 are taken away as well. Left in place, they would offer counters under
    // the name of a computer that was not reached.
    QCOMPARE(objects->count(), 0);
    QCOMPARE(dialog.chosenPaths(), QStringList());
    enter(QStringLiteral("nowhere")); // asked again: it was not listed
    QCOMPARE(asked, (QStringList{"web1", "nowhere", "nowhere"}));

    // without a way to list others, only this catalogue's computer
    platform::CounterBrowser plain(smallCatalogue());
    auto* field = test::child<QLineEdit>(&plain, "Machine");
    field->setText(QStringLiteral("web1"));
    Q_EMIT field->editingFinished();
    QCOMPARE(plain.chosenPaths(), QStringList());
    // With no callback given, another name ends like a failed request: a visible error and no
    // paths.
    QVERIFY(test::child<QLabel>(&plain, "MachineError")->isVisibleTo(&plain));
}

void tst_CounterBrowser::theBrowseIsAnsweredByTheRecorder() {
    test::UiRecorder recorder;
    test::CounterRecorder counters;
    const QStringList picked{"\\\\SRV01\\Memory\\Available MBytes", "\\\\SRV01\\System\\Threads"};
    recorder.answerCounters(picked);
    QCOMPARE(ui::BrowseCounters(nullptr, 400), picked);
    // The one scripted answer was used up by the first call. A cancelled browse is an empty list,
    // and it is recorded like an answered one, hence two entries.
    QCOMPARE(ui::BrowseCounters(nullptr, 0), QStringList()); // no answer left: cancelled
    QCOMPARE(recorder.shown().size(), 2);
    const test::UiRecorder::Shown& shown = recorder.shown().first();
    QCOMPARE(shown.kind, QStringLiteral("counters"));
    QCOMPARE(shown.detailLevel, 400);
    QCOMPARE(shown.offered, counters.catalogue().paths());
    // Guards the comparison above, which two empty lists would pass as well.
    QVERIFY(!shown.offered.isEmpty());
}

QTEST_MAIN(tst_CounterBrowser)
#include "tst_CounterBrowser.moc"
