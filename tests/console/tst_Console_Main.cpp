/*
 * Drives the reporting window through its side menu as a user would: it shows alerts, imports
 * alarm and log files, searches the list and exports it. Each test runs on a temporary application
 * folder, with recorders in place of the file dialogs, message boxes and the opening of finished
 * files. Results are read from the status panels, the list's record snapshot and the database
 * files. Imports and exports serve events while they run, which the last tests use to click in the
 * middle of one.
 */
#include "common/AppFolder.h"
#include "common/Db.h"
#include "console/ConsoleMainWindows.h"
#include "console/Console_Main.h"
#include "console/GlobalMain_ExpCSV.h"
#include "console/RecordSnapshot.h"
#include "console/mainInfoBox.h"
#include "shell/MDIConsole.h"
#include "tests/catalogue/AlertSeed.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/HeaderColours.h"
#include "widgets/SideMenu.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace kv;

namespace {

// Builds one log line without a line end. The number must be from 1 to 9, because it is put behind
// a fixed zero in the date and the time: 3 gives 2026-12-03, 10:00:03 and alarm3.
QByteArray serviceLine(int n, const QByteArray& server = "SRV1") {
    return "2026-12-0" + QByteArray::number(n) + " 10:00:0" + QByteArray::number(n) +
           " Cust Mgr Low Dash Site CORP " + server + " Spooler Stopped SMTP alarm" + QByteArray::number(n);
}

// Returns the path even when the write fails; the failure shows only as a warning, and the test
// goes on to fail at its own checks. A file of the same name is replaced, which lets a test import
// one name twice with different content.
QString writeFile(Known folder, const QString& name, const QByteArray& data) {
    const QString path = AppFolder::path(folder) + '/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// A log long enough that an import or export of it still runs when the first events are served.
QByteArray bigServiceLog() {
    QByteArray lines;
    for (int i = 0; i < 100000; ++i)
        lines += serviceLine(1 + i % 9) + "\n";
    return lines;
}

QStringList comboItems(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

} // namespace

class tst_Console_Main final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;
    // Answers the dialogs and keeps what was shown. A test hands over a path with answerFile
    // before the click that asks for it.
    std::unique_ptr<test::UiRecorder> m_ui;
    std::unique_ptr<test::OpenerRecorder> m_opener;
    std::unique_ptr<DbConnection> m_schedule; // plays the editors
    // The window may delete itself when closed. This pointer then turns null, which tests use as
    // the proof that it is gone.
    QPointer<Console_Main> m_w;

    Console_Main* open() {
        m_w = new Console_Main;
        m_w->show();
        return m_w;
    }
    // Groups and items count from 1. The click is handled before this returns, so an import or
    // export it starts has normally ended by the next line of the test. A failed check here leaves
    // only this helper, not the calling test.
    void click(int group, int item) {
        QAbstractButton* b = m_w->xpSideMenuGlobal->itemButton(group, item);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString panel(int n) const { return m_w->panelText(n); }
    // Texts of one list column from top to bottom, with columns counted from 0; it shows order as
    // well as content.
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r < m_w->records()->rowCount(); ++r)
            texts << m_w->records()->text(r, c);
        return texts;
    }
    // The servers are neither sorted nor of one case, so a view in stored order, a sort that
    // ignores case and one that does not all give different lists. One name has an apostrophe to
    // try the quoting in searches. There is no share or Winsock alert, which leaves those views
    // empty.
    void seedAlerts() {
        const QList<QPair<QString, QString>> rows{{"SystemService", "bob"},
                                                  {"SystemService", "O'Brien"},
                                                  {"SystemProcess", "Oslo"},
                                                  {"SystemAction", "alice"},
                                                  {"PerfCounter", "Zed"}};
        for (const auto& r : rows)
            QVERIFY(test::insertAlert(m_schedule->database(),
                                      test::alertOf(r.first, r.second, {}, {}, "Stopped")) > 0);
    }
    QString exportDb(Kind kind) const { return AppFolder::path(reportDatabase(kind)); }

private Q_SLOTS:
    void init();
    void cleanup();
    void mainMenuOpensTopLevel();
    void windowAtLoad();
    void alertViews_data();
    void alertViews();

    // After a view every cell shows whole: capitals and digits are wider than the average character.
    void cellsWholeAfterAView();
    void closeEmptiesPanelsAndHeader();
    void sortOrderSurvivesViews();
    void missingDatabase();
    void alarmImport_data();
    void alarmImport();

    // A line over 1 MiB: nothing imported, the Part's panel text, the cause once in a box.
    void tooLongALineIsTold();
    void cancelChangesNothing();
    void failedImportKeepsEarlierRows();
    void processLogCleaning();
    // The list an import leaves, taken from what it stored, is the list the table's scans give.
    void importedListEqualsAFreshView();
    void search();
    void searchWithoutChoiceTakesFirstEntries();
    void exports();
    void exportFailureIsTold();
    void exportsBeforeAnyView();

    // Escape is the dialog's Cancel.
    void escapeCancelsTheCsvDialog();
    void waitBoxCycle();
    void inputWaitsDuringAnImport();

    // Close is the cancel: the import or export stops, the data stay as they were, the window goes.
    void closeStopsAnImport();
    void closeStopsAnExport();
};

// The temporary folder comes first, since the path of the schedule database opened below is taken
// from it. The recorders are in place before a window can ask for a file.
void tst_Console_Main::init() {
    m_home = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
    m_opener = std::make_unique<test::OpenerRecorder>();
    m_schedule = std::make_unique<DbConnection>("editor");
    QVERIFY(m_schedule->open(AppFolder::path(Known::ScheduleDb), nullptr));
}

// Goes in the reverse order of init: windows first, while the recorders and databases they may
// still use exist, then the connection, and the folder last, when its files are no longer open.
void tst_Console_Main::cleanup() {
    test::closeAllWindows();
    // Does nothing when the test has already seen the window delete itself, because the pointer is
    // null by then.
    delete m_w.data();
    test::flushDeletes();
    m_schedule.reset();
    m_opener.reset();
    m_ui.reset();
    m_home.reset();
}

void tst_Console_Main::mainMenuOpensTopLevel() {
    // The main menu finds the reporting window by its name in the registry, so the registration
    // has to come before the click.
    RegisterConsoleMainWindows();
    auto* main = new MDIConsole;
    main->show();
    main->BuildSideMenu();
    QTest::mouseClick(main->xpSideMenu1->itemButton(3, 3), Qt::LeftButton);
    m_w = WindowRegistry::instance().find<Console_Main>("Console_Main");
    QVERIFY(m_w);
    QVERIFY(!m_w->parentWidget()); // not in the MDI area
    QVERIFY(m_w->isWindow() && m_w->isVisible());
    QVERIFY(main->windowState() & Qt::WindowMinimized);
    // Only item 3 was clicked, yet items 1 to 3 must all be marked as visited.
    for (int item = 1; item <= 3; ++item)
        QVERIFY(main->xpSideMenu1->itemVisited(3, item));
    QCOMPARE(m_w->windowTitle(), QString(" Global Reporting"));
    // as small as the screen allows
    const QSize border = m_w->frameGeometry().size() - m_w->size();
    // The minimum applies to the area inside the frame, so the frame's own width and height are
    // taken off the free screen area before 900 by 668 is cut down to it.
    QCOMPARE(m_w->minimumSize(),
             QSize(900, 668).boundedTo(m_w->screen()->availableGeometry().size() - border));
    QVERIFY(m_w->screen()->availableGeometry().contains(m_w->frameGeometry()));
    // the second click brings the same window forward without a new load
    m_w->SetPanelMessage("kept");
    QTest::mouseClick(main->xpSideMenu1->itemButton(3, 3), Qt::LeftButton);
    QCOMPARE(WindowRegistry::instance().find<Console_Main>("Console_Main"), m_w.data());
    QCOMPARE(panel(4), QString("kept"));
    QVERIFY(main->windowState() & Qt::WindowMinimized);
}

void tst_Console_Main::windowAtLoad() {
    open();
    const SideMenu* menu = m_w->xpSideMenuGlobal;
    QCOMPARE(menu->groupCount(), 4);
    QStringList captions;
    // Gathers the captions group by group into one list counted from 0. The entry at 8 is thus the
    // ninth caption, and the last one is item 3 of group 4.
    for (int g = 1; g <= 4; ++g)
        for (int i = 1; i <= menu->itemCount(g); ++i)
            captions << menu->itemCaption(g, i);
    QCOMPARE(captions.size(), 25);
    QCOMPARE(captions.first(), QString("All alerts"));
    QCOMPARE(captions.at(8), QString("Perfmon alarms"));
    QCOMPARE(captions.at(20), QString("Socket logs"));
    QCOMPARE(captions.last(), QString("Export to txt file"));
    // With no list loaded there is nothing to search or sort, so these controls stay off until a
    // view or import brings rows.
    for (QWidget* w : {static_cast<QWidget*>(m_w->txtSearch), static_cast<QWidget*>(m_w->cmbSearchby),
                       static_cast<QWidget*>(m_w->cmbsortBY), static_cast<QWidget*>(m_w->cmbORDER),
                       static_cast<QWidget*>(m_w->CmdUpdate)})
        QVERIFY(!w->isEnabled());
    QCOMPARE(headerBackColour(m_w->ListView1), QColor(Qt::white));
    QCOMPARE(headerTextColour(m_w->ListView1), QColor(Qt::black));
    QCOMPARE(test::child<QLabel>(m_w, "Label4")->buddy(), m_w->cmbSearchby);
    QVERIFY(!m_w->findChild<mainInfoBox*>()); // the wait box is gone
}

// The item is the position in the first menu group. The servers are expected in the order
// seedAlerts stored them, since a view does not sort.
void tst_Console_Main::alertViews_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("servers");
    QTest::newRow("All alerts") << 1 << QStringList{"bob", "O'Brien", "Oslo", "alice", "Zed"};
    QTest::newRow("Perfmon alerts") << 2 << QStringList{"Zed"};
    QTest::newRow("Service alerts") << 3 << QStringList{"bob", "O'Brien"};
    QTest::newRow("Process alerts") << 4 << QStringList{"Oslo"};
    QTest::newRow("Share alerts: none") << 5 << QStringList{};
    QTest::newRow("Winsock alerts: none") << 7 << QStringList{};
    QTest::newRow("Action scripts") << 8 << QStringList{"alice"};
}

// Runs one menu view and checks everything it sets: rows, panels, search boxes and cursor. A view
// without rows still reports "loaded", but it leaves the count panel blank instead of showing 0
// and keeps the search switched off.
void tst_Console_Main::alertViews() {
    QFETCH(int, item);
    QFETCH(QStringList, servers);
    seedAlerts();
    open();
    click(1, item);
    QCOMPARE(m_w->records()->columns(), schema::alertTable().columnNames());
    QCOMPARE(column(1), servers);
    QCOMPARE(panel(2), QString("loaded"));
    QCOMPARE(panel(3), servers.isEmpty() ? QString() : "Records found: " + QString::number(servers.size()));
    QCOMPARE(comboItems(m_w->cmbSearchby),
             servers.isEmpty() ? QStringList() : schema::alertTable().columnNames());
    QCOMPARE(m_w->CmdUpdate->isEnabled(), !servers.isEmpty());
    QCOMPARE(comboItems(m_w->cmbORDER), QStringList({"Acsending", "Descending"}));
    // All alert views read the same table and differ only in the kind of alert they pick; a later
    // search relies on this name.
    QCOMPARE(m_w->StrTableName, QString("Alert"));
    QVERIFY(!QApplication::overrideCursor());
    // the editors still save while the list is open
    QVERIFY(test::insertAlert(m_schedule->database(),
                              test::alertOf("SystemShare", "new", {}, {}, "Stopped")) > 0);
    // The list is a snapshot, so the row saved meanwhile must not disturb what is shown.
    if (!servers.isEmpty())
        QCOMPARE(m_w->records()->text(0, 1), servers.first());
}

void tst_Console_Main::cellsWholeAfterAView() {
    // Wide capitals and digits would be cut if the width were guessed from the average character;
    // "WW" adds a short value.
    for (const char* server : {"MMMMMMMMMMMMMMMMMMMMMMMMMMMM", "0000000000000000000000", "WW"})
        QVERIFY(test::insertAlert(m_schedule->database(),
                                  test::alertOf("SystemService", server, {}, {}, "Stopped")) > 0);
    open();
    click(1, 1);
    QCOMPARE(m_w->records()->rowCount(), 3);
    const QFontMetrics metrics(m_w->ListView1->font());
    // Qt's item delegate leaves the focus frame margin plus one pixel on each side of a text, so
    // the column needs this on top of the text's own width.
    const int margins = 2 * (m_w->ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int c = 0; c < m_w->records()->columnCount(); ++c)
        for (int r = 0; r < m_w->records()->rowCount(); ++r) {
            const QString text = m_w->records()->text(r, c);
            QVERIFY2(m_w->ListView1->horizontalHeader()->sectionSize(c) >=
                         metrics.horizontalAdvance(text) + margins,
                     qPrintable(text));
        }
}

// Closing clears the window at once but deletes it only later through the event loop. The test
// reads the emptied panels in between and then flushes the deletion.
void tst_Console_Main::closeEmptiesPanelsAndHeader() {
    seedAlerts();
    open();
    click(1, 1);
    QVERIFY(!panel(3).isEmpty());
    QTest::mouseClick(m_w->CmdClose, Qt::LeftButton);
    QVERIFY(m_w); // its deletion is posted
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(panel(n), QString());
    // At load the header was white; an invalid colour means that the setting has been taken away,
    // not replaced by another.
    QVERIFY(!headerBackColour(m_w->ListView1).isValid());
    QCOMPARE(m_w->records()->rowCount(), 0);
    test::flushDeletes();
    QVERIFY(!m_w);
}

void tst_Console_Main::sortOrderSurvivesViews() {
    seedAlerts();
    open();
    click(1, 1);
    m_w->cmbORDER->setCurrentIndex(1);
    // Clicks items 1, 2, 3, 1, 2. Each view sets up the boxes again, which must neither double the
    // entries nor put the order back to ascending.
    for (int i = 0; i < 5; ++i)
        click(1, 1 + i % 3);
    QCOMPARE(comboItems(m_w->cmbORDER), QStringList({"Acsending", "Descending"}));
    QCOMPARE(m_w->cmbORDER->currentIndex(), 1);
}

void tst_Console_Main::missingDatabase() {
    // The file is removed before the window opens, and a valid log is offered, so the database is
    // the only thing that can stop the import.
    QVERIFY(QFile::remove(exportDb(Kind::Service)));
    open();
    m_ui->answerFile(writeFile(Known::Log, "a-Service.log", serviceLine(1) + "\n"));
    click(3, 2);
    QCOMPARE(panel(2), QString());
    QCOMPARE(panel(4), "Operation aborted: Database not found: " + exportDb(Kind::Service));
    // SQLite creates a missing file when it opens one by default. The import must not leave such
    // an empty database behind, or the next attempt would no longer report it as missing.
    QVERIFY(!QFile::exists(exportDb(Kind::Service)));
    // An aborted import has to give back the menu and the cursor just as a finished one does.
    QVERIFY(m_w->xpSideMenuGlobal->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void tst_Console_Main::alarmImport_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("endText");
    QTest::newRow("Service alarms") << 2 << Kind::Service << "loaded";
    QTest::newRow("Process alarms") << 3 << Kind::Process << "loaded";
    QTest::newRow("Share alarms") << 4 << Kind::Share << "loaded";
}

// Imports an alarm file of each kind and checks the file dialog as well as the result. The kind
// decides the name filter and the database the rows go to.
void tst_Console_Main::alarmImport() {
    QFETCH(int, item);
    QFETCH(Kind, kind);
    QFETCH(QString, endText);
    open();
    // The name differs in case from the filter, which ends in ".log"; the dialog must therefore
    // match without regard to case.
    const QString name = "12302026Alarm" + engineWord(kind).toLower() + ".LOG";
    m_ui->answerFile(
        writeFile(Known::Alarm, name, serviceLine(3) + "\r\n" + serviceLine(1) + "\n" + serviceLine(2)));
    click(2, item);
    const test::UiRecorder::Shown asked = m_ui->shown().last();
    QCOMPARE(asked.kind, QString("open"));
    QCOMPARE(asked.directory, AppFolder::path(Known::Alarm));
    QVERIFY(asked.filter.contains("(*Alarm" + engineWord(kind) + ".log)"));
    QCOMPARE(asked.filterCase, Qt::CaseInsensitive);
    // The rows keep the order of the file, 3, 1, 2, and are not sorted by date. The three lines
    // also end in CR LF, in LF and in nothing, and all of them count.
    QCOMPARE(column(0), QStringList({"2026-12-03", "2026-12-01", "2026-12-02"}));
    QCOMPARE(panel(1), "File: " + name);
    QCOMPARE(panel(3), QString("Records found: 3"));
    QCOMPARE(panel(2), endText);
    QCOMPARE(m_w->StrTableName, QString("Export"));
    QCOMPARE(m_w->strBase, QFileInfo(exportDb(kind)).fileName());
}

void tst_Console_Main::tooLongALineIsTold() {
    open();
    // The second line is 1048577 bytes, one more than the limit. The good line before it shows
    // that the import is refused as a whole and not merely cut short.
    const QString path =
        writeFile(Known::Log, "c-Service.log", serviceLine(1) + "\n" + QByteArray(1024 * 1024 + 1, 'x'));
    m_ui->answerFile(path);
    click(3, 2);
    QCOMPARE(panel(2), QString("loaded"));
    QCOMPARE(panel(4), QString("No log file selected!"));
    QCOMPARE(m_ui->shown().last().kind, QString("message"));
    QCOMPARE(m_ui->shown().last().text, QString("Line 2 of %1 is too long (over 1 MiB); nothing was imported")
                                            .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(m_w->records()->rowCount(), 0);
}

void tst_Console_Main::cancelChangesNothing() {
    open();
    m_ui->answerFile(writeFile(Known::Log, "a-Service.log", serviceLine(1) + "\n" + serviceLine(2)));
    click(3, 2);
    m_w->SetPanelMessage("before");
    // Panel 3 is left out because it alone may change: it tells that no file was loaded. The
    // others must keep their texts, including the message set by hand.
    const QStringList panels{panel(1), panel(2), panel(4)};
    click(3, 2); // no answer: cancelled
    QCOMPARE(panel(3), QString("File can not be loaded!"));
    QCOMPARE(QStringList({panel(1), panel(2), panel(4)}), panels);
    QCOMPARE(m_w->records()->rowCount(), 2);
    // The database is checked as well as the list, since an import that emptied the table before
    // asking for the file would lose these rows.
    QCOMPARE(test::tableTexts(exportDb(Kind::Service), "Export").size(), 2);
    QVERIFY(!QApplication::overrideCursor());
}

void tst_Console_Main::failedImportKeepsEarlierRows() {
    open();
    m_ui->answerFile(writeFile(Known::Log, "a-Service.log", serviceLine(1) + "\n" + serviceLine(2)));
    click(3, 2);
    {
        // The query and its connection end with this block, so the import that follows finds the
        // trigger in place and no other user of the file.
        DbConnection c("trigger");
        QVERIFY(c.open(exportDb(Kind::Service), nullptr));
        QSqlQuery q(c.database());
        QVERIFY(q.exec("CREATE TRIGGER refuse BEFORE INSERT ON Export WHEN NEW.server = 'BAD' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    // The first line would be accepted and the second is refused by the trigger. Both that first
    // insert and the clearing of the old rows have to be undone.
    m_ui->answerFile(writeFile(Known::Log, "b-Service.log", serviceLine(4) + "\n" + serviceLine(5, "BAD")));
    click(3, 2);
    QCOMPARE(panel(1), QString("File: b-Service.log"));
    QCOMPARE(panel(2), QString("loaded"));
    QCOMPARE(panel(3), QString());
    QCOMPARE(panel(4), QString("No log file selected!"));
    QVERIFY(m_w->BarStatus->panel(4)->toolTip().contains("refused"));
    QCOMPARE(m_ui->shown().last().kind, QString("message"));
    QVERIFY(m_ui->shown().last().text.contains("refused"));
    // The window shows an empty list with the column names of the table, although the database
    // still holds the earlier import. The two differ on purpose here and are checked apart.
    QCOMPARE(m_w->records()->rowCount(), 0);
    QCOMPARE(m_w->records()->columns(), schema::exportTable(Kind::Service).columnNames());
    QVERIFY(!m_w->CmdUpdate->isEnabled());
    const QList<QStringList> rows = test::tableTexts(exportDb(Kind::Service), "Export");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.first().first(), QString("2026-12-01"));
}

// The text in panel 4 depends on what the table held before. The first import finds it empty and
// stays at "Cleaning Database..."; the second finds the row of the first and ends with "Done". A
// missing printer database stops earlier with its own text.
void tst_Console_Main::processLogCleaning() {
    open();
    m_ui->answerFile(writeFile(Known::Log, "a-Process.log", serviceLine(1) + "\n"));
    click(3, 3);
    QCOMPARE(panel(4), QString("Cleaning Database...")); // the table was empty
    m_ui->answerFile(writeFile(Known::Log, "a-Process.log", serviceLine(2) + "\n"));
    click(3, 3);
    QCOMPARE(panel(4), QString("Done"));
    m_ui->answerFile(writeFile(Known::Log, "a-Printer.log", "bad\n"));
    QFile::remove(exportDb(Kind::Printer));
    click(3, 5);
    QVERIFY(panel(4).startsWith("Operation aborted: Database not found"));
}

void tst_Console_Main::importedListEqualsAFreshView() {
    // non-ASCII texts, an empty field, and the longest value of a column in different rows
    const QByteArray log =
        "2026-12-01 10:00:01 Cust Mgr Low Dash Site CORP Z\xC3\xBCrich-\xE6\x97\xA5\xE6\x9C\xAC "
        "Spooler Stopped SMTP alarm1\n" +
        serviceLine(2, "SRV-LONG-12") + "\n" +
        "2026-12-03 10:00:03 Cust  Low Dash Site CORP SRV3 Spooler Stopped SMTP\n";
    open();
    m_ui->answerFile(writeFile(Known::Log, "a-Service.log", log));
    click(3, 2);
    QCOMPARE(panel(3), QString("Records found: 3"));
    const RecordSnapshot* imported = m_w->records();
    // Turns a snapshot into plain rows of text, so that two snapshots can be compared cell by
    // cell.
    const auto texts = [](const RecordSnapshot& s) {
        QList<QStringList> rows;
        for (int r = 0; r < s.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < s.columnCount(); ++c)
                row << s.text(r, c);
            rows << row;
        }
        return rows;
    };
    // A copy of the texts, needed because the second import below replaces what the window holds.
    const QList<QStringList> rows = texts(*imported);
    QVERIFY(rows.first().join('|').contains(QString::fromUtf8("Z\xC3\xBCrich-\xE6\x97\xA5\xE6\x9C\xAC")));
    QVERIFY(rows.last().contains(QString()));

    DbConnection fresh("fresh");
    QVERIFY(fresh.open(exportDb(Kind::Service), nullptr));
    QString error;
    // The columns are read from the table itself, so the fresh view does not borrow anything from
    // the import it is compared with.
    const QStringList columns = RecordSnapshot::tableColumns(fresh.name(), "Export", "", &error);
    RecordSnapshot view;
    QVERIFY2(view.load(fresh.name(), RecordQuery::all("Export", columns), &error), qPrintable(error));
    QCOMPARE(imported->count(), view.count());
    QCOMPARE(imported->columns(), view.columns());
    // The widths are compared too: an import works them out from the values it stores, a view from
    // the rows it reads, and the column sizes on screen come from them.
    QCOMPARE(imported->valueWidths(), view.valueWidths());
    QCOMPARE(imported->widths(), view.widths());
    QCOMPARE(rows, texts(view));

    // the same file again, with a trigger that makes the list scan the table: the same list and sizes
    QList<int> sizes;
    for (int c = 0; c < imported->columnCount(); ++c)
        sizes << m_w->ListView1->horizontalHeader()->sectionSize(c);
    {
        QSqlQuery q(fresh.database());
        // The trigger changes no row, so a difference in the second list could only come from the
        // other way of building it.
        QVERIFY(q.exec("CREATE TRIGGER scan AFTER UPDATE ON Export BEGIN SELECT 1; END"));
    }
    m_ui->answerFile(writeFile(Known::Log, "a-Service.log", log));
    click(3, 2);
    QCOMPARE(panel(3), QString("Records found: 3"));
    QCOMPARE(texts(*m_w->records()), rows);
    QCOMPARE(m_w->records()->valueWidths(), view.valueWidths());
    for (int c = 0; c < imported->columnCount(); ++c)
        QCOMPARE(m_w->ListView1->horizontalHeader()->sectionSize(c), sizes.at(c));
}

// Takes the list through several searches, each replacing the rows of the one before. The column,
// the sort column and the order stay as chosen until the test changes them.
void tst_Console_Main::search() {
    seedAlerts();
    open();
    click(1, 1);
    m_w->cmbSearchby->setCurrentText("server");
    m_w->cmbsortBY->setCurrentText("server");
    QTest::keyClicks(m_w->txtSearch, "O'B");
    QCOMPARE(m_w->txtSearch->text(), QString("OB")); // the apostrophe key is dropped
    // Setting the text passes by the key handling that drops the apostrophe. The search must then
    // treat it as part of the value and not as the end of a quoted text.
    m_w->txtSearch->setText("O'B");                  // pasted, it is searched as it stands
    QTest::mouseClick(m_w->CmdUpdate, Qt::LeftButton);
    QCOMPARE(column(1), QStringList({"O'Brien"}));
    QCOMPARE(panel(3), QString("Records found: 1"));
    QCOMPARE(panel(2), QString("Count: 1"));

    // Finds "Oslo" and "O'Brien" but not "bob": the text has to stand at the beginning, and case
    // does not count. Descending order puts "Oslo" first, since s sorts after the apostrophe.
    m_w->txtSearch->setText("o");
    m_w->cmbORDER->setCurrentIndex(1);
    QTest::mouseClick(m_w->CmdUpdate, Qt::LeftButton);
    QCOMPARE(column(1), QStringList({"Oslo", "O'Brien"}));
    // An empty text matches all five rows. The order ignores case; otherwise "Zed" would come
    // before "alice".
    m_w->txtSearch->clear();
    m_w->cmbORDER->setCurrentIndex(0);
    QTest::mouseClick(m_w->CmdUpdate, Qt::LeftButton);
    QCOMPARE(column(1), QStringList({"alice", "bob", "O'Brien", "Oslo", "Zed"}));
    // 9.4 pixels a character after a search
    QCOMPARE(m_w->ListView1->horizontalHeader()->sectionSize(1), qRound(7 * 140.5 / 15));

    m_w->txtSearch->setText("zzz");
    QTest::mouseClick(m_w->CmdUpdate, Qt::LeftButton);
    QCOMPARE(m_w->records()->rowCount(), 0);
    QCOMPARE(panel(2), QString());
    QCOMPARE(panel(3), QString("Records found: None"));
    QCOMPARE(panel(4), QString("No entry found!"));
    QVERIFY(m_w->CmdUpdate->isEnabled()); // the next search is one click away
}

void tst_Console_Main::searchWithoutChoiceTakesFirstEntries() {
    seedAlerts();
    open();
    // This view lists two service alerts, while the search below finds all five rows of the table.
    click(1, 3);
    QTest::mouseClick(m_w->CmdUpdate, Qt::LeftButton);
    // With nothing chosen, the search takes the first column and ascending order and shows that
    // choice in the boxes.
    QCOMPARE(m_w->cmbSearchby->currentText(), QString("domains"));
    QCOMPARE(m_w->cmbORDER->currentIndex(), 0);
    // the search reads the view's table, not the view's kind
    QCOMPARE(panel(3), QString("Records found: 5"));
}

void tst_Console_Main::exports() {
    open();
    // One field looks like an HTML tag and the next contains the CSV separator, so each export has
    // a character it must protect.
    const QByteArray tricky = "2026-12-09 10:00:00 <b> a;b Low Dash Site CORP SRV1 Spooler Stopped SMTP x\n";
    m_ui->answerFile(writeFile(Known::Log, "a-Service.log", serviceLine(1) + "\n" + tricky));
    click(3, 2);
    const QString stamp = QDate::currentDate().toString("MMddyyyy");
    const QString folder = AppFolder::path(Known::DatabasesExport);

    click(4, 1);
    QFile html(folder + '/' + stamp + "-Export.html");
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QByteArray page = html.readAll();
    QVERIFY(page.startsWith("<html>\r\n<head>\r\n<title>Kestrova Suite</title>\r\n"));
    // The tag is written as text, otherwise a browser would act on it instead of showing it.
    QVERIFY(page.contains("<td>&lt;b&gt;</td>\r\n"));
    QCOMPARE(m_opener->opened.last(), QUrl::fromLocalFile(html.fileName()));

    click(4, 3);
    const QString txt = folder + '/' + stamp + "-Export.txt";
    QCOMPARE(m_ui->lastMessage(), "File: " + txt);
    QCOMPARE(m_ui->shown().last().icon, QMessageBox::Information);
    QVERIFY(QFile::exists(txt));
    QCOMPARE(m_opener->opened.last(), QUrl::fromLocalFile(txt));

    click(4, 2);
    auto* dialog = m_w->findChild<GlobalMain_ExpCSV*>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Expot to CSV"));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(test::child<QLabel>(dialog, "Label1")->text(), QString("Source  parser"));
    QCOMPARE(test::child<QLabel>(dialog, "Label1")->buddy(), dialog->txtSeparate);
    QCOMPARE(dialog->txtSeparate->text(), QString(";"));
    // Accepting writes the file and closes the dialog; its deletion is posted, so it has to be
    // flushed before the dialog can be looked for.
    QTest::mouseClick(dialog->cmdAccept, Qt::LeftButton);
    test::flushDeletes();
    QVERIFY(!m_w->findChild<GlobalMain_ExpCSV*>());
    // The CSV name has a second dash before its extension, unlike the other two exports.
    QFile csv(folder + '/' + stamp + "-Export-.csv");
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray data = csv.readAll();
    // A separator follows each heading, the last one included, so the line ends in ";" before its
    // CR LF.
    QVERIFY(data.startsWith("Date;Time;Customer;Site;Manager;Severity;Dashboard;domain;server;Service;"
                            "Status;mode;alarm;\r\n"));
    // Only the value containing the separator is put in quotes; the tag needs no escape in CSV.
    QVERIFY(data.contains(";<b>;\"a;b\";"));
    QVERIFY(data.endsWith("\r\n\r\n"));
    // One opening for each of the three exports: HTML, text and CSV.
    QCOMPARE(m_opener->opened.size(), 3);
}

void tst_Console_Main::exportFailureIsTold() {
    seedAlerts();
    open();
    click(1, 1);
    // Exports of the alert list go to this folder. With it gone the file cannot be created, which
    // forces the failure.
    QVERIFY(QDir(AppFolder::path(Known::DatabasesAlert)).removeRecursively());
    click(4, 1);
    QVERIFY(panel(4).startsWith("Operation aborted: Cannot write the file "));
    QCOMPARE(panel(2), QString());
    QVERIFY(m_ui->lastMessage().endsWith(", Close existing file..."));
    QCOMPARE(m_ui->shown().last().icon, QMessageBox::Warning);
    // A file that was not written must not be opened, and the list stays open to searches.
    QVERIFY(m_opener->opened.isEmpty());
    QVERIFY(m_w->CmdUpdate->isEnabled());
}

// Without a list the HTML and text exports do nothing and say nothing. The CSV dialog does open,
// but accepting it only brings a message and leaves it on screen until it is cancelled.
void tst_Console_Main::exportsBeforeAnyView() {
    open();
    click(4, 1);
    click(4, 3);
    QVERIFY(m_ui->shown().isEmpty());
    click(4, 2);
    auto* dialog = m_w->findChild<GlobalMain_ExpCSV*>();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->cmdAccept, Qt::LeftButton);
    QCOMPARE(m_ui->lastMessage(), QString("No selection available"));
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    QVERIFY(m_opener->opened.isEmpty());
}

void tst_Console_Main::escapeCancelsTheCsvDialog() {
    open();
    click(4, 2);
    QPointer<GlobalMain_ExpCSV> dialog = m_w->findChild<GlobalMain_ExpCSV*>();
    QVERIFY(dialog);
    dialog->activateWindow();
    // The key is sent only once the dialog is active, as a real key press would reach it.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog->txtSeparate, Qt::Key_Escape);
    test::flushDeletes();
    // The pointer turns null when the dialog is deleted. Escape has to end it without a message
    // and without touching the main window.
    QVERIFY(!dialog);
    QVERIFY(m_ui->shown().isEmpty());
    QVERIFY(m_w);
}

void tst_Console_Main::waitBoxCycle() {
    mainInfoBox box;
    box.setMessage("Wait while loading alarms && logs console...");
    // The doubled ampersand of the message has become a single one in the label's text.
    QCOMPARE(box.Label1->text(), QString("Wait while loading alarms & logs console..."));
    QVERIFY(box.Timer1->isActive());
    QCOMPARE(box.Timer1->interval(), 100);
    QList<int> values;
    // The handler is called directly instead of waiting for the 100 ms timer. No events run in
    // this loop, so the timer cannot add steps: the value climbs from 1 to 9, and the tenth call
    // sets it to 0.
    for (int i = 0; i < 10; ++i) {
        box.Timer1_Timer();
        values << box.ProgressBar1->value();
    }
    QCOMPARE(values, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    box.Form_Unload();
    QVERIFY(!box.Timer1->isActive());
}

void tst_Console_Main::inputWaitsDuringAnImport() {
    seedAlerts();
    open();
    QByteArray lines;
    for (int i = 0; i < 3000; ++i)
        lines += serviceLine(1 + i % 9) + "\n";
    m_ui->answerFile(writeFile(Known::Log, "big-Service.log", lines));
    bool during = false;
    // The call is queued now but runs only when events are served, and that first happens inside
    // the import started by the click below.
    QTimer::singleShot(0, this, [&] {
        during = m_w->busy();
        QVERIFY(!m_w->xpSideMenuGlobal->isEnabled());
        QVERIFY(m_w->CmdClose->isEnabled());
        // Tries both ways in: a click on the disabled button, which Qt ignores, and a direct call
        // of the handler, which must refuse by itself while work is running.
        QTest::mouseClick(m_w->xpSideMenuGlobal->itemButton(1, 1), Qt::LeftButton);
        m_w->xpSideMenuGlobal_ItemClick(1, 1);
    });
    click(3, 2);
    // Shows that the queued call really ran in the middle of the import. If the import had served
    // no events, the checks inside it would have proved nothing.
    QVERIFY(during);
    QCOMPARE(m_w->StrTableName, QString("Export")); // the alert view never ran
    QCOMPARE(panel(3), QString("Records found: 3000"));
    QCOMPARE(m_w->xpProgressBar->value(), m_w->xpProgressBar->minimum()); // empty once the work ended
    QVERIFY(!QApplication::overrideCursor());
}

// Imports two rows, then closes the window during a much larger import into the same table. The
// big import must be undone completely, including the clearing of the two rows.
void tst_Console_Main::closeStopsAnImport() {
    open();
    m_ui->answerFile(writeFile(Known::Log, "a-Service.log", serviceLine(1) + "\n" + serviceLine(2)));
    click(3, 2);
    const QList<QStringList> before = test::tableTexts(exportDb(Kind::Service), "Export");
    QCOMPARE(before.size(), 2);
    m_ui->answerFile(writeFile(Known::Log, "big-Service.log", bigServiceLog()));
    // Counted before the second import, so that the comparison at the end covers only what this
    // import showed.
    const qsizetype shown = m_ui->shown().size();
    bool during = false;
    QTimer::singleShot(0, this, [&] {
        during = m_w->busy();
        QTest::mouseClick(m_w->CmdClose, Qt::LeftButton);
    });
    click(3, 2);
    QVERIFY(during);
    // The window goes only after the interrupted import has unwound and its posted deletion has
    // run, so the test waits for it.
    QTRY_VERIFY(!m_w);
    QCOMPARE(test::tableTexts(exportDb(Kind::Service), "Export"), before);
    QCOMPARE(m_ui->shown().size(), shown + 1); // the file choice only: a stop is told nowhere
    QVERIFY(!QApplication::overrideCursor());
}

// Imports the big log in full first and then closes the window during its text export. An older
// export of the same name must survive with its content.
void tst_Console_Main::closeStopsAnExport() {
    open();
    m_ui->answerFile(writeFile(Known::Log, "big-Service.log", bigServiceLog()));
    click(3, 2);
    QCOMPARE(panel(3), QString("Records found: 100000"));
    const QDir folder(AppFolder::path(Known::DatabasesExport));
    // The same name the export will choose for today, so the two meet in one file.
    const QString txt = folder.filePath(QDate::currentDate().toString("MMddyyyy") + "-Export.txt");
    QFile earlier(txt);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    earlier.close();
    // Listed once the older file exists. An equal list at the end means that nothing was added and
    // nothing went missing.
    const QStringList files = folder.entryList(QDir::Files);
    const qsizetype shown = m_ui->shown().size();
    bool during = false;
    QTimer::singleShot(0, this, [&] {
        during = m_w->busy();
        QTest::mouseClick(m_w->CmdClose, Qt::LeftButton);
    });
    click(4, 3);
    QVERIFY(during);
    QTRY_VERIFY(!m_w);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    QCOMPARE(folder.entryList(QDir::Files), files); // no partial file beside it
    // A finished text export shows a box with the file name; a stopped one shows none and opens
    // nothing.
    QCOMPARE(m_ui->shown().size(), shown);
    QVERIFY(m_opener->opened.isEmpty());
}

// The windows need a full widget application, which this macro creates before it runs the tests.
QTEST_MAIN(tst_Console_Main)
#include "tst_Console_Main.moc"
