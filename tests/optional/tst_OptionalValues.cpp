/*
 * Drives an `OptionalValues` block through its own widgets and checks what reaches the mirrors,
 * the list files and the message recorder. A `Block` writes the list files into a temporary
 * folder, then initialises the widgets, which load those files as combo items. From there a test
 * types or picks in a combo, clicks a save button and reads back the combo, its mirror and the
 * bytes on disk. No widget state passes from one test to the next, since each test builds its own
 * `Block`.
 */
#include "optional/OptionalValues.h"
#include "tests/support/ui/UiSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kv;

namespace {

// Returns void because `QVERIFY` leaves the enclosing function with a plain `return`. The file
// closes when `f` goes out of scope, so the bytes are on disk before the caller goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives the list's entries in order, empty ones included. Text typed into the edit field is not
// among them until it has become an item.
QStringList items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// One block, loaded from a fresh application folder.
using Files = QList<QPair<QString, QByteArray>>;

// The constructor fixes the order the lists depend on: files first, then `initialise()`. A file
// written after construction is not seen by that first load.
struct Block {
    explicit Block(const Files& files = {}) {
        for (const auto& [name, bytes] : files)
            writeAll(folder.path(name), bytes);
        values.initialise();
    }
    QComboBox* combo(OptionalValues::Value v) const { return values.combo(v); }
    QLineEdit* mirror(OptionalValues::Value v) const { return values.mirror(v); }
    // `findChild` gives null for a name that no button has, so a misspelt name shows up as a null
    // button and not as a failed lookup.
    QPushButton* button(const char* name) const {
        return values.findChild<QPushButton*>(QLatin1String(name));
    }

    // Members are built in this order and destroyed in reverse: the folder and the recorder exist
    // before the widgets do and are still there while the widgets go away.
    test::TempAppFolder folder;
    test::UiRecorder ui;
    OptionalValues values;
};

} // namespace

class tst_OptionalValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startState();
    void missingListsStayEmptyQuietly();
    void mirrorsFollowTypingAndPicking();
    void saveAppendsEmptiesAndReloads_data();
    void saveAppendsEmptiesAndReloads();
    void saveOfEmptyTextDoesNothing();
    void failedSaveKeepsTheText();
    void lineBreakIsRefusedAtSave_data();
    void lineBreakIsRefusedAtSave();
    void longTextIsNotCut();
    void storedValuesUseNone();
    void clearingEmptiesOnlyMirrors();
};

void tst_OptionalValues::startState() {
    // The four files cover the shapes a list can have: an empty line in the middle becomes an
    // empty item, a last line without an end still counts, and blanks around " North " are kept.
    Block b(Files{{"Customer.txt", "Acme\r\n\r\nGlobex\r\n"},
                  {"Manager.txt", "Kim"},
                  {"Dashboard.txt", "Ops\r\n"},
                  {"Site.txt", " North \r\n"}});
    QCOMPARE(items(b.combo(OptionalValues::Customer)), (QStringList{"Acme", "", "Globex"}));
    QCOMPARE(items(b.combo(OptionalValues::Manager)), QStringList{"Kim"});
    QCOMPARE(items(b.combo(OptionalValues::Dashboard)), QStringList{"Ops"});
    QCOMPARE(items(b.combo(OptionalValues::Site)), QStringList{" North "});
    QCOMPARE(items(b.combo(OptionalValues::Severity)), (QStringList{"None", "Low", "Warning", "Critical"}));
    QVERIFY(!b.combo(OptionalValues::Severity)->isEditable());
    for (int v = 0; v < OptionalValues::ValueCount; ++v) {
        // A combo box normally picks its first item by itself when items are added to an empty
        // one. The block has to start with nothing picked, so -1 is checked even where the list
        // has items.
        QCOMPARE(b.combo(OptionalValues::Value(v))->currentIndex(), -1);
        QCOMPARE(b.combo(OptionalValues::Value(v))->currentText(), QString());
        QVERIFY(b.mirror(OptionalValues::Value(v))->isReadOnly());
        QCOMPARE(b.mirror(OptionalValues::Value(v))->text(), QString());
    }
    QVERIFY(!b.button("RegtextSeverity"));
    // The title is read as a property of a plain `QWidget`, so the test does not depend on the
    // class of the frame.
    QCOMPARE(b.values.findChild<QWidget*>("xpFrame9")->property("title").toString(),
             QString("Optional values"));
}

void tst_OptionalValues::missingListsStayEmptyQuietly() {
    Block b(Files{{"Customer.txt", "Acme\r\n"}});
    QCOMPARE(b.combo(OptionalValues::Site)->count(), 0);
    QCOMPARE(b.combo(OptionalValues::Customer)->count(), 1);
    // A list that does not exist is a normal state: no message appears, and loading does not
    // create the file either.
    QVERIFY(b.ui.shown().isEmpty());
    QVERIFY(!QFileInfo::exists(b.folder.path("Site.txt")));
}

void tst_OptionalValues::mirrorsFollowTypingAndPicking() {
    Block b(Files{{"Site.txt", "North\r\nSouth\r\n"}});
    QComboBox* site = b.combo(OptionalValues::Site);
    site->show();
    // "We" begins neither "North" nor "South", so the combo's inline completion adds nothing and
    // the mirror can be compared with exactly the keys typed.
    QTest::keyClicks(site->lineEdit(), "We");
    QCOMPARE(b.mirror(OptionalValues::Site)->text(), QString("We"));
    QTest::keyClick(site->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(b.mirror(OptionalValues::Site)->text(), QString("W"));
    // Picking replaces the typed "W": index 1 is the second line of the file, "South". The mirror
    // has to follow this route as well as the keyboard.
    site->setCurrentIndex(1);
    QCOMPARE(b.mirror(OptionalValues::Site)->text(), QString("South"));
    // Index 2 of None, Low, Warning, Critical. The Customer mirror below stays empty, which shows
    // that a change reaches its own mirror and not a neighbour's.
    b.combo(OptionalValues::Severity)->setCurrentIndex(2);
    QCOMPARE(b.mirror(OptionalValues::Severity)->text(), QString("Warning"));
    QCOMPARE(b.mirror(OptionalValues::Customer)->text(), QString());
    // Enter adds no item
    QTest::keyClick(site->lineEdit(), Qt::Key_Return);
    QCOMPARE(site->count(), 2);
}

// The rows tie a value to its button and its file, so a button wired to the wrong list fails under
// that value's name. The value travels as an int, which spares registering the enum as a meta
// type.
void tst_OptionalValues::saveAppendsEmptiesAndReloads_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::newRow("customer") << int(OptionalValues::Customer) << "regtextCustomer"
                              << "Customer.txt";
    QTest::newRow("manager") << int(OptionalValues::Manager) << "regtextManager"
                             << "Manager.txt";
    QTest::newRow("dashboard") << int(OptionalValues::Dashboard) << "regtextDashboard"
                               << "Dashboard.txt";
    QTest::newRow("site") << int(OptionalValues::Site) << "regtextSite"
                          << "Site.txt";
}

void tst_OptionalValues::saveAppendsEmptiesAndReloads() {
    QFETCH(int, value);
    QFETCH(QString, button);
    QFETCH(QString, file);
    Block b(Files{{file, "old"}}); // last line without an end
    const auto v = OptionalValues::Value(value);
    // The blanks on both sides are part of the value and must survive the mirror, the file and the
    // reload untrimmed.
    b.combo(v)->setEditText(QStringLiteral(" new "));
    QCOMPARE(b.mirror(v)->text(), QString(" new "));
    QTest::mouseClick(b.button(qPrintable(button)), Qt::LeftButton);
    // The list now holds the saved value as its last item, while the edit field, the index and the
    // mirror are back at their empty start.
    QCOMPARE(items(b.combo(v)), (QStringList{"old", " new "}));
    QCOMPARE(b.combo(v)->currentText(), QString());
    QCOMPARE(b.combo(v)->currentIndex(), -1);
    QCOMPARE(b.mirror(v)->text(), QString());
    QFile f(b.folder.path(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // "old" had no line end, so the save has to finish that line first: "old", CR LF, " new ", CR
    // LF. Without that step the file would hold the single line "old new ".
    QCOMPARE(f.readAll(), QByteArray("old\r\n new \r\n"));
    // a picked item saved again is written again
    b.combo(v)->setCurrentIndex(0);
    QTest::mouseClick(b.button(qPrintable(button)), Qt::LeftButton);
    // Values are not made unique: the picked "old" becomes a third item at the end.
    QCOMPARE(items(b.combo(v)), (QStringList{"old", " new ", "old"}));
    QVERIFY(b.ui.shown().isEmpty());
}

void tst_OptionalValues::saveOfEmptyTextDoesNothing() {
    Block b(Files{{"Customer.txt", "Acme\r\n"}});
    // Customer has a file and Site has none. The empty save must leave the first unchanged and
    // must not create the second.
    QTest::mouseClick(b.button("regtextCustomer"), Qt::LeftButton);
    QTest::mouseClick(b.button("regtextSite"), Qt::LeftButton);
    QCOMPARE(items(b.combo(OptionalValues::Customer)), QStringList{"Acme"});
    QVERIFY(!QFileInfo::exists(b.folder.path("Site.txt")));
    QVERIFY(b.ui.shown().isEmpty());
}

void tst_OptionalValues::failedSaveKeepsTheText() {
    Block b;
    // A folder with the file's name makes opening it for writing fail, even for a user whom file
    // permissions would not stop.
    QVERIFY(QDir().mkpath(b.folder.path("Manager.txt")));
    b.combo(OptionalValues::Manager)->setEditText(QStringLiteral("Kim"));
    QTest::mouseClick(b.button("regtextManager"), Qt::LeftButton);
    QCOMPARE(b.ui.messages().size(), 1);
    QVERIFY(b.ui.lastMessage().contains(QLatin1String("Manager.txt")));
    QCOMPARE(b.ui.shown().first().title, QString("Kestrova Vuduzur"));
    // The text stays in the field after the failure, unlike after a successful save, so the user
    // can try again without typing it anew.
    QCOMPARE(b.combo(OptionalValues::Manager)->currentText(), QString("Kim"));
}

// The three rows are the three breaks that end a line when a list is loaded. Written as it stands,
// "Acme\nCorp" would come back as two items, "Acme" and "Corp".
void tst_OptionalValues::lineBreakIsRefusedAtSave_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("lf") << int(OptionalValues::Customer) << "regtextCustomer"
                        << "Customer.txt"
                        << "Acme\nCorp"
                        << "Customer must be on one line: remove the line break";
    QTest::newRow("cr lf") << int(OptionalValues::Site) << "regtextSite"
                           << "Site.txt"
                           << "north\r\nsouth"
                           << "Site must be on one line: remove the line break";
    // A break at the very end counts too. The value is not trimmed to "Kim" and saved; it is
    // refused like the others.
    QTest::newRow("cr at the end") << int(OptionalValues::Manager) << "regtextManager"
                                   << "Manager.txt"
                                   << "Kim\r"
                                   << "Manager must be on one line: remove the line break";
}

void tst_OptionalValues::lineBreakIsRefusedAtSave() {
    QFETCH(int, value);
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Block b(Files{{file, "old\r\n"}});
    const auto v = OptionalValues::Value(value);
    b.combo(v)->setEditText(text);
    QTest::mouseClick(b.button(qPrintable(button)), Qt::LeftButton);
    QCOMPARE(b.ui.messages(), QStringList{message});
    // The field still holds the text with its break, so the check belongs to the save and not to
    // the typing. List and file stay as they were.
    QCOMPARE(b.combo(v)->currentText(), text);
    QCOMPARE(items(b.combo(v)), QStringList{"old"});
    QFile f(b.folder.path(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old\r\n"));
}

// Qt cuts a line edit at 32,767 characters unless told otherwise; a pasted value stays whole.
void tst_OptionalValues::longTextIsNotCut() {
    Block b;
    const QString longText(40000, QLatin1Char('v'));
    for (int i = 0; i < OptionalValues::ValueCount; ++i) {
        QComboBox* combo = b.combo(OptionalValues::Value(i));
        // Severity has a fixed list and no line edit to insert into, so it is passed over.
        if (!combo->isEditable())
            continue;
        combo->lineEdit()->insert(longText); // as a paste inserts
        QCOMPARE(combo->currentText().size(), longText.size());
        // The mirror is a line edit with a limit of its own. Lifting the limit on the combo alone
        // would leave 40,000 characters there and 32,767 here.
        QCOMPARE(b.mirror(OptionalValues::Value(i))->text().size(), longText.size());
    }
}

void tst_OptionalValues::storedValuesUseNone() {
    Block b;
    // Two blanks are not an empty text, so they are stored as they are. "None" stands in just for
    // a text of length zero, and a typed "None" gives the same result as leaving the field empty.
    b.combo(OptionalValues::Manager)->setEditText(QStringLiteral("  "));
    b.combo(OptionalValues::Site)->setEditText(QStringLiteral("None"));
    b.combo(OptionalValues::Severity)->setCurrentIndex(3);
    const OptionalTexts t = b.values.storedValues();
    QCOMPARE(t.customer, QString("None"));
    QCOMPARE(t.manager, QString("  "));
    QCOMPARE(t.severity, QString("Critical"));
    QCOMPARE(t.dashboard, QString("None"));
    QCOMPARE(t.site, QString("None"));
    // Asking for the stored values also writes them to the mirrors: Customer was never touched,
    // yet its mirror now reads "None".
    QCOMPARE(b.mirror(OptionalValues::Customer)->text(), QString("None"));
}

void tst_OptionalValues::clearingEmptiesOnlyMirrors() {
    Block b(Files{{"Dashboard.txt", "Ops\r\n"}});
    b.combo(OptionalValues::Dashboard)->setCurrentIndex(0);
    b.combo(OptionalValues::Severity)->setCurrentIndex(1);
    // Clearing runs one way. The combos keep "Ops" and "Low", which is what lets `copyToMirrors()`
    // fill the mirrors again afterwards.
    b.values.clearMirrors();
    QCOMPARE(b.mirror(OptionalValues::Dashboard)->text(), QString());
    QCOMPARE(b.mirror(OptionalValues::Severity)->text(), QString());
    QCOMPARE(b.combo(OptionalValues::Dashboard)->currentText(), QString("Ops"));
    QCOMPARE(b.combo(OptionalValues::Severity)->currentText(), QString("Low"));
    b.values.copyToMirrors();
    QCOMPARE(b.mirror(OptionalValues::Dashboard)->text(), QString("Ops"));
}

// Widgets need a `QApplication`, which this main creates. The moc file is included below because
// the class with `Q_OBJECT` is declared in a source file.
QTEST_MAIN(tst_OptionalValues)
#include "tst_OptionalValues.moc"
