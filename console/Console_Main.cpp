/*
 * Runs the alarms and logs console: a side menu click opens a view or an export, and the resulting
 * rows stand in one shared RecordSnapshot that the list displays. A view goes through runView(),
 * which for a file view first imports the chosen file, then opens the view's database and loads
 * the rows; a search or an export afterwards works on the table that view left behind. Each such
 * operation is bracketed by beginWork() and endWork(), and its slow part runs on a worker thread
 * with its own database connection. The stop flag is the one signal that crosses from the window
 * to the worker. A held-back close raises it, and the operation then returns quietly so that the
 * window can go.
 */
#include "console/Console_Main.h"

#include "common/AppFolder.h"
#include "common/OffThread.h"
#include "console/GlobalMain_ExpCSV.h"
#include "console/RecordQuery.h"
#include "console/RecordSnapshot.h"
#include "console/mainInfoBox.h"
#include "importers/ReportImporter.h"
#include "platform/Ui.h"
#include "widgets/BusyGuard.h"
#include "widgets/ComboBoxes.h"
#include "widgets/HeaderColours.h"
#include "widgets/NamedControls.h"
#include "widgets/Opener.h"
#include "widgets/SideMenu.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace kv {

namespace {

// Table names as the databases spell them. exportList() also compares StrTableName with kAlert to
// choose the target folder, so the two constants tell the kinds of view apart as well.
const QString kAlert = QStringLiteral("Alert");
const QString kExport = QStringLiteral("Export");
// Together these turn a character count into pixels: 140.5 / 15 is about 9.37 pixels per
// character.
constexpr double kTwipsPerChar = 140.5;
constexpr double kTwipsPerPixel = 15.0;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

// The order matters: m_records has to exist before buildForm() hands it to the list as its model,
// and Form_Load() works on widgets that buildForm() creates.
Console_Main::Console_Main(QWidget* parent)
    : QWidget(parent)
    , m_cn(QStringLiteral("Console_Main"))
    , m_busy(BusyGuard::of(this)) {
    // a close held back by the guard stops the running work; the close follows at its end
    connect(m_busy, &BusyGuard::closeHeld, this, [this] { m_stop = true; });
    setObjectName(QStringLiteral("Console_Main"));
    // The window deletes itself once a close is accepted, so a pointer kept elsewhere dangles
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Global Reporting"));
    WindowRegistry::keepTopLevel(this);
    setMinimumSize(900, 668); // 13500 x 10020 twips
    resize(961, 668); // 14415 twips wide
    m_records = new RecordSnapshot(this);
    buildForm();
    Form_Load();
    // tall enough for the whole side menu; the registry keeps it on the screen
    resize(width(), qMax(height(), sizeHint().height()));
}

// m_records is a child object, deleted by the QWidget base after the member m_cn has already gone.
// It is therefore detached from the list and emptied here, while the connection it was shown on
// still exists.
Console_Main::~Console_Main() {
    ListView1->setModel(nullptr);
    m_records->clear();
}

void Console_Main::buildForm() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_header = makeXpHeader(this, QStringLiteral("ImagePanel"), QStringLiteral("Label10"),
                            QStringLiteral("Global Reporting "));
    m_header.panel->setMinimumHeight(81);
    outer->addWidget(m_header.panel);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(40, 6, 0, 6);
    auto* left = new QVBoxLayout;

    auto* frame = makeNamed<QGroupBox>(QStringLiteral("xpFrame1"), this);
    auto* grid = new QGridLayout(frame);
    txtSearch = makeLineEdit(frame, QStringLiteral("txtSearch"));
    // Routes the field's key presses through eventFilter().
    txtSearch->installEventFilter(this);
    cmbSearchby = makeNamed<QComboBox>(QStringLiteral("cmbSearchby"), frame);
    cmbsortBY = makeNamed<QComboBox>(QStringLiteral("cmbsortBY"), frame);
    cmbORDER = makeNamed<QComboBox>(QStringLiteral("cmbORDER"), frame);
    for (QComboBox* c : {cmbSearchby, cmbsortBY, cmbORDER})
        prepareComboBox(c);
    grid->addWidget(makeLabel(frame, QStringLiteral("Label2"), QStringLiteral("&Search"), txtSearch), 0, 0);
    grid->addWidget(txtSearch, 0, 1);
    grid->addWidget(makeLabel(frame, QStringLiteral("Label4"), QStringLiteral("&In this field"), cmbSearchby),
                    1, 0);
    grid->addWidget(cmbSearchby, 1, 1);
    grid->addWidget(makeLabel(frame, QStringLiteral("Label3"), QStringLiteral("S&orted in"), cmbsortBY), 0,
                    2);
    grid->addWidget(cmbsortBY, 0, 3);
    grid->addWidget(makeLabel(frame, QStringLiteral("Label5"), QStringLiteral("Sorting &mode"), cmbORDER), 1,
                    2);
    grid->addWidget(cmbORDER, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    left->addWidget(frame);

    ListView1 = makeNamed<QTableView>(QStringLiteral("ListView1"), this);
    ListView1->setAccessibleName(QStringLiteral("Records"));
    ListView1->setModel(m_records);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setWordWrap(false);
    ListView1->setTabKeyNavigation(false); // Tab leaves the list; the arrows move in it
    ListView1->setShowGrid(false);
    ListView1->setFont(QFont(QStringLiteral("Verdana"), ListView1->font().pointSize()));
    ListView1->verticalHeader()->hide();
    // fixed rows: a million rows are laid out without asking each for its height
    ListView1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListView1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    left->addWidget(ListView1, 1);
    middle->addLayout(left, 1);

    xpSideMenuGlobal = new SideMenu(this);
    xpSideMenuGlobal->setObjectName(QStringLiteral("xpSideMenuGlobal"));
    xpSideMenuGlobal->setFixedWidth(233); // 3495 twips
    connect(xpSideMenuGlobal, &SideMenu::itemClick, this, &Console_Main::xpSideMenuGlobal_ItemClick);
    middle->addWidget(xpSideMenuGlobal);
    outer->addLayout(middle, 1);

    // Panels are numbered from 1: file, state, count and message, written through the four
    // SetPanel methods.
    BarStatus = new StatusPanels(4, this, {0, true, true});
    outer->addWidget(BarStatus);

    const XpBottom bottom = makeXpBottom(this);
    xpPanelB = bottom.panel;
    CmdUpdate = makeButton(xpPanelB, QStringLiteral("CmdUpdate"), QStringLiteral("Update"));
    CmdClose = makeButton(xpPanelB, QStringLiteral("CmdClose"), QStringLiteral("Close"));
    xpProgressBar = makeNamed<QProgressBar>(QStringLiteral("xpProgressBar"), xpPanelB);
    xpProgressBar->setAccessibleName(QStringLiteral("Progress"));
    xpProgressBar->setTextVisible(false);
    // A range of 0 to 1 with value 0 draws an empty bar. A range of 0 to 0 would make Qt show the
    // moving busy indicator instead.
    xpProgressBar->setRange(0, 1);
    xpProgressBar->setValue(0);
    bottom.row->addWidget(CmdUpdate);
    bottom.row->addWidget(CmdClose);
    bottom.row->addWidget(xpProgressBar, 1);
    bottom.row->addStretch();
    connect(CmdUpdate, &QPushButton::clicked, this, &Console_Main::CmdUpdate_Click);
    connect(CmdClose, &QPushButton::clicked, this, &Console_Main::CmdClose_Click);
    outer->addWidget(xpPanelB);
    // Stays off until a view has listed rows; from then on endWork() decides by m_viewHasRows.
    CmdUpdate->setEnabled(false);
}

void Console_Main::Form_Load() {
    styleXpHeader(m_header);
    xpPanelB->setToolTip(QStringLiteral("Select action "));
    try {
        // Minimising the main window does not take this one along, because the constructor made it
        // a top-level window.
        if (QWidget* main = WindowRegistry::instance().find(QStringLiteral("MDIConsole")))
            main->setWindowState(main->windowState() | Qt::WindowMinimized);
        auto* box = new mainInfoBox;
        box->setMessage(QStringLiteral("Wait while loading alarms && logs console..."));
        box->show();
        // Draws the box at once. An ordinary update would wait for the event loop, which gets no
        // turn before this load returns.
        box->repaint();
        BuildConsoleMenu();
        markReportingItems();
        {
            // The search fields stay disabled after this block as well; runView() enables them
            // once a table's columns are known.
            const BusyGuard::Scope wait(m_busy);
            for (QWidget* w : {static_cast<QWidget*>(txtSearch), static_cast<QWidget*>(cmbSearchby),
                               static_cast<QWidget*>(cmbsortBY), static_cast<QWidget*>(cmbORDER)})
                w->setEnabled(false);
        }
        // once the console has been shown and painted: the box's bar cycles meanwhile
        QMetaObject::invokeMethod(box, &QWidget::close, Qt::QueuedConnection);
        SubclassHeaderColours(ListView1, true);
        setHeaderBackColour(ListView1, Qt::white);
        setHeaderTextColour(ListView1, Qt::black);
        // Set after the colours are installed, since Form_Unload() removes them on the strength of
        // this flag.
        m_headerColoursOn = true;
    } catch (...) {
        // the load ends at the failing step, silently
    }
}

// Reaches the main window's menu by object names and calls it by method name, so this code needs
// none of that menu's types. When the window or its menu is not there, nothing happens. Runs at
// load and again when the Close button is pressed.
void Console_Main::markReportingItems() {
    QWidget* main = WindowRegistry::instance().find(QStringLiteral("MDIConsole"));
    QObject* menu = main ? main->findChild<QObject*>(QStringLiteral("xpSideMenu1")) : nullptr;
    if (!menu)
        return;
    for (int item = 1; item <= 3; ++item)
        QMetaObject::invokeMethod(menu, "setItemVisited", Q_ARG(int, 3), Q_ARG(int, item), Q_ARG(bool, true));
}

// Clicks are looked up in ConsoleMenu by group and item number, so the captions have to be added
// in the order of those numbers: the entry with group 2, item 3 must be the third one added to
// group 2. The method appends and clears nothing first, so it is meant to run once for a menu.
void Console_Main::BuildConsoleMenu() {
    SideMenu* menu = xpSideMenuGlobal;
    menu->setMenuFontName(QStringLiteral("Arial"));
    menu->setMenuFontSize(9);
    const QStringList groups = ConsoleMenu::groupCaptions();
    for (int g = 1; g <= groups.size(); ++g) {
        const int group = menu->addGroup(groups.at(g - 1));
        menu->setGroupCaptionBold(group, true);
        menu->setGroupColour(group, Qt::white);
        for (const ConsoleMenuEntry& e : ConsoleMenu::entries()) {
            if (e.group != g)
                continue;
            const int item = menu->addItem(group, e.caption);
            menu->setItemUnderlined(group, item, false);
            menu->setItemHotTracking(group, item, true);
            menu->setItemColour(group, item, QColor(0, 0, 255));
            menu->setItemHotUnderlined(group, item, true);
        }
        menu->setGroupSpecial(group, false);
        menu->setGroupExpanded(group, true);
    }
}

QString Console_Main::panelText(int panel) const {
    return BarStatus->text(panel);
}

void Console_Main::SetPanelFile(const QString& text) {
    BarStatus->setText(1, text);
}
void Console_Main::SetPanelState(const QString& text) {
    BarStatus->setText(2, text);
}
void Console_Main::SetPanelCount(const QString& text) {
    BarStatus->setText(3, text);
}
// Also drops the tooltip, so a cause left there by an earlier failed import does not outlive its
// message. Code that wants a tooltip has to set it after this call.
void Console_Main::SetPanelMessage(const QString& text) {
    BarStatus->setText(4, text);
    BarStatus->panel(4)->setToolTip({});
}

// The last stop for exceptions from views and exports: they become a panel message instead of
// escaping into Qt's event loop. By the time a handler runs, unwinding has already called
// endWork() and released the scopes of the failed operation.
void Console_Main::xpSideMenuGlobal_ItemClick(int group, int item) {
    if (busy())
        return;
    const ConsoleMenuEntry* entry = ConsoleMenu::find(group, item);
    if (!entry)
        return;
    try {
        switch (entry->action) {
        case ConsoleMenuEntry::Action::AlertView:
        case ConsoleMenuEntry::Action::FileView:
            runView(*entry);
            break;
        case ConsoleMenuEntry::Action::ExportHtml:
            ExportToHTML();
            break;
        case ConsoleMenuEntry::Action::ExportCsv:
            ExportToCSV();
            break;
        case ConsoleMenuEntry::Action::ExportText:
            ExportToTXT();
            break;
        }
    } catch (const std::exception& e) {
        operationFailed(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        operationFailed(QStringLiteral("unexpected error"));
    }
}

// Shows the present columns again without rows, so the header stays while the list empties.
void Console_Main::clearRows() {
    m_records->showColumns(m_records->columns());
}

// Empties the state panel, so that "loading..." does not stay beside the failure text.
void Console_Main::operationFailed(const QString& cause) {
    SetPanelState({});
    SetPanelMessage(QStringLiteral("Operation aborted: ") + cause);
}

// Returns an empty string both when the dialog is cancelled and when the path names no existing
// file; runView() treats the two alike.
QString Console_Main::chooseFile(const ConsoleMenuEntry& entry) {
    ui::FileRequest request;
    request.parent = this;
    request.caption = SideMenu::displayText(entry.caption);
    request.directory = AppFolder::path(entry.flavour == ParserFlavour::Alarm ? Known::Alarm : Known::Log);
    request.filter = QStringLiteral("%1 (%2)").arg(request.caption, entry.fileMask());
    request.filterCase = Qt::CaseInsensitive;
    const QString path = ui::GetOpenFileName(request);
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

// Needs an entry whose `kind` is set, as it is dereferenced unchecked. False means either stopped
// or failed: a stop leaves the panels alone and the caller recognises it by m_stop, while a
// failure has already been shown to the user here.
bool Console_Main::importFile(const ConsoleMenuEntry& entry, const QString& path,
                              std::optional<RecordSnapshot::Filled>* filled) {
    ReportImporter importer(*entry.kind, entry.flavour);
    // the list after the import is taken from what it stored: no second pass over the rows
    const schema::Table& table = schema::exportTable(*entry.kind);
    // The size is rounded up to whole kibibytes: 1500 bytes give (1500 + 1023) / 1024 = 2. An
    // empty file gives 0, which qMax lifts to 1 so that the bar does not turn into a busy
    // indicator.
    const qint64 size = QFileInfo(path).size();
    // the bar counts kibibytes, so a file of several gigabytes stays within its range
    xpProgressBar->setRange(0, int(qMax<qint64>(1, (size + 1023) / 1024)));
    xpProgressBar->setValue(0);
    // told from the worker thread: the bar moves on this one
    QProgressBar* bar = xpProgressBar;
    // The callback captures the bar's pointer, not this window, and posts the value to the bar's
    // own thread, because widgets may be touched from the GUI thread alone. The bar is also the
    // context object: if it is destroyed first, Qt discards the posted call.
    importer.setProgress([bar](const ImportProgress& p) {
        const int value = int(p.bytesRead / 1024);
        QMetaObject::invokeMethod(bar, [bar, value] { bar->setValue(value); }, Qt::QueuedConnection);
    });
    importer.setStopFlag(&m_stop);
    importer.setDatabasePath(importer.databasePath()); // the application folder read here, not there
    if (entry.cleaningTexts)
        SetPanelMessage(QStringLiteral("Cleaning Database..."));
    ImportResult result;
    // The lambda writes `result` by reference, so the code below relies on runOffThread()
    // returning after the import has ended.
    runOffThread([&] { result = importer.importFile(path); });
    if (result.failure == ImportFailure::Stopped)
        return false; // a Close stopped it: the table is as it was, the window goes
    if (!result.ok) {
        clearRows();
        SetPanelCount({});
        SetPanelMessage(entry.failText);
        // Has to follow SetPanelMessage(), which clears this tooltip.
        BarStatus->panel(4)->setToolTip(result.error);
        // the panel keeps its text; the cause is told once, as the report windows tell theirs
        ui::MsgBox(this, result.error, QMessageBox::Ok, QMessageBox::Warning);
        return false;
    }
    if (entry.cleaningTexts && result.rowsRemoved > 0)
        SetPanelMessage(QStringLiteral("Done"));
    // Lengths are matched to columns by position, so the shortcut is taken when there is exactly
    // one length per column and a rowid range. Otherwise `filled` stays empty and loadRows() reads
    // the table itself.
    if (result.rowidRange && result.longest.size() == table.columnNames().size()) {
        RecordSnapshot::Filled noted;
        noted.table = table.name;
        noted.columns = table.columnNames();
        for (int longest : result.longest)
            noted.lengths << qMin(longest, int(RecordSnapshot::MaxCharForFields));
        noted.firstRowid = result.rowidRange->first;
        noted.lastRowid = result.rowidRange->second;
        *filled = std::move(noted);
    }
    return true;
}

// TxtFilter() takes index 1 as descending, so the order of the two texts counts. When the box
// already holds them it is left alone, and the user's chosen order carries over to the next view.
void Console_Main::writeSortOrders() {
    const QStringList orders{QStringLiteral("Acsending"), QStringLiteral("Descending")};
    QStringList now;
    for (int i = 0; i < cmbORDER->count(); ++i)
        now << cmbORDER->itemText(i);
    if (now != orders)
        fillComboBox(cmbORDER, orders);
}

// The caller owns the scope, so input stays blocked until that caller returns. m_stop is cleared
// first, otherwise a stop raised for an earlier operation would end this one at once.
void Console_Main::beginWork(std::optional<BusyGuard::Scope>& scope) {
    m_stop = false;
    // the menu, "Update" and the list take no input meanwhile; Close stays usable and stops the
    // work. The wait pointer comes where the operation asks for it.
    scope.emplace(m_busy, QList<QWidget*>{xpSideMenuGlobal, ListView1}, BusyGuard::Pointer::Unchanged);
    // Kept out of the scope's widget list because its state afterwards is not simply the earlier
    // one: endWork() sets it from m_viewHasRows.
    CmdUpdate->setEnabled(false);
}

void Console_Main::endWork() {
    // a search that found nothing leaves "Update" usable for the next one
    CmdUpdate->setEnabled(m_viewHasRows);
    // an empty bar: nothing runs any more
    xpProgressBar->setRange(0, 1);
    xpProgressBar->setValue(0);
}

// Runs in three stages: choose and import the file (file views), open the view's database and read
// the table's columns, then load and show the rows. The old view's state is dropped before the
// database is opened, so a failure from there on leaves StrTableName empty or the list without
// rows, and searches or exports cannot act on the former table.
void Console_Main::runView(const ConsoleMenuEntry& entry) {
    // Destruction runs backwards: endWork() first, then the wait pointer, then the input block.
    // `wait` is optional because it begins either before the file dialog or after the import.
    std::optional<BusyGuard::Scope> work, wait;
    beginWork(work);
    const auto ended = qScopeGuard([this] { endWork(); }); // before the scopes end
    const bool fileView = entry.action == ConsoleMenuEntry::Action::FileView;
    QString chosen;
    if (fileView) {
        if (entry.waitDuringChoice)
            wait.emplace(m_busy);
        chosen = chooseFile(entry);
        // Nothing of the previous view has been touched yet, so after a cancel its list remains
        // and can still be searched and exported.
        if (chosen.isEmpty()) {
            SetPanelCount(QStringLiteral("File can not be loaded!"));
            return;
        }
        SetPanelFile(QStringLiteral("File: ") + QFileInfo(chosen).fileName());
    }
    SetPanelState(QStringLiteral("loading..."));
    SetPanelMessage({});
    xpProgressBar->setRange(0, 1);
    xpProgressBar->setValue(0);
    clearRows();
    SetPanelCount({});
    // Alert views import nothing and count as imported, which sends them down the loading branch
    // below.
    bool imported = true;
    std::optional<RecordSnapshot::Filled> filled;
    if (fileView) {
        imported = importFile(entry, chosen, &filled);
        // Asks the flag rather than the return value, so a close that arrives just as the import
        // succeeds also ends the view here.
        if (m_stop)
            return;
    }
    if (!wait)
        wait.emplace(m_busy);
    cmbSearchby->clear();
    cmbsortBY->clear();

    // a new connection for each view, on the view's database
    m_records->clear();
    // m_records is emptied before m_cn is opened on another file, because its rows belong to the
    // old connection. The other members are reset here and filled again step by step as the stages
    // below succeed.
    m_columns.clear();
    m_viewHasRows = false;
    StrTableName.clear();
    const Known file = fileView ? reportDatabase(*entry.kind) : Known::ScheduleDb;
    const QString path = AppFolder::path(file);
    QString error;
    if (!m_cn.open(path, &error)) {
        operationFailed(error);
        return;
    }
    m_path = path;
    strBase = QFileInfo(path).fileName();
    const QString table = fileView ? kExport : kAlert;
    const QStringList columns = RecordSnapshot::tableColumns(m_cn.name(), table, path, &error);
    if (columns.isEmpty()) {
        operationFailed(error);
        return;
    }
    // Set once the columns could be read: a table name that is not empty is what TxtFilter() and
    // exportList() take as proof of a usable view.
    StrTableName = table;
    m_columns = columns;
    for (QWidget* w : {static_cast<QWidget*>(txtSearch), static_cast<QWidget*>(cmbSearchby),
                       static_cast<QWidget*>(cmbsortBY), static_cast<QWidget*>(cmbORDER)})
        w->setEnabled(true);
    writeSortOrders();

    if (!imported) {
        // after a failed import `Export` still holds the earlier file's rows: none of them is shown
        m_records->showColumns(columns);
    } else {
        // File views and the alert view without a kind list the whole table; an alert view with a
        // kind keeps the rows whose SystemControl equals that kind's word.
        std::optional<RecordQuery> query = RecordQuery::all(table, columns);
        if (!fileView && entry.kind)
            query = RecordQuery::equal(table, columns, QStringLiteral("SystemControl"),
                                       systemControlWord(*entry.kind), &error);
        if (!query || !loadRows(*query, &error, filled ? &*filled : nullptr)) {
            m_records->showColumns(columns);
            // A stopped load also returns false, but it is no failure to report: the window is
            // about to close.
            if (!m_stop)
                operationFailed(error);
            return;
        }
    }
    const qint64 count = m_records->count();
    m_viewHasRows = count > 0;
    if (count > 0) {
        // QProgressBar counts in int while the record count is 64-bit, hence the cap.
        xpProgressBar->setRange(0, int(qMin<qint64>(count, std::numeric_limits<int>::max())));
        xpProgressBar->setValue(xpProgressBar->maximum());
        SetPanelCount(QStringLiteral("Records found: ") + QString::number(count));
        // With no rows the two boxes stay empty, as cleared above.
        fillComboBox(cmbSearchby, columns);
        fillComboBox(cmbsortBY, columns);
    }
    SetPanelState(fileView && imported ? entry.endText : QStringLiteral("loaded"));
    fitColumns(true);
}

// On failure m_records is untouched and `error` holds the cause, so the caller decides what the
// list shows. A stop counts as failure too; callers check m_stop before reporting one.
bool Console_Main::loadRows(const RecordQuery& query, QString* error, const RecordSnapshot::Filled* filled) {
    RecordSnapshot::Rows rows;
    bool ok = false;
    QString cause;
    // A copy, so the worker reads no member of the window apart from the atomic m_stop.
    const QString path = m_path;
    runOffThread([&] {
        // Qt allows a database connection to be used only in the thread that created it, so the
        // worker opens another one. Its name differs from that of m_cn because connections are
        // looked up by name.
        DbConnection own(QStringLiteral("Console_Main-rows"));
        ok = own.open(path, &cause) &&
             (filled ? RecordSnapshot::readFilled(own.name(), query, *filled, &rows, &cause, &m_stop)
                     : RecordSnapshot::read(own.name(), query, &rows, &cause, &m_stop));
    });
    if (!ok) {
        if (error)
            *error = cause;
        return false;
    }
    // Back on the GUI thread: the rows found by the worker are tied to the window's own
    // connection, m_cn, for display.
    m_records->show(m_cn.name(), query, std::move(rows));
    return true;
}

void Console_Main::CmdUpdate_Click() {
    TxtFilter();
}

// Searches the whole table of the current view, not the rows at present in the list, so successive
// searches do not narrow each other. The checks are repeated here because this is a public slot
// that can be called without the button.
void Console_Main::TxtFilter() {
    if (busy() || StrTableName.isEmpty() || !m_cn.isOpen())
        return;
    try {
        std::optional<BusyGuard::Scope> work, wait;
        beginWork(work);
        const auto ended = qScopeGuard([this] { endWork(); });
        xpProgressBar->setRange(0, 1);
        xpProgressBar->setValue(0);
        clearRows();
        SetPanelCount({});
        // A box without a selection falls back to its first entry, so the query is built from what
        // the user then sees selected.
        for (QComboBox* c : {cmbSearchby, cmbsortBY, cmbORDER})
            if (c->currentIndex() < 0 && c->count() > 0)
                c->setCurrentIndex(0);
        QString error;
        const std::optional<RecordQuery> query =
            RecordQuery::search(StrTableName, m_columns, cmbSearchby->currentText(), txtSearch->text(),
                                cmbsortBY->currentText(), cmbORDER->currentIndex() == 1, &error);
        if (!query) {
            operationFailed(error);
            return;
        }
        wait.emplace(m_busy);
        SetPanelMessage({});
        if (!loadRows(*query, &error)) {
            m_records->showColumns(m_columns);
            if (!m_stop)
                operationFailed(error);
            return;
        }
        const qint64 count = m_records->count();
        // m_viewHasRows is left as it is: it describes the view's table, not this search.
        if (count == 0) {
            SetPanelState({});
            SetPanelCount(QStringLiteral("Records found: None"));
            SetPanelMessage(QStringLiteral("No entry found!"));
            return;
        }
        xpProgressBar->setRange(0, int(qMin<qint64>(count, std::numeric_limits<int>::max())));
        xpProgressBar->setValue(xpProgressBar->maximum());
        SetPanelCount(QStringLiteral("Records found: ") + QString::number(count));
        SetPanelState(QStringLiteral("Count: ") + QString::number(count));
        fitColumns(false);
    } catch (const std::exception& e) {
        operationFailed(QString::fromLocal8Bit(e.what()));
    }
}

// Sizes columns in two ways. After a view, a column takes the widest of its header, an estimate
// from its longest value and the drawn text of the rows in view. After a search, the width comes
// from widths() by the fixed twips factor: a count of 12 gives 12 * 140.5 / 15 = 112.4, rounded to
// 112 pixels.
void Console_Main::fitColumns(bool afterView) {
    QHeaderView* header = ListView1->horizontalHeader();
    const QList<int> values = m_records->valueWidths();
    const QList<int> folded = m_records->widths();
    const QFontMetrics listMetrics(ListView1->font());
    const QFontMetrics headerMetrics(header->font());
    // the rows in view, measured as drawn: a character count times the average width falls short for
    // digits and capitals
    const int rowHeight = qMax(1, ListView1->verticalHeader()->defaultSectionSize());
    // rowAt() gives -1 for an empty list, which becomes row 0.
    const int first = qMax(0, ListView1->rowAt(0));
    // The extra row covers one that is partly visible: a viewport of 400 pixels with rows of 24
    // gives 400 / 24 + 1 = 17. `last` is exclusive and capped by the row count, so an empty list
    // measures nothing.
    const int shown = qMax(1, ListView1->viewport()->height() / rowHeight + 1);
    const int last = int(qMin<qint64>(m_records->rowCount(), first + shown));
    const int padding =
        2 * ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListView1) +
        listMetrics.averageCharWidth() + 6;
    for (int c = 0; c < m_records->columnCount(); ++c) {
        int px;
        if (afterView) {
            // the wider of the header's text and the longest value
            px = qMax(headerMetrics.horizontalAdvance(m_records->columns().at(c)) + 16,
                      values.value(c) * listMetrics.averageCharWidth() + 12);
            // Measuring just the visible rows keeps the cost independent of the list's length.
            // Text is cut at MaxCharForFields, so one very long value cannot stretch the column
            // without limit.
            for (int r = first; r < last; ++r)
                px = qMax(px, listMetrics.horizontalAdvance(
                                  m_records->text(r, c).left(RecordSnapshot::MaxCharForFields)) +
                                  padding);
        } else {
            px = int(std::lround(folded.value(c) * kTwipsPerChar / kTwipsPerPixel));
        }
        header->resizeSection(c, px);
    }
}

// Exports the list as it stands, with its search and sort order, because query and rows are taken
// from m_records. Returns Empty without a message when there is nothing to export or other work is
// running; a failure has been shown to the user before Failed is returned.
Console_Main::ExportOutcome Console_Main::exportList(ListExporter::Format format,
                                                     const ListExporter::CsvOptions& csv, QWidget* owner) {
    if (busy() || m_records->rowCount() == 0 || StrTableName.isEmpty())
        return ExportOutcome::Empty;
    std::optional<BusyGuard::Scope> work;
    beginWork(work);
    const auto ended = qScopeGuard([this] { endWork(); });
    const BusyGuard::Scope wait(m_busy);
    const Known folder = StrTableName == kAlert ? Known::DatabasesAlert : Known::DatabasesExport;
    const QString path = AppFolder::path(folder) + QLatin1Char('/') +
                         ListExporter::fileName(format, StrTableName, QDate::currentDate());
    // written on a worker thread from a list of its own on its own connection: the same rows
    const RecordQuery query = m_records->query();
    // Copied on the GUI thread before the worker starts, so the worker never touches the model
    // that the list is displaying.
    const RecordSnapshot::Rows rows = m_records->rows();
    const QString database = m_path;
    bool ok = false;
    QString cause;
    runOffThread([&] {
        DbConnection own(QStringLiteral("Console_Main-export"));
        if (!own.open(database, &cause))
            return;
        // Declared after `own`, so it is destroyed before the connection it reads through.
        RecordSnapshot list;
        list.show(own.name(), query, rows);
        // Asked by the writers as they go; false tells them to stop.
        const ListExporter::Serve serve = [this] { return !m_stop; };
        // a stopped or failed export leaves no file, and an earlier file of the name as it was
        QSaveFile file(path);
        ok = file.open(QIODevice::WriteOnly);
        if (ok) {
            switch (format) {
            case ListExporter::Format::Html:
                ok = ListExporter::writeHtml(&file, list, QStringLiteral("Kestrova Suite"),
                                             QStringLiteral("regular.css"), serve);
                break;
            case ListExporter::Format::Csv:
                ok = ListExporter::writeCsv(&file, list, csv, serve);
                break;
            case ListExporter::Format::Text:
                ok = ListExporter::writeText(&file, list, RecordSnapshot::MaxCharForFields, QLatin1Char('*'),
                                             true, serve);
                break;
            }
            // QSaveFile writes to a temporary file and commit() moves it into place, so the commit
            // comes last and is skipped after an error or a stop.
            ok = ok && !m_stop && file.commit();
        }
        if (!ok) {
            // The error text is read before cancelWriting(), while it still describes the original
            // failure.
            cause = QStringLiteral("Cannot write the file %1: %2").arg(native(path), file.errorString());
            file.cancelWriting();
        }
    });
    // Tested before `ok`, because a stop makes `ok` false as well and would otherwise be reported
    // as a write error.
    if (m_stop)
        return ExportOutcome::Stopped;
    if (!ok) {
        operationFailed(cause);
        ui::MsgBox(owner, cause + QStringLiteral(", Close existing file..."), QMessageBox::Ok,
                   QMessageBox::Warning);
        return ExportOutcome::Failed;
    }
    if (format == ListExporter::Format::Text)
        ui::MsgBox(owner, QStringLiteral("File: ") + native(path), QMessageBox::Ok, QMessageBox::Information);
    OpenLocalFile(path);
    return ExportOutcome::Written;
}

// The outcome can be dropped here: exportList() tells failures itself, and an empty list simply
// does nothing.
void Console_Main::ExportToHTML() {
    exportList(ListExporter::Format::Html, {}, this);
}

void Console_Main::ExportToTXT() {
    exportList(ListExporter::Format::Text, {}, this);
}

// open() returns at once, so the export does not happen in this call; it starts when
// ExportCsvWith() is called with the chosen characters, and exportList() then checks busy() again.
void Console_Main::ExportToCSV() {
    if (busy())
        return;
    auto* dialog = new GlobalMain_ExpCSV(this);
    dialog->open();
}

// Just the first character of each text counts: ";;" becomes ";", and an empty text stays empty.
Console_Main::ExportOutcome Console_Main::ExportCsvWith(const QString& separator, const QString& enclose,
                                                        QWidget* owner) {
    ListExporter::CsvOptions options;
    options.separator = separator.left(1);
    options.enclose = enclose.left(1);
    return exportList(ListExporter::Format::Csv, options, owner);
}

void Console_Main::CmdClose_Click() {
    markReportingItems();
    close();
}

// Returning true ends the event before the field sees it. The test is on the text the key
// produces, not on a key code, so it holds for different keyboard layouts.
bool Console_Main::eventFilter(QObject* watched, QEvent* event) {
    // the apostrophe key is dropped from the search text; a pasted quote is searched as it stands
    if (watched == txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("'"))
        return true;
    return QWidget::eventFilter(watched, event);
}

void Console_Main::closeEvent(QCloseEvent* event) {
    // never while work runs: the busy guard holds that close (and stops the work) until it ends
    Form_Unload();
    QWidget::closeEvent(event);
}

// The records go before the connection they were shown on is closed. Clearing the flag at the end
// means a second call does not remove the header colours twice.
void Console_Main::Form_Unload() {
    m_records->clear();
    m_cn.close();
    for (int panel = 1; panel <= 4; ++panel)
        BarStatus->setText(panel, {});
    if (m_headerColoursOn)
        SubclassHeaderColours(ListView1, false);
    m_headerColoursOn = false;
}

} // namespace kv
