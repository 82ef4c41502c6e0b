/*
 * Drives the alert catalogue window through its buttons, menu, server combo and public methods,
 * against a database in a fresh folder. A typical test builds a Fixture, adds rows through a
 * second connection, opens the window, and then compares field boxes, status panels and recorded
 * dialogs. Rows added after opening stay unseen until the window queries again, so the order of
 * add() and open() matters. Panel 1 shows the alarm mode, panel 2 the position, panel 3 the filter
 * and panel 4 a message. Texts are compared exactly, odd spaces and capitals included.
 */
#include "catalogue/CatalogueWindows.h"
#include "catalogue/Parameter.h"
#include "catalogue/ViewAlerts.h"
#include "common/AppFolder.h"
#include "common/Db.h"
#include "tests/catalogue/AlertSeed.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/SideMenu.h"
#include "widgets/WindowRegistry.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <unistd.h>

using namespace kv;

namespace {

// shownBoxes() looks only at these names, so a field box left out here could show a stale value
// without failing a test. Text9 and Text11 are not in the list and are checked directly.
const char* const kBoxes[] = {"Text1",       "Text2",       "Text3",       "Text20", "ZemTextBox1",
                              "ZemTextBox2", "ZemTextBox3", "ZemTextBox4", "Text5",  "Text6",
                              "Text7",       "Text8",       "Text21",      "Text22", "Text23"};

// A row of every kind, every resource column filled, so that what a kind empties shows.
QVariantHash fullRow(const QString& kind, const QString& server, const QString& status) {
    // The two empty arguments are the resource column and its value, which the other callers fill
    // for a single resource. Here the inserts below set all of the resources instead.
    QVariantHash v = test::alertOf(kind, server, {}, {}, status);
    v.insert("Service", "svc");
    v.insert("Process", "proc");
    v.insert("Port", "80");
    v.insert("Share", "shr");
    v.insert("Printer", "prn");
    v.insert("counter", "\\Processor(_Total)\\% Processor Time");
    v.insert("Rule", ">");
    v.insert("PerfValue", "90");
    return v;
}

} // namespace

class tst_ViewAlerts final : public QObject {
    Q_OBJECT

    // A fresh folder, a recorder for the dialogs and a second connection that plays the editors.
    struct Fixture {
        // Members are destroyed in reverse order, so the folder outlives the connection whose
        // database file lies in it. The window goes earlier still, in the destructor body, while
        // the recorder is alive.
        test::TempAppFolder home;
        test::UiRecorder ui;
        DbConnection other{QStringLiteral("editor")};
        // The pointer turns null when the window is deleted. Tests use that to see whether the
        // window is still there, and the destructor can then delete a null pointer without effect.
        QPointer<ViewAlerts> window;
        explicit Fixture(bool prepare = true)
            : home(prepare) {
            // With prepare false the fixture leaves the database unopened, so the tests for a
            // missing or unreadable file decide themselves what lies at that path.
            if (prepare)
                other.open(AppFolder::path(Known::ScheduleDb), nullptr);
        }
        ~Fixture() {
            // Closing a widget that deletes itself on close only schedules the deletion. The
            // explicit delete removes the window now, before the members it may depend on are
            // destroyed.
            test::closeAllWindows();
            delete window.data();
        }
        QSqlDatabase db() const { return other.database(); }
        // QVERIFY returns from add() only. A failed insert marks the test as failed, but the
        // calling test carries on with the row missing.
        void add(const QVariantHash& v) { QVERIFY(test::insertAlert(db(), v) > 0); }
        // Builds the window directly instead of asking the registry for it;
        // openedByNameOnceAndBroughtForward() covers the route by name.
        ViewAlerts* open() {
            window = new ViewAlerts;
            window->show();
            return window;
        }
        // The lookup is by object name and its result is used unchecked, so the name must belong
        // to a QLineEdit inside the open window.
        QString box(const char* name) const { return window->findChild<QLineEdit*>(name)->text(); }
        // A simulated mouse click also tests that the button is connected to its action, which a
        // direct method call would not.
        void click(const char* button) const {
            QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
        }
        QString position() const { return window->panelText(2); }
        // every field box that shows something, with its text
        QMap<QString, QString> shownBoxes() const {
            // Empty boxes are left out, so comparing the whole map proves two things at once: the
            // expected boxes hold their values and the rest of kBoxes is empty.
            QMap<QString, QString> shown;
            for (const char* name : kBoxes)
                if (!box(name).isEmpty())
                    shown.insert(name, box(name));
            return shown;
        }
    };

private Q_SLOTS:
    void init();
    void emptyTable();
    void navigationWrapsWithThePositionText();
    void eachKindShowsItsOwnFields_data();
    void eachKindShowsItsOwnFields();
    void nullColumnsShowEmpty();
    void kindFilters_data();
    void kindFilters();
    void menuClicksReachTheFilters();
    void theMenuWorksFromTheKeyboard_data();
    void theMenuWorksFromTheKeyboard();

    // Each box is announced by what it holds; the captions on the screen stay.
    void boxesAreAnnouncedByWhatTheyHold();
    void viewAll();
    void serverCombo();
    void serverFilter_data();
    void serverFilter();
    void detailsInWords();
    void deleteOneOfTwoTwins();

    // Without rights to write the folder the alerts are listed, and a delete says why it cannot be.
    void readOnlyFolderListsAndRefusesDelete();
    void deleteAnsweredNoAndAtTheEnds();
    void deleteOfARowChangedMeanwhileQueriesAgain();
    void failedDeleteSaysWhyAndKeepsTheSet();
    void othersSaveWhileTheCatalogueIsOpen();
    void openedByNameOnceAndBroughtForward();
    void closingEmptiesPanelsOneToThree();
    void missingDatabaseIsShownAndNotCreated();
    void unreadableDatabaseIsShown();
};

// QtTest calls init() before each test function and each data row, so the registration is repeated
// many times in one process and has to tolerate that.
void tst_ViewAlerts::init() {
    RegisterCatalogueWindows();
}

void tst_ViewAlerts::emptyTable() {
    Fixture f;
    ViewAlerts* w = f.open();
    QCOMPARE(w->windowTitle(), QStringLiteral("View / Delete alerts"));
    // Opening on an empty table leaves the position blank. It becomes " Record -1 of 0" only once
    // a navigation button has been clicked, as the loop below shows.
    QCOMPARE(w->panelText(4), QStringLiteral("No alert created!"));
    QCOMPARE(f.position(), QString());
    QVERIFY(f.shownBoxes().isEmpty());
    QCOMPARE(w->Cbo->count(), 0);
    QVERIFY(f.ui.messages().isEmpty());

    // Each text is exact: First and Last end in a space, Previous does not, and Next has a capital
    // R.
    const std::pair<const char*, const char*> moves[] = {{"CmdFirst", "No record! "},
                                                         {"CmdLast", "No record! "},
                                                         {"CmdPrevious", "No record!"},
                                                         {"CmdNext", "No Record!"}};
    for (const auto& [button, message] : moves) {
        f.click(button);
        QCOMPARE(w->panelText(4), QLatin1String(message));
        QCOMPARE(f.position(), QStringLiteral(" Record -1 of 0"));
    }
    // no question on an empty set
    w->DeleteCurrentAlert();
    QCOMPARE(w->panelText(4), QStringLiteral("No record!"));
    QVERIFY(f.ui.messages().isEmpty());

    // Without a row the request ends in a dialog, and no Parameter window may be left in the
    // registry.
    w->ShowAlertDetails();
    QCOMPARE(f.ui.messages(), QStringList{" No alert available, you must create a alert first! "});
    QCOMPARE(f.ui.shown().last().buttons, QMessageBox::Retry | QMessageBox::Cancel);
    QCOMPARE(f.ui.shown().last().icon, QMessageBox::NoIcon);
    QVERIFY(!WindowRegistry::instance().find("Parameter"));
}

void tst_ViewAlerts::navigationWrapsWithThePositionText() {
    Fixture f;
    for (const char* s : {"s1", "s2", "s3"})
        f.add(test::alertOf("SystemService", s, "Service", QStringLiteral("svc-") + s, "Stopped"));
    ViewAlerts* w = f.open();
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 3"));
    QCOMPARE(f.box("Text2"), QStringLiteral("s1"));
    QCOMPARE(w->panelText(1), QStringLiteral("Mode alarm SMTP"));

    // Each step starts where the one before ended. From s1, Previous wraps to s3 and Next wraps
    // back to s1; Next gives s2, Last gives s3, Next wraps to s1 again, and First stays there.
    const std::pair<const char*, const char*> steps[] = {{"CmdPrevious", "s3"}, {"CmdNext", "s1"},
                                                         {"CmdNext", "s2"},     {"CmdLast", "s3"},
                                                         {"CmdNext", "s1"},     {"CmdFirst", "s1"}};
    for (const auto& [button, server] : steps) {
        f.click(button);
        QCOMPARE(f.box("Text2"), QLatin1String(server));
        // The digit that ends the server name doubles as the expected position: "s3" must stand at
        // " Record 3 of 3". This holds because the rows were added in that order.
        QCOMPARE(f.position(), QStringLiteral(" Record %1 of 3").arg(QLatin1String(server).back()));
    }
    QCOMPARE(w->panelText(4), QString());
}

void tst_ViewAlerts::eachKindShowsItsOwnFields_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("shown"); // box=value

    const QStringList common{"Text1=CORP", "Text2=srv"};
    QTest::newRow("service") << "SystemService" << (common + QStringList{"Text3=svc", "Text20=Paused"});
    QTest::newRow("port") << "SystemWinsock"
                          << (common + QStringList{"ZemTextBox3=80", "ZemTextBox4=Paused"});
    QTest::newRow("process") << "SystemProcess"
                             << (common + QStringList{"ZemTextBox1=proc", "ZemTextBox2=Paused"});
    QTest::newRow("share") << "SystemShare" << (common + QStringList{"Text5=shr", "Text6=Paused"});
    QTest::newRow("printer") << "SystemPrinter" << (common + QStringList{"Text7=prn", "Text8=Paused"});
    // The row does store "Paused", but a counter has no box for it, so the expected list names no
    // status.
    QTest::newRow("counter: no status")
        << "PerfCounter"
        << (common + QStringList{"Text21=\\Processor(_Total)\\% Processor Time", "Text22=>", "Text23=90"});
    // These are the resource values that fullRow() stores. A kind that is not recognised shows all
    // of them, whereas a recognised kind empties the boxes of the others.
    const QStringList resources{"Text3=svc",      "ZemTextBox1=proc",
                                "ZemTextBox3=80", "Text5=shr",
                                "Text7=prn",      "Text21=\\Processor(_Total)\\% Processor Time",
                                "Text22=>",       "Text23=90"};
    // kinds without a status box show the common fields and no status, not the earlier row's
    QTest::newRow("scheduled script") << "SystemAction" << (common + resources);
    // The choice of boxes compares the kind with regard to case, so "systemprinter" is treated
    // like an unrecognised kind and not like a printer.
    QTest::newRow("kind in another case") << "systemprinter" << (common + resources);
}

void tst_ViewAlerts::eachKindShowsItsOwnFields() {
    QFETCH(QString, kind);
    QFETCH(QStringList, shown);
    Fixture f;
    // before it, a row that fills every status box in turn
    for (const char* k : {"SystemService", "SystemWinsock", "SystemProcess", "SystemShare", "SystemPrinter"})
        f.add(fullRow(k, "before", "Stopped"));
    f.add(fullRow(kind, "srv", "Paused"));
    ViewAlerts* w = f.open();
    // The window opens on row 1 and four clicks show rows 2 to 5, so each of the five status boxes
    // has been filled once before Last reaches row 6. A status that was not cleared would then
    // appear in shownBoxes().
    for (int i = 0; i < 4; ++i)
        f.click("CmdNext");
    f.click("CmdLast");
    QCOMPARE(f.position(), QStringLiteral(" Record 6 of 6"));
    QMap<QString, QString> expected;
    // Only the first '=' separates name and value, and everything after it is kept. "Text22=>"
    // gives the box Text22 and the value ">".
    for (const QString& pair : shown)
        expected.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QCOMPARE(f.shownBoxes(), expected);
    QCOMPARE(w->Text9->text(), kind);
    QCOMPARE(w->Text11->text(), QStringLiteral("all"));
    // The window itself is shown, so a false isVisible() means that the box, or something it sits
    // in, is hidden. It still carries the kind as text.
    QVERIFY(!w->Text9->isVisible());
}

void tst_ViewAlerts::nullColumnsShowEmpty() {
    Fixture f;
    f.add({{"SystemControl", "SystemService"}, {"server", "s"}});
    ViewAlerts* w = f.open();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Comparing the whole map also shows that no other box took a value.
    QCOMPARE(f.shownBoxes(), (QMap<QString, QString>{{"Text2", "s"}}));
    // A row without a mode leaves the prefix with its trailing space. Panel 1 is blank only when
    // there is no row at all, as after a filter that finds nothing.
    QCOMPARE(w->panelText(1), QStringLiteral("Mode alarm "));
}

void tst_ViewAlerts::kindFilters_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("panel3");
    QTest::addColumn<QString>("panel4");
    QTest::addColumn<QString>("firstServer");

    // The counts follow the eight rows added in kindFilters(): three services, two printers, one
    // counter, one share and one SystemAction, which none of the six filters selects. There is no
    // process or socket row, so those two filters come up empty.
    QTest::newRow("services") << 1 << 3 << "Only service alerts"
                              << ""
                              << "a1";
    QTest::newRow("processes, none") << 2 << 0 << "Only Process alerts"
                                     << "No record!"
                                     << "";
    QTest::newRow("perfmons") << 3 << 1 << "Only perfmon alerts"
                              << ""
                              << "c1";
    // The message for sockets ends in a space and the one for processes does not; the comparison
    // is exact.
    QTest::newRow("sockets, none") << 4 << 0 << "Only socket alerts"
                                   << "No record! "
                                   << "";
    QTest::newRow("shares") << 5 << 1 << "Only share alerts"
                            << ""
                            << "h1";
    QTest::newRow("printers ignore case") << 6 << 2 << "Only printer alerts"
                                          << ""
                                          << "p1";
}

void tst_ViewAlerts::kindFilters() {
    QFETCH(int, item);
    QFETCH(int, count);
    QFETCH(QString, panel3);
    QFETCH(QString, panel4);
    QFETCH(QString, firstServer);
    Fixture f;
    for (const char* s : {"a1", "a2", "a3"})
        f.add(fullRow("SystemService", s, "Stopped"));
    f.add(fullRow("SystemPrinter", "p1", "Stopped"));
    f.add(fullRow("PerfCounter", "c1", ""));
    f.add(fullRow("SystemShare", "h1", "Running"));
    f.add(fullRow("SystemPrinter", "p2", "Running"));
    f.add(fullRow("SystemAction", "x1", "NO_RULE"));
    ViewAlerts* w = f.open();
    f.click("CmdLast");
    // a message left by an earlier filter is emptied by every kind filter, shares too
    w->ShowAlertsOfKind(2);
    QCOMPARE(w->panelText(4), QStringLiteral("No record!"));

    w->DispatchFilterMenu(1, item);
    QCOMPARE(w->panelText(3), panel3);
    QCOMPARE(w->panelText(4), panel4);
    QCOMPARE(w->Cbo->currentText(), QStringLiteral("all Servers"));
    // A filter that finds nothing writes " Record -1 of 0", unlike opening on an empty table,
    // which leaves the position blank.
    QCOMPARE(f.position(),
             count ? QStringLiteral(" Record 1 of %1").arg(count) : QStringLiteral(" Record -1 of 0"));
    QCOMPARE(f.box("Text2"), firstServer);
    if (!count) {
        QVERIFY(f.shownBoxes().isEmpty());
        QCOMPARE(w->panelText(1), QString());
    }
    // navigation stays within the filter
    f.click("CmdPrevious");
    // Previous on the first row wraps to the last row of the filtered set. One arg() call replaces
    // both %1 marks, so three services give " Record 3 of 3".
    QCOMPARE(f.position(),
             count ? QStringLiteral(" Record %1 of %1").arg(count) : QStringLiteral(" Record -1 of 0"));
}

void tst_ViewAlerts::menuClicksReachTheFilters() {
    Fixture f;
    f.add(fullRow("SystemService", "a", "Stopped"));
    f.add(fullRow("SystemPrinter", "p", "Stopped"));
    ViewAlerts* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto* menu = w->findChild<SideMenu*>("xpSideMenu1");
    QVERIFY(menu);
    QCOMPARE(menu->groupCount(), 2);
    QCOMPARE(menu->groupCaption(1), QStringLiteral("Sorting..."));
    QCOMPARE(menu->groupCaption(2), QStringLiteral("Advanced..."));
    QStringList items;
    for (int g = 1; g <= 2; ++g)
        for (int i = 1; i <= menu->itemCount(g); ++i)
            items << menu->itemCaption(g, i);
    QCOMPARE(items, (QStringList{"Services", "Processes", "Perfmons", "Sockets", "Shares", "Printers",
                                 "View all alerts", "View details", "Delete this alert"}));
    // Takes a pair counted from zero and adds one to each number, because SideMenu counts from
    // one. The pair (0, 5) clicks group 1, item 6, which is Printers.
    auto clickItem = [menu](int g, int i) {
        QTest::mouseClick(menu->itemButton(g + 1, i + 1), Qt::LeftButton);
    };
    clickItem(0, 5);
    QCOMPARE(w->panelText(3), QStringLiteral("Only printer alerts"));
    QCOMPARE(f.box("Text7"), QStringLiteral("prn"));
    // the items keep the further setting the main window's menu has
    QVERIFY(menu->setItemVisited(1, 6, true));
    QVERIFY(menu->itemVisited(1, 6));
    QCOMPARE(menu->itemColour(1, 6), QColor(0, 0, 255));
    clickItem(1, 0);
    QCOMPARE(w->panelText(3), QStringLiteral("All alerts"));
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 2"));
    // a pair in no row of the menu changes nothing
    w->DispatchFilterMenu(3, 1);
    w->DispatchFilterMenu(1, 7);
    QCOMPARE(w->panelText(3), QStringLiteral("All alerts"));
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 2"));
}

void tst_ViewAlerts::theMenuWorksFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Qt reports Enter on the number pad with the keypad modifier set. A handler that accepts only
    // keys without modifiers would miss it.
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void tst_ViewAlerts::theMenuWorksFromTheKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f;
    f.add(fullRow("SystemService", "a", "Stopped"));
    f.add(fullRow("SystemPrinter", "p", "Stopped"));
    ViewAlerts* w = f.open();
    auto* menu = w->findChild<SideMenu*>("xpSideMenu1");
    QAbstractButton* printers = menu->itemButton(1, 6);
    printers->setFocus();
    QTest::keyClick(printers, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w->panelText(3), QStringLiteral("Only printer alerts"));
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 1"));
    // a group header folds from the keyboard too
    QTest::keyClick(menu->groupButton(2), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!menu->groupExpanded(2));
}

void tst_ViewAlerts::boxesAreAnnouncedByWhatTheyHold() {
    Fixture f;
    ViewAlerts* w = f.open();
    // Asks Qt's accessibility layer for the name, which is what a screen reader would announce,
    // and not for the caption drawn beside the box.
    auto spoken = [](QWidget* control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    };
    const QList<QPair<const char*, QString>> statuses{{"Text20", "Service status"},
                                                      {"ZemTextBox2", "Process status"},
                                                      {"ZemTextBox4", "Port status"},
                                                      {"Text6", "Share status"},
                                                      {"Text8", "Printer status"}};
    for (const auto& [name, text] : statuses)
        QCOMPARE(spoken(w->findChild<QLineEdit*>(name)), text);
    // All five captions read "When", so names taken from them would make the status boxes sound
    // alike. That is why the names above are more specific than the screen.
    for (const char* label : {"Label5", "Label2", "Label3", "Label13", "Label17"})
        QCOMPARE(w->findChild<QLabel*>(label)->text(), QStringLiteral("When"));
    QCOMPARE(spoken(w->findChild<QLineEdit*>("Text3")), QStringLiteral("Service"));
    QCOMPARE(w->findChild<QLabel*>("Label6")->text(), QStringLiteral("Manage alerts"));
    // The combo needs a name of its own: it must neither borrow the heading's text nor be left
    // without one.
    QVERIFY(spoken(w->Cbo) != QStringLiteral("Manage alerts"));
    QVERIFY(!spoken(w->Cbo).isEmpty());
}

void tst_ViewAlerts::viewAll() {
    Fixture f;
    ViewAlerts* w = f.open();
    w->ShowAllAlerts();
    // Opening on the empty table had put "No alert created!" here. Showing all alerts clears it,
    // and the position stays blank instead of turning to -1 of 0.
    QCOMPARE(w->panelText(4), QString());
    QCOMPARE(w->panelText(3), QStringLiteral("All alerts"));
    QCOMPARE(w->Cbo->currentText(), QStringLiteral("all Servers"));
    QCOMPARE(f.position(), QString());

    // rows saved meanwhile appear when the alerts are queried again
    f.add(fullRow("SystemService", "a", "Stopped"));
    f.add(fullRow("SystemPrinter", "b", "Stopped"));
    w->ShowAlertsOfKind(6);
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 1"));
    w->ShowAllAlerts();
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 2"));
    QCOMPARE(f.box("Text2"), QStringLiteral("a"));
}

void tst_ViewAlerts::serverCombo() {
    Fixture f;
    // each once whatever its ASCII case, as first stored, in that case-blind order; other letters
    // keep their case
    for (const QVariant& server :
         {QVariant("beta"), QVariant("alpha"), QVariant("Alpha"), QVariant(""), QVariant(), QVariant("o'brien"),
          QVariant("beta"), QVariant("Zulu"), QVariant("\u00e4rger"), QVariant("\u00c4rger"), QVariant("BETA")})
        f.add({{"SystemControl", "SystemService"}, {"server", server}});
    ViewAlerts* w = f.open();
    QStringList servers;
    for (int i = 0; i < w->Cbo->count(); ++i)
        servers << w->Cbo->itemText(i);
    // Eleven rows give six entries. "Alpha" merges into "alpha" and "BETA" into "beta", the empty
    // and null servers are dropped, and the two words with an umlaut stay apart because only ASCII
    // letters are folded.
    QCOMPARE(servers, (QStringList{"alpha", "beta", "o'brien", "Zulu", "\u00c4rger", "\u00e4rger"}));
    QCOMPARE(w->Cbo->currentText(), QString());
    QVERIFY(f.ui.messages().isEmpty());
}

void tst_ViewAlerts::serverFilter_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("count");
    // An apostrophe ends a quoted literal in SQL, so finding both rows shows that the name reaches
    // the query whole.
    QTest::newRow("apostrophe, two rows") << "o'brien" << 2;
    QTest::newRow("one row") << "plain" << 1;
}

void tst_ViewAlerts::serverFilter() {
    QFETCH(QString, server);
    QFETCH(int, count);
    Fixture f;
    f.add(fullRow("SystemService", "plain", "Stopped"));
    f.add(fullRow("SystemPrinter", "o'brien", "Stopped"));
    f.add(fullRow("SystemShare", "o'brien", "Running"));
    ViewAlerts* w = f.open();
    // Starts from the service filter on purpose. "o'brien" has no service row, so its count of two
    // shows that choosing a server replaces the kind filter instead of narrowing it.
    w->ShowAlertsOfKind(1);
    const int index = w->Cbo->findText(server);
    QVERIFY(index >= 0);
    w->Cbo->setCurrentIndex(index);
    // Changing the index in code does not emit activated(), which Qt reserves for a choice made by
    // the user, so the test emits it itself.
    Q_EMIT w->Cbo->activated(index);

    QCOMPARE(f.ui.messages(), QStringList{"Alerts for " + server});
    QCOMPARE(f.ui.shown().last().icon, QMessageBox::Information);
    QCOMPARE(f.ui.shown().last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(w->panelText(3), " Only alerts for  " + server);
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of %1").arg(count));
    QCOMPARE(f.box("Text2"), server);
    QCOMPARE(w->Cbo->currentText(), server);
    // With two rows this moves to the second one of the server, and with one row it wraps onto
    // itself. Either way it must not leave the filter.
    f.click("CmdNext");
    QCOMPARE(f.box("Text2"), server);
}

void tst_ViewAlerts::detailsInWords() {
    Fixture f;
    QVariantHash mail = fullRow("SystemService", "s", "Stopped");
    mail.insert("Month", "January,March,");
    mail.insert("Day", "");
    mail.insert("Hour", "0,");
    mail.insert("Minute", "0,");
    mail.insert("EmailRcpt", QVariant());
    f.add(mail);
    QVariantHash netsend = fullRow("SystemProcess", "n", "Running");
    netsend.insert("modeALERT", "NETSEND");
    netsend.insert("Hour", "0,6,12,18,");
    netsend.insert("Minute", "5,10,15,20,25,30,35,40,45,50,55,0,");
    f.add(netsend);
    ViewAlerts* w = f.open();

    // The pair (2, 2) is "View details", the second item of the second group.
    w->DispatchFilterMenu(2, 2);
    auto* p = WindowRegistry::instance().find<Parameter>("Parameter");
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), QStringLiteral(" Details for this alert"));
    auto fields = [p] {
        return QStringList{p->Text5->text(),  p->Text6->text(),  p->Text7->text(),  p->Text8->text(),
                           p->Text12->text(), p->Text19->text(), p->Text16->text(), p->Text17->text()};
    };
    // Each schedule value takes a different path: the month list stays as stored, the empty day
    // reads "Every day", and "0," reads "Once a day" for the hour but "None" for the minute. The
    // null EmailRcpt shows as the empty third entry.
    QCOMPARE(fields(), (QStringList{"mail.corp", "ops@corp", "", "alert", "January,March,", "Every day",
                                    "Once a day", "None"}));

    // a second "View details" fills the same window again with the row then on show
    f.click("CmdNext");
    w->ShowAlertDetails();
    QCOMPARE(WindowRegistry::instance().find<Parameter>("Parameter"), p);
    QCOMPARE(fields(), (QStringList{"Kestrova Station", "ops@corp", "admin@corp", "alert", "Every month",
                                    "Every day", "Every 6 hours", "Every 5 minutes"}));

    // closing the catalogue leaves the details open; its own button closes it
    QPointer<Parameter> details(p);
    f.click("CmdClose");
    // Closing only schedules the deletion, which happens when events are processed. QTRY_VERIFY
    // keeps processing them until the pointer turns null.
    QTRY_VERIFY(!f.window);
    QVERIFY(details);
    QTest::mouseClick(details->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QTRY_VERIFY(!details);
}

void tst_ViewAlerts::deleteOneOfTwoTwins() {
    Fixture f;
    // The same hash is inserted twice, with another row between, so the twins differ in no column
    // set here. The apostrophe in the server name also has to survive the delete.
    const QVariantHash twin = fullRow("SystemService", "t'win", "Stopped");
    f.add(twin);
    f.add(fullRow("SystemPrinter", "other", "Stopped"));
    f.add(twin);
    ViewAlerts* w = f.open();
    // The answer has to be set before the call that raises the question, since the dialog is
    // answered while that call is still running.
    f.ui.answerMessage(QMessageBox::Yes);
    w->DispatchFilterMenu(2, 3);

    QCOMPARE(
        f.ui.messages(),
        (QStringList{"Are you sure you want to delete this alert ?", " Selected record has been deleted!",
                     " Same alert has been found more than one time, one alert will remain! "}));
    const auto& shown = f.ui.shown();
    QCOMPARE(shown.at(0).icon, QMessageBox::Question);
    QCOMPARE(shown.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(shown.at(0).defaultButton, QMessageBox::No);
    for (int i : {1, 2}) {
        QCOMPARE(shown.at(i).icon, QMessageBox::NoIcon);
        QCOMPARE(shown.at(i).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    QCOMPARE(test::countRows(f.db(), "server = ?", {"t'win"}), 1);
    QCOMPARE(test::countRows(f.db()), 2);
    QVERIFY(f.window);
    // The deleted twin was row 1, so the row after it moves up: the position stays 1, the count
    // drops from 3 to 2, and "other" is on show.
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 2"));
    QCOMPARE(f.box("Text2"), QStringLiteral("other"));

    // the remaining twin goes with one message only
    f.ui.clear();
    f.ui.answerMessage(QMessageBox::Yes);
    f.click("CmdNext");
    w->DeleteCurrentAlert();
    QCOMPARE(f.ui.messages().size(), 2);
    QCOMPARE(test::countRows(f.db(), "server = ?", {"t'win"}), 0);
}

void tst_ViewAlerts::readOnlyFolderListsAndRefusesDelete() {
    if (::geteuid() == 0)
        QSKIP("root may write any folder: run as a user without root rights");
    Fixture f;
    f.add(fullRow("SystemService", "a", "Stopped"));
    f.add(fullRow("SystemShare", "b", "Stopped"));
    f.other.close(); // no -wal or -shm left beside the file
    const QString databases = AppFolder::path(Known::Databases);
    const auto permissions = QFile::permissions(databases);
    // Read and execute rights on a folder still let files in it be opened, but none can be created
    // or removed there.
    QVERIFY(QFile::setPermissions(databases, QFile::ReadOwner | QFile::ExeOwner));
    // Declared after the fixture, the guard runs before it is destroyed, so the folder is writable
    // again by then. It also runs when a failed check returns early.
    auto restore = qScopeGuard([&] { QFile::setPermissions(databases, permissions); });
    ViewAlerts* w = f.open();
    QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('\n')));
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 2"));
    QCOMPARE(f.box("Text2"), QStringLiteral("a"));
    QCOMPARE(w->Cbo->count(), 2);
    f.ui.answerMessage(QMessageBox::Yes);
    w->DeleteCurrentAlert();
    // The question is still asked first; the refusal is the second message. The set and the
    // position stay as they were.
    QCOMPARE(f.ui.messages().size(), 2);
    QVERIFY2(f.ui.lastMessage().contains(QStringLiteral("The folder %1 is read-only").arg(databases)),
             qPrintable(f.ui.lastMessage()));
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 2"));
}

void tst_ViewAlerts::deleteAnsweredNoAndAtTheEnds() {
    Fixture f;
    for (const char* s : {"a", "b", "c"})
        f.add(fullRow("SystemService", s, "Stopped"));
    f.add(fullRow("SystemShare", "gone", "Stopped"));
    ViewAlerts* w = f.open();
    QCOMPARE(w->Cbo->findText("gone"), 3);

    // No deletes nothing and keeps the row
    f.click("CmdNext");
    f.ui.answerMessage(QMessageBox::No);
    w->DeleteCurrentAlert();
    // Only the question was recorded: answering No produces no further message.
    QCOMPARE(f.ui.messages().size(), 1);
    QCOMPARE(test::countRows(f.db()), 4);
    QCOMPARE(f.box("Text2"), QStringLiteral("b"));
    QCOMPARE(f.position(), QStringLiteral(" Record 2 of 4"));

    // the last row in order: then the first, with the reduced count, and the server combo follows
    f.click("CmdLast");
    f.ui.answerMessage(QMessageBox::Yes);
    w->DeleteCurrentAlert();
    QCOMPARE(f.ui.lastMessage(), QStringLiteral(" Selected record has been deleted!"));
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 3"));
    QCOMPARE(f.box("Text2"), QStringLiteral("a"));
    // The server had just this one row, so its entry must leave the combo together with it.
    QCOMPARE(w->Cbo->findText("gone"), -1);
    QCOMPARE(w->Cbo->count(), 3);

    // down to the only row, then nothing
    for (int i = 0; i < 2; ++i) {
        // Three rows remain here, so two deletes leave one. Each round sets its own answer for the
        // question it raises.
        f.ui.answerMessage(QMessageBox::Yes);
        w->DeleteCurrentAlert();
    }
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 1"));
    f.ui.answerMessage(QMessageBox::Yes);
    w->DeleteCurrentAlert();
    QVERIFY(f.shownBoxes().isEmpty());
    QCOMPARE(w->panelText(1), QString());
    // Deleting the last row blanks the position, whereas an empty filter result writes -1 of 0.
    // Panel 4 carries the message instead.
    QCOMPARE(f.position(), QString());
    QCOMPARE(w->panelText(4), QStringLiteral("No record!"));
    QCOMPARE(test::countRows(f.db()), 0);
    QCOMPARE(w->Cbo->count(), 0);
    QVERIFY(f.window);
}

void tst_ViewAlerts::deleteOfARowChangedMeanwhileQueriesAgain() {
    Fixture f;
    f.add(fullRow("SystemService", "a", "Stopped"));
    f.add(fullRow("SystemService", "b", "Stopped"));
    ViewAlerts* w = f.open();
    QSqlQuery q(f.db());
    // This runs after the window has read its rows, so the row on show no longer matches the
    // stored one. The delete has to notice the difference and leave the row alone.
    QVERIFY(q.exec("UPDATE Alert SET Status = 'Running' WHERE server = 'a'"));
    QVERIFY(test::insertAlert(f.db(), fullRow("SystemService", "c", "Stopped")) > 0);
    f.ui.answerMessage(QMessageBox::Yes);
    w->DeleteCurrentAlert();
    QCOMPARE(f.ui.messages().size(), 2);
    QVERIFY(f.ui.lastMessage().contains("changed or deleted meanwhile"));
    // Nothing was deleted: "a", "b" and the newly added "c" are all there. The new count and the
    // status "Running" show that the window has read the table again.
    QCOMPARE(test::countRows(f.db()), 3);
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 3"));
    QCOMPARE(f.box("Text20"), QStringLiteral("Running"));
}

void tst_ViewAlerts::failedDeleteSaysWhyAndKeepsTheSet() {
    Fixture f;
    f.add(fullRow("SystemService", "a", "Stopped"));
    f.add(fullRow("SystemService", "b", "Stopped"));
    ViewAlerts* w = f.open();
    f.click("CmdNext");
    QSqlQuery q(f.db());
    // Renaming the table makes the delete fail in the database while the rows already read stay in
    // the window. The test can then tell a failed delete from a row that was changed.
    QVERIFY(q.exec("ALTER TABLE Alert RENAME TO Elsewhere"));
    f.ui.answerMessage(QMessageBox::Yes);
    w->DeleteCurrentAlert();
    QVERIFY(f.ui.lastMessage().startsWith("The alert cannot be deleted."));
    QVERIFY(f.ui.lastMessage().contains("Alert"));
    QVERIFY(f.window);
    // After a failure the window does not query again: it stays on row 2 of its old set, unlike
    // after a row changed meanwhile, where it returns to row 1.
    QCOMPARE(f.position(), QStringLiteral(" Record 2 of 2"));
    QCOMPARE(f.box("Text2"), QStringLiteral("b"));
}

void tst_ViewAlerts::othersSaveWhileTheCatalogueIsOpen() {
    Fixture f;
    for (int i = 0; i < 3; ++i)
        f.add(fullRow("SystemService", QStringLiteral("s%1").arg(i), "Stopped"));
    ViewAlerts* w = f.open();
    f.click("CmdNext");
    QString error;
    // The insert succeeds only if the open window holds no lock that keeps other connections from
    // writing.
    QVERIFY2(test::insertAlert(f.db(), fullRow("SystemPrinter", "new", "Stopped"), &error) > 0,
             qPrintable(error));
    QCOMPARE(test::countRows(f.db()), 4);
    // the catalogue keeps its snapshot until it queries again
    f.click("CmdLast");
    QCOMPARE(f.position(), QStringLiteral(" Record 3 of 3"));
    w->ShowAllAlerts();
    QCOMPARE(f.position(), QStringLiteral(" Record 1 of 4"));
}

void tst_ViewAlerts::openedByNameOnceAndBroughtForward() {
    Fixture f;
    f.add(fullRow("SystemService", "a", "Stopped"));
    f.add(fullRow("SystemService", "b", "Stopped"));
    auto* first = WindowRegistry::instance().open<ViewAlerts>("ViewAlerts");
    QVERIFY(first);
    // Moving to row 2 makes a reload visible. If opening by name loaded the rows again, panel 2
    // would read 1 of 3 instead of 2 of 2.
    first->CmdNext_Click();
    f.add(fullRow("SystemService", "c", "Stopped"));
    auto* again = WindowRegistry::instance().open<ViewAlerts>("ViewAlerts");
    QCOMPARE(again, first);
    QCOMPARE(again->panelText(2), QStringLiteral(" Record 2 of 2")); // not loaded again
    QPointer<ViewAlerts> gone(first);
    first->CmdClose_Click();
    // The old window must be gone before the next open, or the registry could hand back the same
    // one. The fresh window then reads all three rows.
    QTRY_VERIFY(!gone);
    auto* fresh = WindowRegistry::instance().open<ViewAlerts>("ViewAlerts");
    QVERIFY(fresh);
    QCOMPARE(fresh->panelText(2), QStringLiteral(" Record 1 of 3"));
}

void tst_ViewAlerts::closingEmptiesPanelsOneToThree() {
    Fixture f;
    f.add(fullRow("SystemService", "a", "Stopped"));
    ViewAlerts* w = f.open();
    // The filter puts text into panel 3 first, so that finding it empty after closing means
    // something.
    w->ShowAlertsOfKind(1);
    // Without this, close() would schedule the window's deletion. It is turned off so that the
    // panels can still be read, and the fixture deletes the window later.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->close();
    QCOMPARE(w->panelText(1), QString());
    QCOMPARE(w->panelText(2), QString());
    QCOMPARE(w->panelText(3), QString());
}

void tst_ViewAlerts::missingDatabaseIsShownAndNotCreated() {
    Fixture f(false);
    const QString path = AppFolder::path(Known::ScheduleDb);
    ViewAlerts* w = f.open();
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY(f.ui.lastMessage().contains("Schedule.mdb"));
    QVERIFY(!QFile::exists(path));
    QVERIFY(f.window);
    QVERIFY(f.shownBoxes().isEmpty());
    f.click("CmdNext");
    // After a failed opening the buttons behave as on an empty set and give the usual message,
    // without raising another dialog.
    QCOMPARE(w->panelText(4), QStringLiteral("No Record!"));
    w->ShowAlertsOfKind(1);
    QVERIFY(f.ui.lastMessage().contains("not open"));
    QCOMPARE(f.position(), QStringLiteral(" Record -1 of 0"));
    // Checked a second time because the filter makes another attempt to query, and that must not
    // create the file either.
    QVERIFY(!QFile::exists(path));
}

void tst_ViewAlerts::unreadableDatabaseIsShown() {
    Fixture f(false);
    const QString path = AppFolder::path(Known::ScheduleDb);
    // The fixture prepared nothing, so the folder for the file may not exist yet.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The file exists but its content is no database, so the message is about the alerts that
    // cannot be read and not about a missing file.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    ViewAlerts* w = f.open();
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY(f.ui.lastMessage().startsWith("The alerts cannot"));
    QVERIFY(f.window);
    // Panel 4 stays blank: "No alert created!" would claim that the table had been read and found
    // empty.
    QCOMPARE(w->panelText(4), QString());
    QVERIFY(f.shownBoxes().isEmpty());
}

// Creates a QApplication, which widgets need. The include after it brings in the moc output,
// necessary because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(tst_ViewAlerts)
#include "tst_ViewAlerts.moc"
