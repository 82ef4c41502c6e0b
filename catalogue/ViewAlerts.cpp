/*
 * Shows the alerts of the schedule database one at a time in read-only boxes, and lets the user
 * filter them, step through them and delete one. What is on show comes from m_alerts: a choice in
 * the side menu or the server box takes a new snapshot through requery, the buttons move within
 * it, then showPosition and LoadDataInControls copy the current row to the status panel and the
 * boxes. LoadDataInControls changes nothing on an empty snapshot, so removing old values is the
 * work of ClearControls. Form_Load opens the database once, and m_dbOpen tells requery and the
 * combo filling whether that worked.
 */
#include "catalogue/ViewAlerts.h"

#include "catalogue/Parameter.h"
#include "catalogue/ScheduleWords.h"
#include "common/AppFolder.h"
#include "common/Kinds.h"
#include "platform/Ui.h"
#include "widgets/ComboBoxes.h"
#include "widgets/NamedControls.h"
#include "widgets/PackedTextModel.h"
#include "widgets/SideMenu.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"
#include "widgets/XpPanels.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <sqlite3.h>

namespace kv {

namespace {

// A text for the edit line of the box only, put there when a menu choice shows alerts without
// regard to server. It plays no part in the filter given to requery.
const QString kAllServers = QStringLiteral("all Servers");

// The servers of the combo, none empty, in the order of the index below: the spellings of one server
// (whatever its case) side by side, the first stored first. The combo keeps that first one only.
const QString kServersQuery =
    QStringLiteral("SELECT server FROM Alert WHERE server IS NOT NULL AND server <> '' "
                   "ORDER BY server COLLATE NOCASE, rowid");
// Lets the servers come in that order without a sort of the table (a million rows).
const char kServersIndex[] = "CREATE INDEX IF NOT EXISTS AlertServer ON Alert(server COLLATE NOCASE)";

// The same server as SQLite's NOCASE sees it: letters of ASCII folded, nothing else.
bool sameWhateverCase(const char* a, int aSize, const char* b, int bSize) {
    // Sizes are in bytes and are compared first, so a name is never taken for a longer one that
    // begins with it: "SRV1" equals "srv1", but not "SRV10" (4 against 5).
    return aSize == bSize && sqlite3_strnicmp(a, b, aSize) == 0;
}

struct KindFilter {
    const char* caption;
    Kind kind; // its SystemControl word is compared without regard to case, as the table's columns are
    const char* panelFilter;
    const char* noMatch;
};

// The order is part of the menu: BuildFilterMenu adds the captions in this order and
// ShowAlertsOfKind finds the entry by item number, so item 4 is kKinds[3], the sockets. A new kind
// needs only an entry here to get its menu item and filter, but its status box is chosen in
// LoadDataInControls.
const KindFilter kKinds[] = {
    {"Services", Kind::Service, "Only service alerts", "No record! "},
    {"Processes", Kind::Process, "Only Process alerts", "No record!"},
    {"Perfmons", Kind::Perfmon, "Only perfmon alerts", "No record! "},
    {"Sockets", Kind::Socket, "Only socket alerts", "No record! "},
    {"Shares", Kind::Share, "Only share alerts", "No record! "},
    {"Printers", Kind::Printer, "Only printer alerts", "No record! "},
};

// DispatchFilterMenu knows these by place, 1 to 3; a change of order here must be made there too.
const char* const kAdvanced[] = {"View all alerts", "View details", "Delete this alert"};

QLineEdit* makeBox(QWidget* parent, const char* name, bool visible = true) {
    QLineEdit* box = makeLineEdit(parent, QLatin1String(name));
    box->setReadOnly(true);
    box->setVisible(visible);
    return box;
}

} // namespace

ViewAlerts::ViewAlerts(QWidget* parent)
    : QWidget(parent)
    , m_db(QStringLiteral("ViewAlerts")) {
    setObjectName(QStringLiteral("ViewAlerts"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("View / Delete alerts"));
    // Form_Load writes to the panels, boxes and menu that buildForm creates, so the order of these
    // two calls matters.
    buildForm();
    Form_Load();
}

ViewAlerts::~ViewAlerts() = default;

void ViewAlerts::buildForm() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    m_header = makeXpHeader(this, QStringLiteral("Image5"), QStringLiteral("Label4"),
                            QStringLiteral("View / Delete Alerts"));
    xpPanelH = m_header.panel;
    outer->addWidget(xpPanelH);

    auto* middle = new QHBoxLayout;
    xpSideMenu1 = new SideMenu(this);
    xpSideMenu1->setObjectName(QStringLiteral("xpSideMenu1"));
    xpSideMenu1->setFixedWidth(170);
    connect(xpSideMenu1, &SideMenu::itemClick, this, &ViewAlerts::DispatchFilterMenu);
    middle->addWidget(xpSideMenu1);

    auto* right = new QVBoxLayout;
    auto* heading = new QHBoxLayout;
    auto* image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    heading->addWidget(image2);
    Cbo = new QComboBox(this);
    Cbo->setObjectName(QStringLiteral("Cbo"));
    Cbo->setEditable(true);
    prepareLongComboBox(Cbo); // one item a server: there may be a hundred thousand
    // Qt sends activated for a choice by the user, not for setEditText, so the menu handlers can
    // change the text of the box without starting a server filter.
    connect(Cbo, &QComboBox::activated, this, [this] { Cbo_Click(); });
    heading->addWidget(makeLabel(this, QStringLiteral("Label6"), QStringLiteral("Manage alerts"), Cbo));
    // the label is the window's heading; the box itself chooses the server whose alerts show
    Cbo->setAccessibleName(QStringLiteral("Server of the alerts shown"));
    heading->addWidget(Cbo, 1);
    right->addLayout(heading);

    auto* fields = new QGridLayout;
    // left column
    Text1 = makeBox(this, "Text1");
    Text2 = makeBox(this, "Text2");
    Text3 = makeBox(this, "Text3");
    Text20 = makeBox(this, "Text20");
    ZemTextBox1 = makeBox(this, "ZemTextBox1");
    ZemTextBox2 = makeBox(this, "ZemTextBox2");
    // right column
    ZemTextBox3 = makeBox(this, "ZemTextBox3");
    ZemTextBox4 = makeBox(this, "ZemTextBox4");
    Text5 = makeBox(this, "Text5");
    Text6 = makeBox(this, "Text6");
    Text7 = makeBox(this, "Text7");
    Text8 = makeBox(this, "Text8");
    // counter lines
    Text21 = makeBox(this, "Text21");
    Text22 = makeBox(this, "Text22");
    Text23 = makeBox(this, "Text23");
    Text9 = makeBox(this, "Text9", false);
    Text11 = makeBox(this, "Text11", false);
    Text15 = makeBox(this, "Text15", false);
    Text18 = makeBox(this, "Text18", false);

    // One label and its box in the grid. The boxes must already exist when the arrays below are
    // filled, since the pointers are copied at that moment.
    struct Field {
        const char* label;
        const char* caption;
        QLineEdit* box;
        const char* spoken = nullptr; // the name a screen reader says when the caption alone is "When"
    };
    const Field leftColumn[] = {
        {"lblVendor", "Domain", Text1},     {"lblAddress", "Server", Text2},
        {"LblService", "Service", Text3},   {"Label5", "When", Text20, "Service status"},
        {"Label1", "Process", ZemTextBox1}, {"Label2", "When", ZemTextBox2, "Process status"}};
    const Field rightColumn[] = {
        {"Label11", "Port", ZemTextBox3}, {"Label3", "When", ZemTextBox4, "Port status"},
        {"Label15", "Share", Text5},      {"Label13", "When", Text6, "Share status"},
        {"Label16", "Printer", Text7},    {"Label17", "When", Text8, "Printer status"}};
    // Each pass lays one row of four cells: label and box of the left field in columns 0 and 1,
    // those of the right field in 2 and 3. For i = 1 that is "Server", Text2, "When", ZemTextBox4.
    // Both arrays need six entries for this loop.
    for (int i = 0; i < 6; ++i) {
        int column = 0;
        for (const Field& f : {leftColumn[i], rightColumn[i]}) {
            fields->addWidget(makeLabel(this, QLatin1String(f.label), QLatin1String(f.caption), f.box), i,
                              column);
            fields->addWidget(f.box, i, column + 1);
            if (f.spoken)
                f.box->setAccessibleName(QLatin1String(f.spoken));
            column += 2;
        }
    }
    fields->addWidget(makeLabel(this, QStringLiteral("Label7"), QStringLiteral("Counter"), Text21), 6, 0);
    // Spans columns 1 to 3, so the counter is as wide as the three cells beside its label.
    fields->addWidget(Text21, 6, 1, 1, 3);
    auto* ruleLine = new QHBoxLayout;
    ruleLine->addWidget(makeLabel(this, QStringLiteral("Label10"), QStringLiteral("When")));
    ruleLine->addWidget(makeLabel(this, QStringLiteral("Label8"), QStringLiteral("Rule"), Text22));
    Text22->setMaximumWidth(60);
    ruleLine->addWidget(Text22);
    ruleLine->addWidget(makeLabel(this, QStringLiteral("Label9"), QStringLiteral("Perfmon Value"), Text23));
    ruleLine->addWidget(Text23, 1);
    fields->addLayout(ruleLine, 7, 0, 1, 4);
    right->addLayout(fields);
    right->addStretch();
    // Hidden widgets take no room in a Qt layout. These four still receive SystemControl, Year,
    // Date and Program from LoadDataInControls.
    for (QLineEdit* hidden : {Text9, Text11, Text15, Text18})
        right->addWidget(hidden);
    middle->addLayout(right, 1);
    outer->addLayout(middle, 1);

    const XpBottom bottom = makeXpBottom(this);
    xpPanelB = bottom.panel;
    QHBoxLayout* buttons = bottom.row;
    auto* first = makeButton(xpPanelB, QStringLiteral("CmdFirst"), QStringLiteral("First"));
    auto* previous = makeButton(xpPanelB, QStringLiteral("CmdPrevious"), QStringLiteral("Previous"));
    auto* next = makeButton(xpPanelB, QStringLiteral("CmdNext"), QStringLiteral("Next"));
    auto* last = makeButton(xpPanelB, QStringLiteral("CmdLast"), QStringLiteral("Last"));
    auto* close = makeButton(xpPanelB, QStringLiteral("CmdClose"), QStringLiteral("Close"));
    for (QPushButton* b : {first, previous, next, last})
        buttons->addWidget(b);
    // The stretch keeps the four moves at the left and Close at the right.
    buttons->addStretch();
    buttons->addWidget(close);
    connect(first, &QPushButton::clicked, this, &ViewAlerts::CmdFirst_Click);
    connect(previous, &QPushButton::clicked, this, &ViewAlerts::CmdPrevious_Click);
    connect(next, &QPushButton::clicked, this, &ViewAlerts::CmdNext_Click);
    connect(last, &QPushButton::clicked, this, &ViewAlerts::CmdLast_Click);
    connect(close, &QPushButton::clicked, this, &ViewAlerts::CmdClose_Click);
    outer->addWidget(xpPanelB);

    BarStatus = new StatusPanels(4, this, {0, false, true});
    outer->addWidget(BarStatus);
}

void ViewAlerts::BuildFilterMenu() {
    xpSideMenu1->setMenuFontSize(9);
    xpSideMenu1->setMenuFontName(QStringLiteral("Arial"));
    // Adds one group with its items and opens it. The numbers returned by addGroup and addItem are
    // used only for the styling here; clicks are told apart later by the group and item numbers
    // that reach DispatchFilterMenu.
    auto addGroup = [this](const QString& caption, const QStringList& items) {
        const int group = xpSideMenu1->addGroup(caption);
        xpSideMenu1->setGroupCaptionBold(group, true);
        for (const QString& caption : items) {
            const int item = xpSideMenu1->addItem(group, caption);
            xpSideMenu1->setItemUnderlined(group, item, false);
            xpSideMenu1->setItemColour(group, item, QColor(0, 0, 255));
        }
        xpSideMenu1->setGroupExpanded(group, true);
    };
    QStringList kinds;
    for (const KindFilter& k : kKinds)
        kinds << QLatin1String(k.caption);
    QStringList advanced;
    for (const char* a : kAdvanced)
        advanced << QLatin1String(a);
    // The kinds go in first: DispatchFilterMenu treats group 1 as the kinds and group 2 as the
    // advanced actions.
    addGroup(QStringLiteral("Sorting..."), kinds);
    addGroup(QStringLiteral("Advanced..."), advanced);
}

// Styles the window, opens the database and takes the first snapshot, unfiltered. It stops early
// when the open or the read fails; in both cases the user has been told, and the window stays
// usable with an empty snapshot.
void ViewAlerts::Form_Load() {
    styleXpHeader(m_header);
    xpPanelB->setToolTip(QStringLiteral("Select action "));
    BuildFilterMenu();

    QString error;
    m_dbOpen = m_db.open(AppFolder::path(Known::ScheduleDb), &error);
    if (!m_dbOpen) {
        // the window stays open and empty; no file is created
        ui::MsgBox(this, QStringLiteral("The alerts cannot be shown.\n%1").arg(error));
        return;
    }
    if (!requery({}))
        return;
    // position() is -1 only for an empty snapshot. The table then has no row, so the boxes and the
    // server list are left unfilled as well.
    if (m_alerts.position() == -1)
        ShowPanelMessage(QStringLiteral("No alert created!"));
    else
        showPosition();
    if (!m_alerts.isEmpty()) {
        LoadDataInControls();
        refillServers();
    }
}

void ViewAlerts::Form_Unload() {
    ShowPanelMode({});
    ShowPanelPosition({});
    ShowPanelFilter({});
}

// The panels are emptied before the base class handles the event; with WA_DeleteOnClose an
// accepted close leads to the destruction of the window.
void ViewAlerts::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

// Takes a new snapshot and reports a failure itself, so callers need no message of their own. With
// the database not open it still calls select, on an invalid connection: that fails and leaves the
// snapshot empty, and the user sees the plain reason instead of the driver's. Callers that ignore
// the result can rely on isEmpty().
bool ViewAlerts::requery(const AlertCursor::Filter& filter) {
    QString error;
    const bool ok = m_dbOpen ? m_alerts.select(m_db.database(), filter, &error)
                             : m_alerts.select(QSqlDatabase(), filter, &error);
    if (!ok)
        ui::MsgBox(this, QStringLiteral("The alerts cannot be read.\n%1")
                             .arg(m_dbOpen ? error : QStringLiteral("The alert database is not open.")));
    return ok;
}

// Reads the server list again, after the first load and after a delete that may have removed the
// last alert of a server. The index is tried only on an open database that can be written.
void ViewAlerts::refillServers() {
    if (sqlite3* h = m_dbOpen ? Db::sqliteHandle(m_db.database()) : nullptr;
        h && Db::readOnlyReason(m_db.database()).isEmpty()) {
        // made once; without it (a lock held elsewhere, a full disk) the list is only slower
        sqlite3_busy_timeout(h, 0);
        // With a timeout of zero the statement gives up at once on a locked database instead of
        // holding up the window.
        sqlite3_exec(h, kServersIndex, nullptr, nullptr, nullptr);
        // The timeout belongs to the connection; left at zero, later statements on it would also
        // fail at the first lock.
        sqlite3_busy_timeout(h, Db::busyTimeoutMs());
    }
    fillRows(kServersQuery, Cbo, QStringLiteral("server"), true);
}

// Keeps repeated values, unlike refillServers, because the query given here need not bring equal
// texts side by side.
bool ViewAlerts::fillCombo(const QString& sqlString, QComboBox* combo, const QString& strField) {
    return fillRows(sqlString, combo, strField, false);
}

// Runs the query, collects one column as text and replaces the list of the combo with it. A Null
// or an SQLite error ends the reading: the rows read so far still go into the list, then the
// message is shown and false is returned. With onceWhateverCase, repeats are dropped only when
// they follow each other, so the query must sort them together.
bool ViewAlerts::fillRows(const QString& sqlString, QComboBox* combo, const QString& strField,
                          bool onceWhateverCase) {
    // read straight from SQLite into one packed list: a million servers cost no QString each
    PackedTexts items;
    // Stands for the case of no handle; the errors found while reading replace it.
    QString error = QStringLiteral("The alert database is not open.");
    sqlite3* h = m_dbOpen ? Db::sqliteHandle(m_db.database()) : nullptr;
    bool ok = h != nullptr;
    if (ok) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = sqlString.toUtf8();
        ok = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK;
        int column = -1; // a column not in the result reads as Null
        // Takes the first column of that name, whatever its case. When the prepare failed, ok is
        // false and stmt is not touched.
        for (int i = 0; ok && i < sqlite3_column_count(stmt); ++i)
            if (column < 0 && strField.compare(QString::fromUtf8(sqlite3_column_name(stmt, i)),
                                               Qt::CaseInsensitive) == 0)
                column = i;
        int rc = SQLITE_DONE;
        bool null = false;
        // A failed prepare skips the loop and leaves rc at SQLITE_DONE, which is why the error
        // test below looks at ok as well as rc.
        while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            null = column < 0 || sqlite3_column_type(stmt, column) == SQLITE_NULL;
            if (null)
                break;
            // The text is asked for before its size: sqlite3_column_text may convert the value,
            // and the byte count must be that of the converted text. The pointer holds only until
            // the next step, so it is used within this pass.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            const int size = sqlite3_column_bytes(stmt, column);
            // Comparing with the last text kept is enough for sorted rows: "SRV1", "srv1", "Srv2"
            // become "SRV1", "Srv2".
            if (onceWhateverCase && items.size() > 0 && sameWhateverCase(items.lastData(), items.lastSize(), text, size))
                continue;
            items.append(text, size);
        }
        // Null is tested first because breaking out on it leaves rc at SQLITE_ROW, which the next
        // test would take for an SQLite error. The SQLite message is fetched before the statement
        // is finalized, while it still belongs to the failed call.
        if (null)
            error = QStringLiteral("Invalid use of Null");
        else if (!ok || rc != SQLITE_DONE)
            error = QString::fromUtf8(sqlite3_errmsg(h));
        ok = ok && !null && rc == SQLITE_DONE;
        // Also reached after a failed prepare; stmt is then null, which sqlite3_finalize accepts
        // and ignores.
        sqlite3_finalize(stmt);
    }
    // the choice in force stays in the box
    const QString shown = combo->currentText();
    // The packed list is moved into the combo, so items must not be used after this.
    fillLongComboBox(combo, std::move(items));
    if (combo->isEditable()) {
        // Putting the old text back is not an edit by the user, so the combo sends no signal for
        // it. The earlier blocking state is restored rather than simply switched off.
        const bool blocked = combo->blockSignals(true);
        combo->setEditText(shown);
        combo->blockSignals(blocked);
    }
    if (!ok)
        ui::MsgBox(this, error);
    return ok;
}

// The status bar counts its panels from 1: mode, position, filter, message. These four methods are
// the places where the numbers are tied to their meaning.
void ViewAlerts::ShowPanelMode(const QString& text) {
    BarStatus->setText(1, text);
}
void ViewAlerts::ShowPanelPosition(const QString& text) {
    BarStatus->setText(2, text);
}
void ViewAlerts::ShowPanelFilter(const QString& text) {
    BarStatus->setText(3, text);
}
void ViewAlerts::ShowPanelMessage(const QString& text) {
    BarStatus->setText(4, text);
}

QString ViewAlerts::panelText(int panel) const {
    return BarStatus->text(panel);
}

// The third of twelve rows reads " Record 3 of 12". An empty snapshot gives " Record -1 of 0",
// since position() is -1 there.
void ViewAlerts::showPosition() {
    ShowPanelPosition(QStringLiteral(" Record ") + QString::number(m_alerts.position()) +
                      QStringLiteral(" of ") + QString::number(m_alerts.count()));
}

// Works in two passes. First the columns are copied to their boxes whatever the kind of the row;
// then the SystemControl word picks an entry of `kinds`, which puts Status into the one "When" box
// of that kind and empties the boxes of the others. The boxes are reused from row to row, so
// without the second pass a status from the previous row would stay.
void ViewAlerts::LoadDataInControls() {
    if (m_alerts.isEmpty())
        return;
    auto text = [this](const char* column) { return m_alerts.text(QLatin1String(column)); };
    Text1->setText(text("domains"));
    Text2->setText(text("server"));
    Text3->setText(text("Service"));
    Text5->setText(text("Share"));
    Text7->setText(text("Printer"));
    ZemTextBox1->setText(text("Process"));
    ZemTextBox3->setText(text("Port"));
    Text9->setText(text("SystemControl"));
    ShowPanelMode(QStringLiteral("Mode alarm ") + text("modeALERT"));
    Text11->setText(text("Year"));
    Text15->setText(text("Date"));
    Text18->setText(text("Program"));
    Text21->setText(text("counter"));
    Text22->setText(text("Rule"));
    Text23->setText(text("PerfValue"));

    struct KindBoxes {
        Kind kind;
        QLineEdit* status;
        QList<QLineEdit*> emptied;
    };
    const QList<QLineEdit*> counterBoxes{Text21, Text22, Text23};
    // Each emptied list leaves out the kind's own boxes: for a service Text3 and Text20 remain,
    // for a socket ZemTextBox3 and ZemTextBox4. Perfmon has no status box and keeps the three
    // counter boxes. A new box for a kind must be added to the lists of the other kinds.
    const KindBoxes kinds[] = {
        {Kind::Service,
         Text20,
         {ZemTextBox1, ZemTextBox2, ZemTextBox3, ZemTextBox4, Text5, Text6, Text7, Text8, Text21, Text22,
          Text23}},
        {Kind::Socket,
         ZemTextBox4,
         {Text3, Text20, ZemTextBox1, ZemTextBox2, Text5, Text6, Text7, Text8, Text21, Text22, Text23}},
        {Kind::Process,
         ZemTextBox2,
         {Text3, Text20, ZemTextBox3, ZemTextBox4, Text5, Text6, Text7, Text8, Text21, Text22, Text23}},
        {Kind::Share,
         Text6,
         {Text3, Text20, ZemTextBox1, ZemTextBox2, ZemTextBox3, ZemTextBox4, Text7, Text8, Text21, Text22,
          Text23}},
        {Kind::Printer,
         Text8,
         {Text3, Text20, ZemTextBox1, ZemTextBox2, ZemTextBox3, ZemTextBox4, Text5, Text6, Text21, Text22,
          Text23}},
        {Kind::Perfmon,
         nullptr,
         {Text3, Text20, ZemTextBox1, ZemTextBox2, ZemTextBox3, ZemTextBox4, Text5, Text6, Text7, Text8}},
    };
    // The filter of ShowAlertsOfKind ignores case but this comparison does not, so a row it finds
    // may match no entry and reach the end of the method.
    const QString kind = text("SystemControl");
    for (const KindBoxes& k : kinds) {
        if (kind != systemControlWord(k.kind)) // case counts here
            continue;
        if (k.status)
            k.status->setText(text("Status"));
        for (QLineEdit* box : k.emptied)
            box->clear();
        return;
    }
    // A kind without a status box (a scheduled script, a kind spelt otherwise): no status of an
    // earlier row may stay on show.
    for (QLineEdit* box : {Text20, ZemTextBox2, ZemTextBox4, Text6, Text8})
        box->clear();
}

// Empties every data box, the hidden ones included, and the mode and position panels. The filter
// and message panels are left alone, so a caller may set them before this call, as
// ShowAlertsOfKind does.
void ViewAlerts::ClearControls() {
    for (QLineEdit* box : {Text1, Text2, Text3, Text20, ZemTextBox1, ZemTextBox2, ZemTextBox3, ZemTextBox4,
                           Text5, Text6, Text7, Text8, Text21, Text22, Text23, Text9, Text11, Text15, Text18})
        box->clear();
    ShowPanelMode({});
    ShowPanelPosition({});
}

// The common body of the four move buttons: `move` is the AlertCursor method to call, `noRecord`
// the message when there is no row. The cursor reads the new row as it moves, so the position and
// the boxes are refreshed afterwards. From the last of 12 rows, next shows row 1.
void ViewAlerts::step(void (AlertCursor::*move)(), const QString& noRecord) {
    if (m_alerts.isEmpty())
        ShowPanelMessage(noRecord);
    else
        (m_alerts.*move)();
    showPosition();
    LoadDataInControls();
}

void ViewAlerts::CmdFirst_Click() {
    step(&AlertCursor::first, QStringLiteral("No record! "));
}

void ViewAlerts::CmdLast_Click() {
    step(&AlertCursor::last, QStringLiteral("No record! "));
}

void ViewAlerts::CmdPrevious_Click() {
    step(&AlertCursor::previous, QStringLiteral("No record!"));
}

void ViewAlerts::CmdNext_Click() {
    MoveToNextAlert();
}

void ViewAlerts::MoveToNextAlert() {
    step(&AlertCursor::next, QStringLiteral("No Record!"));
}

void ViewAlerts::CmdClose_Click() {
    WindowRegistry::closeWindow(this);
}

// Asks first, then deletes the row on show only if the table still holds it as shown. After a
// success the cursor already stands on the following row, which the calls at the end display;
// after a refusal by the user they show the same row again.
void ViewAlerts::DeleteCurrentAlert() {
    if (m_alerts.isEmpty()) {
        ShowPanelMessage(QStringLiteral("No record!"));
        return;
    }
    if (ui::Confirm(this, QStringLiteral("Are you sure you want to delete this alert ?"))) {
        const AlertCursor::DeleteResult result = m_alerts.deleteCurrent(m_db.database());
        switch (result.outcome) {
        case AlertCursor::DeleteOutcome::Deleted:
            ui::MsgBox(this, QStringLiteral(" Selected record has been deleted!"));
            if (result.twinRemains)
                ui::MsgBox(
                    this,
                    QStringLiteral(" Same alert has been found more than one time, one alert will remain! "));
            break;
        case AlertCursor::DeleteOutcome::NotFound:
            ui::MsgBox(this, QStringLiteral("This alert has been changed or deleted meanwhile; nothing was "
                                            "deleted. The alerts are read again."));
            // The filter is copied because filter() returns a reference into m_alerts, the object
            // that select is about to change.
            requery(AlertCursor::Filter(m_alerts.filter()));
            break;
        case AlertCursor::DeleteOutcome::Failed:
            ui::MsgBox(this, QStringLiteral("The alert cannot be deleted.\n%1").arg(result.error));
            break;
        case AlertCursor::DeleteOutcome::Empty:
            break;
        }
        // After a failure the table is as it was, so the server list is not read again.
        if (result.outcome != AlertCursor::DeleteOutcome::Failed)
            refillServers();
    }
    showPosition();
    LoadDataInControls();
    // Must come after showPosition, because ClearControls wipes the " Record -1 of 0" that it
    // writes when the last row has gone.
    if (m_alerts.isEmpty()) {
        ClearControls();
        ShowPanelMessage(QStringLiteral("No record!"));
    }
}

// Groups and items count from 1. A pair outside the known ones is ignored.
void ViewAlerts::DispatchFilterMenu(int group, int item) {
    if (group == 1 && item >= 1 && item <= int(std::size(kKinds)))
        ShowAlertsOfKind(item);
    else if (group == 2 && item == 1)
        ShowAllAlerts();
    else if (group == 2 && item == 2)
        ShowAlertDetails();
    else if (group == 2 && item == 3)
        DeleteCurrentAlert();
}

void ViewAlerts::ShowAlertsOfKind(int item) {
    if (item < 1 || item > int(std::size(kKinds)))
        return;
    const KindFilter& kind = kKinds[item - 1];
    ShowPanelMessage({});
    Cbo->setEditText(kAllServers);
    ShowPanelFilter(QLatin1String(kind.panelFilter));
    // Done before the query because LoadDataInControls leaves the boxes untouched when nothing is
    // found; the values of the previous row would otherwise remain beside the "no record" message.
    ClearControls();
    // The result can be ignored: a failed read leaves the snapshot empty, which the next test
    // handles.
    requery({QStringLiteral("SystemControl"), systemControlWord(kind.kind)});
    if (m_alerts.isEmpty())
        ShowPanelMessage(QLatin1String(kind.noMatch));
    showPosition();
    LoadDataInControls();
}

void ViewAlerts::ShowAllAlerts() {
    ShowPanelMessage({});
    Cbo->setEditText(kAllServers);
    ShowPanelFilter(QStringLiteral("All alerts"));
    // A default Filter has an empty column name, which means every row.
    requery({});
    if (m_alerts.isEmpty())
        return;
    showPosition();
    LoadDataInControls();
}

void ViewAlerts::Cbo_Click() {
    // Taken once, before the message box runs its own event loop, so the panel, the message and
    // the filter all use the same name.
    const QString server = Cbo->currentText();
    ShowPanelFilter(QStringLiteral(" Only alerts for  ") + server);
    ui::MsgBox(this, QStringLiteral("Alerts for ") + server, QMessageBox::Ok, QMessageBox::Information);
    ClearControls();
    // The comparison ignores case, which fits the list: it keeps one spelling of a server, and
    // choosing "SRV1" also finds rows stored as "srv1".
    requery({QStringLiteral("server"), server});
    if (m_alerts.isEmpty())
        ShowPanelMessage(QStringLiteral("No Record!"));
    showPosition();
    LoadDataInControls();
}

void ViewAlerts::ShowAlertDetails() {
    if (m_alerts.isEmpty()) {
        ui::MsgBox(this, QStringLiteral(" No alert available, you must create a alert first! "),
                   QMessageBox::Retry | QMessageBox::Cancel);
        return;
    }
    // The cast gives null when the registry returns no window or one of another class; there is
    // then nothing to fill.
    auto* details = qobject_cast<Parameter*>(
        WindowRegistry::instance().open(QStringLiteral("Parameter"), [] { return new Parameter; }));
    if (!details)
        return;
    auto text = [this](const char* column) { return m_alerts.text(QLatin1String(column)); };
    // A NETSEND alert shows a fixed text as its destination; other modes show their ServerSMTP
    // column. The comparison is exact, case included.
    details->Text5->setText(text("modeALERT") == QLatin1String("NETSEND") ? QStringLiteral("Kestrova Station")
                                                                          : text("ServerSMTP"));
    details->Text6->setText(text("EmailSender"));
    details->Text7->setText(text("EmailRcpt"));
    details->Text8->setText(text("Subject"));
    // The four schedule columns pass through ScheduleWords. A null column arrives as empty text,
    // which becomes "Every month", "Every day" or "Every hour", while an empty minute stays blank.
    details->Text12->setText(ScheduleWords::month(text("Month")));
    details->Text19->setText(ScheduleWords::day(text("Day")));
    details->Text16->setText(ScheduleWords::hour(text("Hour")));
    details->Text17->setText(ScheduleWords::minute(text("Minute")));
}

} // namespace kv
