/*
 * Drives the log graph windows through Qt Test, from opening and loading to charting, printing,
 * resizing and closing. Small helpers build log text and write it into the log folder; a test then
 * queues that path as the file dialog's answer and clicks the load button. The load finishes
 * inside the click, so the checks can read the lists, status panels, last chart request and the
 * Export table straight away. A temporary application folder and a dialog recorder are rebuilt
 * before each test function or data row, and windows must be closed before those two go away.
 */
#include "common/AppFolder.h"
#include "common/Db.h"
#include "reports/GraphPicture.h"
#include "reports/GraphProfiles.h"
#include "reports/GraphWindow.h"
#include "reports/ReportWindows.h"
#include "reports/libgraph/DrawGraph.h"
#include "reports/libgraph/RecordingSurface.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace kv;

namespace {

// One engine line of 13 fields.
QByteArray line(const QString& time, const QString& host, const QString& key, const QString& status) {
    // The four-argument form of arg fills all places in one pass, so a percent sign inside a host
    // or key is not expanded again. A single space parts the fields, so a value holding a space
    // would shift those after it.
    return QStringLiteral("01012027 %1 cust site mgr sev dash dom %2 %3 %4 LOG 0\n")
        .arg(time, host, key, status)
        .toUtf8();
}

// The index becomes the minute, padded to two digits: the third status is stamped 10:02:00.
// Distinct times let a test tell the rows apart by their chart labels.
QByteArray lines(const QString& host, const QString& key, const QStringList& statuses) {
    QByteArray out;
    for (int i = 0; i < statuses.size(); ++i)
        out += line(QStringLiteral("10:%1:00").arg(i, 2, 10, QLatin1Char('0')), host, key, statuses.at(i));
    return out;
}

// Truncating means a second log of the same name replaces the first. The file is closed when f
// leaves scope, before the caller hands the returned path to the dialog.
QString writeLog(const QString& name, const QByteArray& bytes) {
    const QString path = AppFolder::path(Known::Log) + '/' + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

// Both the profile pointer and the optional database are dereferenced unchecked, so the name must
// be that of a graph window whose kind has a database.
QString graphDb(const QString& window) {
    return AppFolder::path(*graphDatabase(GraphProfiles::find(window)->kind));
}

// Status bar panels count from 1, while the returned list counts from 0: panel 4 is entry 3 here.
QStringList panels(const GraphWindow* w) {
    QStringList out;
    for (int i = 1; i <= w->BarStatus->count(); ++i)
        out << w->BarStatus->text(i);
    return out;
}

QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Reads the first series only; points and series both count from 1. Values are held as integers in
// ten-thousandths, so 1000000 units come back as 100, and the integer division drops any fraction.
QList<qint64> charted(const GraphWindow* w) {
    QList<qint64> out;
    for (int i = 1; i <= w->lastChart().values.points(); ++i)
        out << w->lastChart().values.at(i, 1).units() / 10000;
    return out;
}

// Works on a connection of its own, so a test can alter a database beside the window that uses it.
// The query is declared after the connection and so is destroyed before it. False means the open
// or the statement failed.
bool runSql(const QString& db, const QString& sql) {
    DbConnection c(QStringLiteral("setup"));
    if (!c.open(db, nullptr))
        return false;
    QSqlQuery q(c.database());
    return q.exec(sql);
}

// Every status panel shows its text whole.
bool figuresWhole(const GraphWindow* w) {
    // Pending layout work has to run first, or the widths measured below could be those from
    // before the last text change.
    QCoreApplication::processEvents();
    for (int i = 1; i <= w->BarStatus->count(); ++i) {
        const QLabel* panel = w->BarStatus->panel(i);
        // Compares the room inside the panel's frame with the width of its text in its own font;
        // an equal width still counts as whole.
        if (panel->contentsRect().width() < panel->fontMetrics().horizontalAdvance(panel->text())) {
            qWarning() << "cut:" << panel->text() << panel->contentsRect().width();
            return false;
        }
    }
    return true;
}

// Runs `seen` on each close event of the object it filters, before the object sees it.
class CloseWatch final : public QObject {
public:
    // The callback must not be empty, and whatever it captures by reference must outlive the
    // filter's use.
    explicit CloseWatch(std::function<void()> seen)
        : m_seen(std::move(seen)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            m_seen();
        // Returning false lets the event travel on, so watching a close does not prevent it.
        return false;
    }

private:
    std::function<void()> m_seen;
};

} // namespace

// Qt Test runs the private slots in order of declaration, and a slot with a matching _data
// function once for each of its rows. The two members are the only state the tests share, and they
// are renewed around each run.
class tst_GraphWindow final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;
    // Stands in for the user at dialogs: answers are queued beforehand, and what was shown is kept
    // for checking. A file dialog with no answer queued counts as cancelled.
    std::unique_ptr<test::UiRecorder> m_ui;

    // Gives null when the window refuses to open, which the tests for a busy and a missing
    // database depend on.
    GraphWindow* open(const QString& name) { return WindowRegistry::instance().open<GraphWindow>(name); }
    // Chooses the file in the dialog and loads it.
    GraphWindow* loaded(const QString& name, const QString& file, const QByteArray& bytes) {
        // The answer has to be queued before the click, because the dialog opens and the load runs
        // before mouseClick returns. A null result means the window did not open, so callers check
        // it before use.
        GraphWindow* w = open(name);
        if (!w)
            return nullptr;
        m_ui->answerFile(writeLog(file, bytes));
        QTest::mouseClick(w->SelectFile1, Qt::LeftButton);
        return w;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void freshWindow_data();
    void freshWindow();

    // Sorted and trimmed, one entry per value, nothing for an empty line; the port window lists hosts
    // from `Socket`.
    void listsAfterALoad();
    void statistics_data();
    void statistics();

    // A failed redraw says so, then shows the one-point chart with no figures.
    void failedRedraw_data();
    void failedRedraw();

    // The rows of a log crossing midnight in file order; keys with quotes match only themselves.
    void fileOrderAndQuotedKeys();
    void cancelledChoiceChangesNothing();

    // A database failure midway rolls the whole load back and is told once.
    void refusedLoadKeepsThePreviousRows();

    // Another manager holds the file: Retry asks again, Cancel closes only this window.
    void busyDatabase();
    void missingDatabaseClosesOnlyItsWindow();
    void snapshot();

    // Printed only when the chart library says so; the title in the pinned locale.
    void printing();

    // While a load runs, Source, Print and Snap are ignored; Close stops it, the store stays as it
    // was, and the window closes.
    void inputDuringALoad();

    // Resizing redraws once, after the last resize event.
    void resizeRedrawsOnce();
    void closingEmptiesTheDatabase();

    // Rows an emptying left behind are listed when the window opens; an emptying that fails at close
    // says so and the window closes all the same.
    void rowsLeftBehind();

    // The chart the last request draws, on the recording surface.
    void requestDrawsTheTitle();
};

void tst_GraphWindow::initTestCase() {
    // Windows are opened by name through the registry, so their registration has to come before
    // the first test. The default locale is fixed as well, since the printed title carries a date
    // whose form depends on it.
    RegisterReportWindows();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Runs before each test function and each data row, so rows, triggers and queued answers from one
// run cannot reach the next.
void tst_GraphWindow::init() {
    m_home = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
}

void tst_GraphWindow::cleanup() {
    // Windows go first: closing one empties its database and may show a box, which needs both the
    // folder and the recorder still in place. The timeout is put back here because busyDatabase
    // shortens it, and cleanup runs even after a failed check.
    test::closeAllWindows();
    Db::setBusyTimeoutMs(Db::BusyTimeoutMs);
    m_ui.reset();
    m_home.reset();
}

// The type column is the zero-based entry of List_Type; the chart request holds the same choice
// counted from 1, so 3 here is expected there as "4".
void tst_GraphWindow::freshWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("none");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("markers"); // the marker squares, top to bottom
    const QStringList three{"Shape1 #00ff00", "Shape3 #ffff00", "Shape2 #ff0000"};
    const QStringList two{"Shape1 #00ff00", "Shape2 #ff0000"};
    QTest::newRow("service") << "ServiceGraph"
                             << "None" << 3 << "Service logs on None" << three;
    QTest::newRow("counter") << "Perfmongraph"
                             << "Néant" << 5 << "Néant" << QStringList();
    QTest::newRow("process") << "ProcessGraph"
                             << "None" << 4 << "Process logs on None" << three;
    QTest::newRow("port") << "WinsockGraph"
                          << "None" << 4 << "Socket logs on None" << two;
    QTest::newRow("printer") << "PrinterGraph"
                             << "None" << 4 << "Printer logs on None" << two;
    QTest::newRow("share") << "ShareGraph"
                           << "None" << 4 << "Share logs on None" << two;
}

void tst_GraphWindow::freshWindow() {
    QFETCH(QString, name);
    QFETCH(QString, none);
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QStringList, markers);
    // Registered before the graph window opens, so that the window finds it under this name and
    // leaves its GraphMode property there for the check further down.
    auto* fakeMain = new QWidget;
    WindowRegistry::instance().add(fakeMain, "MDIConsole");
    GraphWindow* w = open(name);
    QVERIFY(w);
    const GraphProfile& p = w->profile();
    QCOMPARE(w->windowTitle(), p.caption);
    QCOMPARE(w->keyList->objectName(), p.keyListName);
    QCOMPARE(items(w->keyList), QStringList{none});
    QCOMPARE(w->keyList->currentIndex(), -1);
    QVERIFY(!w->keyList->isEnabled());
    // Not all of these windows have a host list. Where there is one it starts enabled, except in
    // the service window.
    if (w->Combo_Server) {
        QCOMPARE(items(w->Combo_Server), QStringList{"None"});
        QCOMPARE(w->Combo_Server->isEnabled(), name != "ServiceGraph");
    }
    QCOMPARE(w->List_Type->count(), 9);
    QCOMPARE(w->List_Type->currentIndex(), type);
    QCOMPARE(w->Text1->text(), QStringLiteral("No selection..."));
    // QStringList with a count and a text gives that many copies, so the check covers both the
    // number of panels and their wording.
    QCOMPARE(panels(w), QStringList(p.panels, " No entry !"));
    // No control may lack an accessible name, and no two may share one, or a screen reader user
    // could not tell them apart.
    const QStringList spoken = test::spokenNames(w);
    QVERIFY2(!spoken.contains(QString()), qPrintable(spoken.join(" | ")));
    QVERIFY2(test::sharedNames(spoken).isEmpty(), qPrintable(spoken.join(" | ")));
    if (w->Label1)
        QCOMPARE(w->Label1->text(), QStringLiteral(" No entry !"));
    // An empty window still charts one point, with value 0 and label "1", rather than no points at
    // all.
    QCOMPARE(w->lastChart().values.points(), 1);
    QCOMPARE(charted(w), QList<qint64>{0});
    QCOMPARE(w->lastChart().labels, QStringList{"1"});
    QCOMPARE(w->lastChart().param.slot(4), title);
    QCOMPARE(w->lastChart().param.slot(25), QString::number(type + 1));
    QCOMPARE(fakeMain->property("GraphMode").toString(), p.graphMode);
    QVERIFY(m_ui->shown().isEmpty());
    // isVisible is true only once the window is shown, and the squares' positions come from the
    // laid-out window, so the marker checks have to follow this.
    w->show();
    QList<QFrame*> squares;
    for (QFrame* s : {w->Shape1, w->Shape2, w->Shape3})
        if (s)
            squares << s;
    // Sorting by height compares the squares as seen, not as declared: where there are three,
    // Shape3 sits between Shape1 and Shape2.
    std::sort(squares.begin(), squares.end(), [](QFrame* a, QFrame* b) { return a->y() < b->y(); });
    QStringList shown;
    for (QFrame* s : squares) {
        QVERIFY(s->isVisible() && s->x() < w->graphe->x());
        shown << s->objectName() + ' ' + s->palette().color(QPalette::Window).name();
    }
    QCOMPARE(shown, markers);
}

void tst_GraphWindow::listsAfterALoad() {
    // Covers the cases in one log: two empty lines, key b on both hosts, and a key wrapped in
    // tabs. The expected lists hold three keys and two hosts, so the empty lines add nothing and
    // the repeated values appear once.
    QByteArray bytes = line("10:00:00", "srv2", "b", "True") + "\n" + line("10:01:00", "srv1", "a", "True") +
                       line("10:02:00", "srv1", "b", "False") + "\n" +
                       line("10:03:00", "srv1", "\tc\t", "True");
    GraphWindow* w = loaded("WinsockGraph", "01012027Winsock.log", bytes);
    QVERIFY(w);
    QCOMPARE(m_ui->shown().first().kind, QStringLiteral("open"));
    QCOMPARE(m_ui->shown().first().filter, QStringLiteral("*Winsock.log"));
    QCOMPARE(m_ui->shown().first().filterCase, Qt::CaseInsensitive);
    QCOMPARE(m_ui->shown().first().directory, AppFolder::path(Known::Log));
    QCOMPARE(items(w->keyList), QStringList({"c", "a", "b"})); // a tab sorts first
    QCOMPARE(items(w->Combo_Server), QStringList({"srv1", "srv2"}));
    QVERIFY(w->keyList->isEnabled());
    QCOMPARE(w->Text1->text(), QStringLiteral("01012027Winsock.log"));
    QCOMPARE(w->ProgressLabel->text(), QStringLiteral("Loaded..."));
    // first key on the first host: shown trimmed, charted by the text stored
    QCOMPARE(w->lastChart().labels, QStringList{"10:03:00"});
    QCOMPARE(charted(w), QList<qint64>{100});
    QCOMPARE(panels(w).mid(3), QStringList({"True: 1", "False: 0"}));
    // Entry 2 is b while srv1 is still the chosen host, so only the 10:02:00 row is charted, as 0
    // for False. The b row of srv2 at 10:00:00 must stay out.
    w->keyList->setCurrentIndex(2);
    QCOMPARE(w->lastChart().labels, QStringList{"10:02:00"});
    QCOMPARE(charted(w), QList<qint64>{0});
    // a screen reader names each box by its label, and reads its entry as its value
    for (QComboBox* box : {w->keyList, w->List_Type, w->Combo_Server}) {
        const QLabel* label = nullptr;
        for (const QLabel* l : w->findChildren<QLabel*>())
            if (l->buddy() == box)
                label = l;
        QVERIFY(label);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        // The ampersand in a label only marks its shortcut letter and is not part of the spoken
        // name, so it is removed before comparing.
        QCOMPARE(face->text(QAccessible::Name).trimmed(), label->text().remove('&').trimmed());
        QCOMPARE(face->text(QAccessible::Value), box->currentText());
        QCOMPARE(face->role(), QAccessible::ComboBox);
    }
}

// The expected texts are the status panels in order, followed by the text of Label1 where the
// window has one. In the values, 9999 marks a failed check.
void tst_GraphWindow::statistics_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<qint64>>("values");
    QStringList seven(7, "Running");
    // Seven good checks of eight are 87.5 %, shown as 88 %. AlarmSent counts as failed and is
    // charted as 9999.
    QTest::newRow("service 7 Running, 1 AlarmSent")
        << "ServiceGraph" << (seven + QStringList{"AlarmSent"})
        << QStringList{"Total Control : 8", "Failed : 1", "Availability : 88 %",
                       "Running: 7",        "Paused: 0",  "Stopped: 0"}
        << QList<qint64>{100, 100, 100, 100, 100, 100, 100, 9999};
    // Paused charts as 50 and Stopped as 0 without counting as failures, and a plain number is
    // charted as itself. Only NoSufficientRights fails, leaving 3 of 4, or 75 %.
    QTest::newRow("service words and a number")
        << "ServiceGraph" << QStringList{"Paused", "Stopped", "NoSufficientRights", "42"}
        << QStringList{"Total Control : 4", "Failed : 1", "Availability : 75 %",
                       "Running: 0",        "Paused: 1",  "Stopped: 1"}
        << QList<qint64>{50, 0, 9999, 42};
    // The average leaves failed checks out of both sum and divisor: 60 over 3 gives 20, where
    // dividing by all 4 would give 15.
    QTest::newRow("counter 10 20 Unknown 30")
        << "Perfmongraph" << QStringList{"10", "20", "Unknown", "30"}
        << QStringList{"Controls: 4", "Failed: 1", "Availability: 75 %", "Last Value: 30", "Average: 20"}
        << QList<qint64>{10, 20, 9999, 30};
    // In ten-thousandths each value is 8 * 10^18, which fits a signed 64-bit integer (about 9.22 *
    // 10^18), but the sum of the two does not. The average must still come out exact.
    QTest::newRow("counter two values near the top")
        << "Perfmongraph" << QStringList{"800000000000000", "800000000000000"}
        << QStringList{"Controls: 2", "Failed: 0", "Availability: 100 %", "Last Value: 800000000000000",
                       "Average: 800000000000000"}
        << QList<qint64>{800000000000000, 800000000000000};
    QTest::newRow("counter largest whole")
        << "Perfmongraph" << QStringList{"899999999999999"}
        << QStringList{"Controls: 1", "Failed: 0", "Availability: 100 %", "Last Value: 899999999999999",
                       "Average: 899999999999999"}
        << QList<qint64>{899999999999999};
    // The last value is the status text as logged, even when it is a failure. With no good value
    // to average, the result is 0 rather than a division by zero.
    QTest::newRow("counter every value failed")
        << "Perfmongraph" << QStringList{"Unknown", "NotChecked"}
        << QStringList{"Controls: 2", "Failed: 2", "Availability: 0 %", "Last Value: NotChecked",
                       "Average: 0"}
        << QList<qint64>{9999, 9999};
    QStringList five(5, "Running");
    // Five of eight is 62.5 %, shown as 62, while the outage of 37.5 % is shown as 38. With 87.5
    // shown as 88 in the service row, exact halves go to the even number, and the two figures here
    // still add up to 100.
    QTest::newRow("process 3 failed of 8")
        << "ProcessGraph" << (five + QStringList{"Unknown", "NoSufficientRights", "NotChecked"})
        << QStringList{"Total Controls : 8", "Failed   : 3", "Availability   : 62 %",
                       "Running: 5",         "Stopped: 0",   "Outage : 38 %"}
        << QList<qint64>{100, 100, 100, 100, 100, 9999, 9999, 9999};
    // Idle counts as a failure here, while Stopped is a valid state charted as 0, so 2 of 4 checks
    // failed.
    QTest::newRow("printer Idle and Stopped")
        << "PrinterGraph" << QStringList{"Running", "Idle", "Stopped", "NoSufficientRights"}
        << QStringList{"Controls: 4", "Failed: 2", "Availability: 50 %", "Running: 1", "Stopped: 1"}
        << QList<qint64>{100, 9999, 0, 9999};
    // A number is a failure in this window, though the service window charts it. One good check of
    // three gives 33 %.
    QTest::newRow("share anything else fails")
        << "ShareGraph" << QStringList{"Running", "Paused", "42"}
        << QStringList{"Total Controls : 3", "Failed   : 2", "Availability   : 33 %", "Running: 1",
                       "Stopped: 0"}
        << QList<qint64>{100, 9999, 9999};
}

void tst_GraphWindow::statistics() {
    QFETCH(QString, name);
    QFETCH(QStringList, statuses);
    QFETCH(QStringList, expected);
    QFETCH(QList<qint64>, values);
    const GraphProfile* p = GraphProfiles::find(name);
    GraphWindow* w = loaded(name, "01012027" + engineWord(p->kind) + ".log", lines("srv", "res", statuses));
    QVERIFY(w);
    // Label1 is appended last to match the order of the expected column.
    QStringList shown = panels(w);
    if (w->Label1)
        shown << w->Label1->text();
    QCOMPARE(shown, expected);
    QVERIFY(figuresWhole(w));
    // the picture is described by what it charts and its figures
    for (const QString& figure : expected.mid(0, w->BarStatus->count()))
        QVERIFY2(w->graphe->accessibleDescription().contains(figure.simplified()),
                 qPrintable(w->graphe->accessibleDescription()));
    QVERIFY(w->graphe->accessibleDescription().contains(w->keyList->currentText()));
    // and in a working area narrower than the window
    test::closeAllWindows();
    // The area is local, so the registry must let go of it before this function returns. A failing
    // QVERIFY returns at once, which is why the width result is kept in a variable and checked
    // only after the area has been unset.
    QMdiArea area;
    area.resize(520, 420);
    area.show();
    WindowRegistry::instance().setMdiArea(&area);
    w = loaded(name, "01012027" + engineWord(p->kind) + ".log", lines("srv", "res", statuses));
    const bool whole = figuresWhole(w);
    WindowRegistry::instance().setMdiArea(nullptr);
    QVERIFY(whole);
    QCOMPARE(charted(w), values);
    QCOMPARE(w->lastChart().seriesNames, QStringList{p->seriesName});
    QCOMPARE(w->lastChart().param.slot(37), QStringLiteral("9999"));
    QCOMPARE(w->lastChart().failed, int(values.count(9999)));
}

// Words are matched by case: "Unknown" is an ordinary failed check, while "unknown" stops the
// redraw. The message column holds only the start of the expected text.
void tst_GraphWindow::failedRedraw_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("service lower-case unknown") << "ServiceGraph"
                                                << "unknown"
                                                << "Graph error in service...";
    QTest::newRow("process Paused") << "ProcessGraph"
                                    << "Paused"
                                    << "Graph error in Process";
    QTest::newRow("port Running") << "WinsockGraph"
                                  << "Running"
                                  << "Graph error in socket";
    QTest::newRow("printer word") << "PrinterGraph"
                                  << "Offline"
                                  << "Graph error in Printer";
    QTest::newRow("counter lower-case unknown") << "Perfmongraph"
                                                << "unknown"
                                                << " System Error N° 13";
}

void tst_GraphWindow::failedRedraw() {
    QFETCH(QString, name);
    QFETCH(QString, status);
    QFETCH(QString, message);
    const GraphProfile* p = GraphProfiles::find(name);
    // The unreadable status comes second. In the counter window 10 would chart by itself, so the
    // checks below also show that one bad row discards the whole chart and not just its own point.
    GraphWindow* w = loaded(name, "x.log", lines("srv", "res", {"10", status}));
    QVERIFY(w);
    QVERIFY2(m_ui->lastMessage().startsWith(message), qPrintable(m_ui->lastMessage()));
    QCOMPARE(m_ui->messages().size(), 1);
    // A profile without an error text of its own, the counter's here, falls back to the general
    // system error box, which is critical and ends with an empty description.
    if (p->graphError.isEmpty()) {
        QCOMPARE(m_ui->shown().last().icon, QMessageBox::Critical);
        QVERIFY(m_ui->lastMessage().endsWith("Error:\r\n\r\n"));
    } else {
        // the service window's with the exclamation, the others' without an icon
        QCOMPARE(m_ui->shown().last().icon,
                 name == "ServiceGraph" ? QMessageBox::Warning : QMessageBox::NoIcon);
    }
    QCOMPARE(charted(w), QList<qint64>{0});
    QCOMPARE(panels(w), QStringList(p->panels, " No entry !"));
    QCOMPARE(w->rowCount(), 0);
}

void tst_GraphWindow::fileOrderAndQuotedKeys() {
    // The three keys differ only in the quote character or its absence. Either quote could end a
    // string if a key were pasted into SQL text, so these keys show that the lookup matches the
    // whole key.
    const QByteArray bytes =
        line("23:59:00", "srv", "it's", "Running") + line("00:00:30", "srv", "it's", "Stopped") +
        line("00:01:00", "srv", "it\"s", "Running") + line("00:02:00", "srv", "its", "Running");
    GraphWindow* w = loaded("ProcessGraph", "01012027Process.log", bytes);
    QVERIFY(w);
    // Sorted by character code: the double quote (0x22) comes before the apostrophe (0x27), and
    // both before the letter s.
    QCOMPARE(items(w->keyList), QStringList({"it\"s", "it's", "its"}));
    QCOMPARE(w->lastChart().labels, QStringList({"00:01:00"})); // the first chart, from the load
    w->keyList->setCurrentIndex(1);
    // Sorting by time text would put 00:00:30 first; the rows must stay as the log has them, with
    // 23:59:00 ahead.
    QCOMPARE(w->lastChart().labels, QStringList({"23:59:00", "00:00:30"}));
    QCOMPARE(charted(w), QList<qint64>({100, 0}));
    w->keyList->setCurrentIndex(0);
    QCOMPARE(w->lastChart().labels, QStringList({"00:01:00"}));
}

void tst_GraphWindow::cancelledChoiceChangesNothing() {
    GraphWindow* w = loaded("ServiceGraph", "a.log", lines("srv", "svc", {"Running"}));
    QVERIFY(w);
    const auto before = test::tableTexts(graphDb("ServiceGraph"), "Export");
    // An identical chart drawn again would look the same, so the number of drawings is what shows
    // that no redraw took place.
    const int drawings = w->drawings();
    QTest::mouseClick(w->SelectFile1, Qt::LeftButton); // no answer: cancelled
    QCOMPARE(w->BarStatus->text(3), QStringLiteral("File can not be loaded!"));
    // The label read "Loaded..." after the first load. Asking for a file sets it to "Loading...",
    // and cancelling does not put it back.
    QCOMPARE(w->ProgressLabel->text(), QStringLiteral("Loading..."));
    QCOMPARE(w->Text1->text(), QStringLiteral("a.log"));
    QCOMPARE(items(w->keyList), QStringList{"svc"});
    QCOMPARE(w->drawings(), drawings);
    QCOMPARE(test::tableTexts(graphDb("ServiceGraph"), "Export"), before);
}

void tst_GraphWindow::refusedLoadKeepsThePreviousRows() {
    GraphWindow* w = loaded("ShareGraph", "a.log", lines("srv", "old", {"Running", "Stopped"}));
    QVERIFY(w);
    const auto before = test::tableTexts(graphDb("ShareGraph"), "Export");
    // The trigger lets the first new row in and aborts on the second, so the load has already
    // changed the table when it fails. Keeping the old rows therefore takes a rollback of the
    // whole load.
    QVERIFY(runSql(graphDb("ShareGraph"), "CREATE TRIGGER refuse BEFORE INSERT ON Export WHEN NEW.Status = "
                                          "'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    m_ui->clear();
    m_ui->answerFile(writeLog("b.log", lines("srv", "new", {"Running", "bad", "bad", "Running"})));
    QTest::mouseClick(w->SelectFile1, Qt::LeftButton);
    QCOMPARE(m_ui->messages(), QStringList{"Database field error, missing data or corrupted database"});
    QCOMPARE(m_ui->shown().last().icon, QMessageBox::Warning);
    QCOMPARE(w->BarStatus->text(4), QStringLiteral("Operation aborted"));
    QCOMPARE(test::tableTexts(graphDb("ShareGraph"), "Export"), before);
    QCOMPARE(items(w->keyList), QStringList{"old"});
    QCOMPARE(w->Text1->text(), QStringLiteral("a.log"));
    QCOMPARE(w->ProgressLabel->text(), QStringLiteral("Loading..."));

    // a file that cannot be read: the window's own box
    m_ui->clear();
    // Calls the loader directly, past the dialog, with a path that does not exist. It must return
    // false and show one box.
    QVERIFY(!w->LoadLogFile(AppFolder::path(Known::Log) + "/gone.log"));
    QCOMPARE(m_ui->messages(), QStringList{" No log file selected... "});
    QCOMPARE(m_ui->shown().last().icon, QMessageBox::Information);
}

void tst_GraphWindow::busyDatabase() {
    auto* other = open("ProcessGraph");
    QVERIFY(other);
    DbConnection holder(QStringLiteral("holder"));
    QVERIFY(holder.open(graphDb("ServiceGraph"), nullptr));
    QSqlQuery q(holder.database());
    // In SQLite's exclusive locking mode a connection keeps its lock after a statement ends. The
    // insert takes the write lock, and it then stays held until the connection closes.
    QVERIFY(q.exec("PRAGMA locking_mode=EXCLUSIVE"));
    q.finish();
    QVERIFY(q.exec("INSERT INTO Export (Service) VALUES ('held')"));
    // Shortens the wait on the lock so that both attempts give up quickly.
    Db::setBusyTimeoutMs(50);
    // Answers are used in order: Retry leads to a second attempt and a second identical box, and
    // Cancel there ends the opening.
    m_ui->answerMessage(QMessageBox::Retry);
    m_ui->answerMessage(QMessageBox::Cancel);
    QVERIFY(!open("ServiceGraph"));
    QCOMPARE(m_ui->messages(), QStringList(2, GraphProfiles::alreadyOpened()));
    QCOMPARE(m_ui->shown().first().title, QStringLiteral("Opening database"));
    QCOMPARE(m_ui->shown().first().buttons, QMessageBox::Retry | QMessageBox::Cancel);
    QCOMPARE(m_ui->shown().first().icon, QMessageBox::Information);
    QVERIFY(!WindowRegistry::instance().find("ServiceGraph"));
    QCOMPARE(WindowRegistry::instance().find("ProcessGraph"), other);
    // Closing the holder releases the lock; the same window must then open without any box, so the
    // earlier refusal left nothing behind.
    q.finish();
    holder.close();
    m_ui->clear();
    QVERIFY(open("ServiceGraph"));
    QVERIFY(m_ui->messages().isEmpty());
}

void tst_GraphWindow::missingDatabaseClosesOnlyItsWindow() {
    auto* other = open("ShareGraph");
    QVERIFY(QFile::remove(graphDb("Perfmongraph")));
    QVERIFY(!open("Perfmongraph"));
    QCOMPARE(m_ui->messages().size(), 2);
    QVERIFY(m_ui->messages().first().startsWith(" System Error N° "));
    QCOMPARE(m_ui->shown().first().title, QStringLiteral("Error"));
    QCOMPARE(m_ui->messages().last(), QStringLiteral("Report window is closing..."));
    QCOMPARE(m_ui->shown().last().title, QStringLiteral("Ouverture de la Base"));
    QCOMPARE(WindowRegistry::instance().find("ShareGraph"), other);
    // SQLite normally creates a missing file when it opens one, so this makes sure the failed
    // opening did not leave an empty database in its place.
    QVERIFY(!QFile::exists(graphDb("Perfmongraph")));
}

void tst_GraphWindow::snapshot() {
    GraphWindow* w = open("PrinterGraph");
    QTest::mouseClick(w->cmdSaveBmp, Qt::LeftButton);
    QCOMPARE(m_ui->messages(), QStringList{" Nothing to save, the graph is empty... "});
    QVERIFY(QDir(AppFolder::path(Known::Captures)).entryList(QDir::Files).isEmpty());
    QTest::mouseClick(w->CmdPrint, Qt::LeftButton);
    QCOMPARE(m_ui->lastMessage(), QStringLiteral(" Nothing to print, the graph is empty... "));

    m_ui->clear();
    m_ui->answerFile(writeLog("01012027Printer.log", lines("srv", "lp0", {"Running"})));
    QTest::mouseClick(w->SelectFile1, Qt::LeftButton);
    QTest::mouseClick(w->cmdSaveBmp, Qt::LeftButton);
    // The capture takes the log's full name and adds .bmp, so the .log part stays in it.
    const QString bmp = AppFolder::path(Known::Captures) + "/01012027Printer.log.bmp";
    QVERIFY(QFile::exists(bmp));
    QCOMPARE(QImage(bmp).size(), w->graphe->surface().image().size());
    QCOMPARE(m_ui->lastMessage(), QStringLiteral("01012027Printer.log.bmp Loaded in Captures folder"));
}

void tst_GraphWindow::printing() {
    GraphWindow* w = loaded("WinsockGraph", "01012027Winsock.log", lines("host", "80", {"True"}));
    QVERIFY(w);
    const QString pdf = m_home->path("chart.pdf");
    m_ui->clear();
    // Printing goes to a PDF in the temporary folder, so the file's size can show that something
    // was drawn.
    m_ui->answerDefaultPrinter(pdf);
    QTest::mouseClick(w->CmdPrint, Qt::LeftButton);
    QCOMPARE(m_ui->messages().size(), 2);
    // The title must match from end to end, including the two spaces after "on". Month and day may
    // have one digit, as the pinned locale writes them.
    const QRegularExpression title("^Printing on  \\d{1,2}/\\d{1,2}/\\d{4} \\d\\d:\\d\\d:\\d\\d Kestrova "
                                   "Socket report Graph 01012027Winsock\\.log$");
    QVERIFY2(title.match(m_ui->messages().first()).hasMatch(), qPrintable(m_ui->messages().first()));
    QCOMPARE(m_ui->shown().first().icon, QMessageBox::NoIcon);
    QCOMPARE(m_ui->messages().last(), QStringLiteral("Printing on your default printer..."));
    QVERIFY(QFileInfo(pdf).size() > 0);

    // no default printer: the library's box alone
    m_ui->clear();
    QTest::mouseClick(w->CmdPrint, Qt::LeftButton);
    QVERIFY(!m_ui->messages().contains("Printing on your default printer..."));
    QCOMPARE(m_ui->shown().last().title, QStringLiteral("Graph library"));
}

void tst_GraphWindow::inputDuringALoad() {
    GraphWindow* w = loaded("ServiceGraph", "a.log", lines("srv", "svc", {"Running"}));
    QVERIFY(w);
    QPointer<GraphWindow> alive(w);
    const QList<QStringList> before = test::tableTexts(graphDb("ServiceGraph"), "Export");
    QCOMPARE(before.size(), 1);
    QByteArray bytes;
    // The log has to be long enough for the load to be still running when the timer below fires.
    for (int i = 0; i < 200000; ++i)
        bytes += line("10:00:00", "srv", "svc", "Running");
    m_ui->answerFile(writeLog("big.log", bytes));
    const qsizetype shown = m_ui->shown().size();
    // the store as the window's own close finds it, before that close empties it
    std::optional<QList<QStringList>> atClose;
    // Close events seen while the load runs are passed over; only the one after it has stopped
    // reads the table. The optional tells "no such close came" from "the table was empty".
    CloseWatch watch([&] {
        if (!w->isLoading())
            atClose = test::tableTexts(graphDb("ServiceGraph"), "Export");
    });
    w->installEventFilter(&watch);
    bool sawLoading = false;
    bool barShown = false;
    // Armed before the click because the click does not return until the load ends. The zero timer
    // fires when the load lets events through, so the clicks inside it arrive in the middle of the
    // load.
    QTimer::singleShot(0, this, [&] {
        sawLoading = w->isLoading();
        barShown = w->ProgressBar->isVisibleTo(w);
        QTest::mouseClick(w->SelectFile1, Qt::LeftButton);
        QTest::mouseClick(w->cmdSaveBmp, Qt::LeftButton);
        // Close must only ask the load to stop: the load is still on the call stack, so the window
        // has to be alive right after this click.
        QTest::mouseClick(w->closeButton, Qt::LeftButton);
        QVERIFY(alive);
    });
    QTest::mouseClick(w->SelectFile1, Qt::LeftButton);
    QVERIFY(sawLoading);
    QVERIFY(barShown);
    QCOMPARE(m_ui->shown().size(), shown + 1); // the one file dialog; no box from Snap
    QVERIFY(atClose);
    QCOMPARE(*atClose, before); // rolled back
    // The window may already be deleted by now, so w is touched only while the guarded pointer
    // still holds it.
    if (alive) {
        QCOMPARE(w->rowCount(), 1); // the earlier chart: no new one was drawn
        w->removeEventFilter(&watch);
    }
    // Deletion may come through the event loop, so this waits for it before the table is read.
    QTRY_VERIFY(!alive);
    QCOMPARE(test::tableTexts(graphDb("ServiceGraph"), "Export").size(), 0); // emptied by the close
}

void tst_GraphWindow::resizeRedrawsOnce() {
    GraphWindow* w = open("ShareGraph");
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_COMPARE(w->drawings(), 2); // the load's drawing and the first showing's
    const int before = w->drawings();
    // The three sizes are set without returning to the event loop, so they should end in a single
    // redraw at the last width, 760.
    for (int width : {700, 720, 760})
        w->resize(width, 600);
    QTRY_COMPARE(w->drawings(), before + 1);
    QCOMPARE(w->graphe->surface().image().width(), w->graphe->width());
}

void tst_GraphWindow::closingEmptiesTheDatabase() {
    GraphWindow* w = loaded("ServiceGraph", "a.log", lines("srv", "svc", {"Running"}));
    QVERIFY(w);
    QCOMPARE(test::tableTexts(graphDb("ServiceGraph"), "Export").size(), 1);
    QTest::mouseClick(w->closeButton, Qt::LeftButton);
    // Carries out the pending deletions, so that the registry and the table are checked after the
    // window is really gone.
    test::flushDeletes();
    QVERIFY(!WindowRegistry::instance().find("ServiceGraph"));
    QCOMPARE(test::tableTexts(graphDb("ServiceGraph"), "Export").size(), 0);
}

void tst_GraphWindow::rowsLeftBehind() {
    const QString db = graphDb("Perfmongraph");
    QVERIFY(runSql(db, "INSERT INTO Export (server, Perfmon, Time, Value) VALUES ('srv', 'cpu', '1', '5'), "
                       "('srv', 'disk', '2', '7')"));
    // The trigger aborts any delete from the table, which undoes that statement whole, so both
    // rows outlast the close.
    QVERIFY(runSql(db, "CREATE TRIGGER keep BEFORE DELETE ON Export BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    GraphWindow* w = open("Perfmongraph");
    QVERIFY(w);
    QCOMPARE(items(w->keyList), QStringList({"cpu", "disk"}));
    // The first key, cpu, is charted on opening, so the last value is its 5 and not the 7 of disk.
    QCOMPARE(w->BarStatus->text(4), QStringLiteral("Last Value: 5"));
    QTest::mouseClick(w->closeButton, Qt::LeftButton);
    test::flushDeletes();
    QVERIFY(!WindowRegistry::instance().find("Perfmongraph"));
    QCOMPARE(m_ui->messages(), QStringList{" Database cleaning aborted..."});
    QCOMPARE(test::tableTexts(db, "Export").size(), 2);
}

void tst_GraphWindow::requestDrawsTheTitle() {
    GraphWindow* w = loaded("ServiceGraph", "a.log", lines("srv1", "svc", {"Running", "Stopped"}));
    QVERIFY(w);
    // A reference into the window's own chart, so the window has to stay open while it is drawn
    // below.
    const GraphWindow::Chart& c = w->lastChart();
    graph::RecordingSurface surface(9000, 6000);
    // Draws the request the window itself made, but onto a surface that records the texts, so the
    // title can be found without reading pixels.
    graph::DrawGraph(surface, c.param, c.values, c.labels, c.seriesNames, c.colours);
    bool title = false;
    for (const auto& t : surface.texts())
        title = title || t.text.contains("Service logs on srv1");
    QVERIFY(title);
}

// Supplies main with an application object and runs the class. The moc include after it is needed
// because a class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(tst_GraphWindow)
#include "tst_GraphWindow.moc"
