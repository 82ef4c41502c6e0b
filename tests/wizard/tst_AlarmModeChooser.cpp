/*
 * Checks the window in which the user chooses the kind of alert, for each entry of ChooserRows. A
 * chooser carries the picked values in hidden fields, and a click on one of its three links copies
 * them into the matching editor and closes the chooser. The tests fill those fields, click, and
 * then look for the editor in WindowRegistry. The Close button must end the chooser without
 * opening anything.
 */
#include "editors/AlertEditor.h"
#include "editors/EditorProfiles.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/LabelLink.h"
#include "widgets/WindowRegistry.h"
#include "wizard/AlarmModeChooser.h"
#include "wizard/WizardWindows.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kv;
using test::child;

class tst_AlarmModeChooser final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void startState_data();
    void startState();
    void handOff_data();
    void handOff();
    void closeHandsNothingOn();
};

void tst_AlarmModeChooser::initTestCase() {
    RegisterWizardWindows();
}

void tst_AlarmModeChooser::cleanup() {
    test::closeAllWindows();
}

void tst_AlarmModeChooser::startState_data() {
    QTest::addColumn<QString>("name");
    // The rows come from the table itself, so an entry added there is tested without a change
    // here.
    for (const ChooserRow& row : ChooserRows::all())
        QTest::newRow(qPrintable(row.name)) << row.name;
}

void tst_AlarmModeChooser::startState() {
    QFETCH(QString, name);
    auto* chooser = WindowRegistry::instance().open<AlarmModeChooser>(name);
    QVERIFY(chooser);
    // The leading blank is part of the title.
    QVERIFY(chooser->windowTitle().startsWith(QLatin1Char(' ')));
    // Counter choosers also carry a rule and an alarm value. The loop still runs to 5 for the
    // others: with three carriers, i = 4 demands that Text4 does not exist.
    const int carriers = chooser->row().counter ? 5 : 3;
    for (int i = 1; i <= 5; ++i) {
        auto* field = chooser->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i));
        QCOMPARE(field != nullptr, i <= carriers);
        if (field) {
            // Until it is filled, a field holds its own name as text.
            QCOMPARE(field->text(), QStringLiteral("Text%1").arg(i));
            QVERIFY(field->isHidden());
        }
    }
    // Compared to the letter: the first two end in a blank, the third does not.
    const QStringList tips{"Choose alarm mode Create SMTP alert ", "Choose alarm mode Create LOG alert ",
                           "Choose alarm mode Create SCRIPT alert"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(chooser->link(i)->toolTip(), tips.at(i));
    QCOMPARE(child<QWidget>(chooser, "xpPanelB")->toolTip(), QStringLiteral("Select action "));
    // The object name of the button differs from row to row, its caption does not.
    auto* close = child<QPushButton>(chooser, chooser->row().closeName);
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Close"));
}

void tst_AlarmModeChooser::handOff_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    for (const ChooserRow& row : ChooserRows::all())
        for (int i = 0; i < 3; ++i)
            QTest::newRow(qPrintable(row.name + QLatin1Char(' ') + row.editors[i])) << row.name << i;
}

// Every link hands the picked values, empty ones included, to its editor and closes the chooser.
void tst_AlarmModeChooser::handOff() {
    QFETCH(QString, name);
    QFETCH(int, index);
    test::TempAppFolder folder;
    test::UiRecorder ui;
    const ChooserRow& row = *ChooserRows::find(name);
    // Checked first, so that an editor without a profile fails here under its own name and not
    // later as a missing window.
    QVERIFY2(EditorProfiles::find(row.editors[index]), qPrintable(row.editors[index]));
    QPointer<AlarmModeChooser> chooser = WindowRegistry::instance().open<AlarmModeChooser>(name);
    chooser->Text1()->setText(QStringLiteral("DOM"));
    // Replaces the preset "Text2" with nothing; the editor must receive the empty text and not the
    // preset.
    chooser->Text2()->setText(QString());
    chooser->Text3()->setText(QStringLiteral("res"));
    if (row.counter) {
        chooser->Text4()->setText(QStringLiteral(">"));
        chooser->Text5()->setText(QStringLiteral("90"));
    }
    LabelLink* link = chooser->link(index);
    QTest::mouseClick(link, Qt::LeftButton);
    // Read before flushDeletes(), because the link is destroyed together with the chooser.
    QCOMPARE(link->linkColour(), LabelLink::visitedColour());
    test::flushDeletes();
    QVERIFY(!chooser);
    auto* editor = WindowRegistry::instance().find<AlertEditor>(row.editors[index]);
    QVERIFY(editor);
    QCOMPARE(editor->Text1()->text(), QStringLiteral("DOM"));
    QCOMPARE(editor->Text2()->text(), QString());
    QCOMPARE(editor->Text3()->text(), QStringLiteral("res"));
    if (row.counter) {
        QCOMPARE(editor->Text4()->text(), QStringLiteral(">"));
        // The alarm value changes its field on the way, from Text5 in the chooser to Text10 in the
        // editor. An editor may have a Text5 of its own, and the 90 must not land there. The
        // property is read by name, so the check needs no knowledge of that widget's type.
        QCOMPARE(editor->Text10()->text(), QStringLiteral("90"));
        if (auto* gateway = editor->findChild<QWidget*>(QStringLiteral("Text5")))
            QVERIFY(!gateway->property("currentText").toString().contains(QLatin1String("90")));
    }
    QCOMPARE(ui.shown().size(), 0);
}

void tst_AlarmModeChooser::closeHandsNothingOn() {
    QPointer<AlarmModeChooser> chooser =
        WindowRegistry::instance().open<AlarmModeChooser>("SelectSocketsAlerts");
    QTest::mouseClick(child<QPushButton>(chooser, "Close"), Qt::LeftButton);
    test::flushDeletes();
    QVERIFY(!chooser);
    // An empty list proves both that the chooser is gone and that no editor took its place.
    QCOMPARE(WindowRegistry::instance().names(), QStringList());
}

QTEST_MAIN(tst_AlarmModeChooser)
#include "tst_AlarmModeChooser.moc"
