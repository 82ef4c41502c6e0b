/*
 * Runs a report window: it opens the graph database, fills the key and server lists, imports a
 * chosen log and draws the rows of the current choice with their figures. Choices, loads and
 * resizes all end in drawReport(), which takes the rows from m_selection when they fit and reads
 * the table otherwise. Long work goes to a worker thread while m_busy marks the window as loading;
 * m_stop asks that work to end, and m_redrawPending remembers a choice made meanwhile. Closing
 * empties the table, once, through Form_Unload().
 */
#include "reports/GraphWindow.h"

#include "common/AppFolder.h"
#include "common/DateTimeText.h"
#include "common/OffThread.h"
#include "importers/ReportImporter.h"
#include "platform/Colours.h"
#include "platform/Ui.h"
#include "reports/GraphPicture.h"
#include "reports/GraphProfiles.h"
#include "reports/GraphStatistics.h"
#include "reports/StatusMap.h"
#include "reports/libgraph/DrawGraph.h"
#include "reports/libgraph/PrintGraph.h"
#include "reports/libgraph/SaveGraph.h"
#include "widgets/BusyGuard.h"
#include "widgets/ComboBoxes.h"
#include "widgets/NamedControls.h"
#include "widgets/ProductPicture.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <sqlite3.h>

namespace kv {

// The rows of a chart as its values and labels, with the counts of the statuses counted and the sum;
// not ok at the first value that does not map.
struct MappedRows {
    // When false, the other members cover just the rows before the one that failed and must not be
    // drawn.
    bool ok = true;
    graph::ChartValues values;
    QStringList labels;
    // One entry for each of the profile's counted words, in the same order.
    QList<int> counts;
    // Failed points are included at the marker's value, which averageThousandths() takes out
    // again.
    WideSum sum = 0;
};

namespace {

// Each resize event starts the wait anew, so dragging a border leads to one redraw after it comes
// to rest.
constexpr int kResizeDelayMs = 100;
constexpr int kSqliteCantOpen = 14;
// Shown when a stored value has no place on the chart, as no database error exists for that case.
constexpr int kTypeMismatch = 13;
constexpr quint32 kSeriesColour = 14934819; // E3E323
constexpr quint32 kSecondColour = 65280;    // 00FF00

// Errors made without a number, such as a connection that is not SQLite, come out as the
// cannot-open code.
int nativeCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : kSqliteCantOpen;
}

// Works on its arguments alone and touches no widget, so the worker thread can call it as well as
// this one.
MappedRows mapRows(const GraphProfile& profile, const QList<GraphRow>& rows) {
    MappedRows out;
    const StatusMap map(profile.map);
    out.values = graph::ChartValues(int(rows.size()), 1);
    out.labels.reserve(rows.size());
    out.counts = QList<int>(profile.countedWords.size(), 0);
    for (int i = 0; i < rows.size(); ++i) {
        const StatusMap::Mapped m = map.map(rows.at(i).value);
        if (!m.ok) {
            out.ok = false;
            break;
        }
        out.labels << rows.at(i).time.trimmed();
        // Points are numbered from 1 and rows from 0; the second argument is the single series.
        out.values.set(i + 1, 1, graph::Currency::fromUnits(m.units));
        out.sum += m.units;
        // An index outside the counted words means a status that is drawn and summed but has no
        // panel of its own.
        if (m.counted >= 0 && m.counted < out.counts.size())
            ++out.counts[m.counted];
    }
    return out;
}

// The kind must have a graph database, since the name looked up is dereferenced directly.
QString graphPath(Kind kind) {
    return AppFolder::path(*graphDatabase(kind));
}

} // namespace

GraphWindow::GraphWindow(const GraphProfile& profile, QWidget* parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_store(profile.kind)
    , m_db(profile.name)
    , m_busy(BusyGuard::of(this)) {
    setObjectName(profile.name);
    // a close held back by the guard stops the running load or read; the close follows at its end
    connect(m_busy, &BusyGuard::closeHeld, this, [this] { m_stop = true; });
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(profile.caption);
    buildForm();
    m_resizeTimer = new QTimer(this);
    m_resizeTimer->setSingleShot(true);
    m_resizeTimer->setInterval(kResizeDelayMs);
    connect(m_resizeTimer, &QTimer::timeout, this, [this] {
        if (isLoading()) {
            m_resizeTimer->start(); // fitted once the running work has ended
            return;
        }
        // There is nothing to fit while minimized, nor when the database did not open; a redraw
        // follows only if the picture reports a change.
        if (isMinimized() || !m_usable)
            return;
        if (graphe->fitToWidget())
            DrawReport();
    });
    // m_usable has to be false while Form_Load() runs: its first drawing passes the flag on to
    // drawReport(), which then reads on this thread and serves no events. It stays false if the
    // database cannot be used, which also blocks loading and the emptying at the end.
    m_usable = Form_Load();
}

bool GraphWindow::isLoading() const {
    return m_busy->isBusy();
}

// Covers a window destroyed without a close event. The child widgets still exist at this point, so
// the panels can be cleared; after a close the call returns at once.
GraphWindow::~GraphWindow() {
    Form_Unload();
}

// Builds the controls under the names and captions of the profile. Those a profile does not ask
// for are not made, which is why later code tests Combo_Server and Label1 for null before using
// them.
void GraphWindow::buildForm() {
    const GraphProfile& p = m_profile;
    header = makeXpHeader(this, p.pictureName, p.titleName, p.title);
    ProductPicture::showEmblem(header.picture, 32);
    header.panel->layout()->setContentsMargins(10, 6, 10, 6);
    ProgressLabel = makeLabel(header.panel, QStringLiteral("ProgressLabel"), QString());
    ProgressLabel->setTextFormat(Qt::PlainText);
    header.panel->layout()->addWidget(ProgressLabel);

    auto* frame = makeFrame(this, p.frameName, QString());
    auto* grid = new QGridLayout(frame);
    Text1 = makeLineEdit(frame, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setText(GraphProfiles::noSelection());
    keyList = makeNamed<QComboBox>(p.keyListName, frame);
    List_Type = makeNamed<QComboBox>(QStringLiteral("List_Type"), frame);
    prepareComboBox(keyList);
    prepareComboBox(List_Type);
    grid->addWidget(makeLabel(frame, QStringLiteral("Label12"), p.sourceLabel, Text1), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(makeLabel(frame, p.typeLabelName, p.typeLabel, List_Type), 0, 2);
    grid->addWidget(List_Type, 0, 3);
    grid->addWidget(makeLabel(frame, p.keyLabelName, p.keyLabel, keyList), 1, 0);
    grid->addWidget(keyList, 1, 1);
    if (p.hasServerList) {
        Combo_Server = makeNamed<QComboBox>(QStringLiteral("Combo_Server"), frame);
        prepareComboBox(Combo_Server);
        grid->addWidget(makeLabel(frame, QStringLiteral("Label4"), p.serverLabel, Combo_Server), 1, 2);
        grid->addWidget(Combo_Server, 1, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    graphe = new GraphPicture(this);
    auto* chartRow = new QHBoxLayout;
    chartRow->setContentsMargins(16, 6, 16, 6);
    // One or two markers give the green and the red square; the yellow one needs more than two.
    // The fixed spacings keep the column clear of the chart's upper and lower edges.
    if (p.markers > 0) {
        // a column left of the chart: green at the top, red near its lower edge, yellow between
        auto* markers = new QVBoxLayout;
        markers->addSpacing(32);
        Shape1 = makeSquare(this, QStringLiteral("Shape1"), fromWindowsColour(0xFF00), QStringLiteral("Green"));
        Shape2 = makeSquare(this, QStringLiteral("Shape2"), fromWindowsColour(0xFF), QStringLiteral("Red"));
        markers->addWidget(Shape1);
        markers->addStretch(1);
        if (p.markers > 2) {
            Shape3 = makeSquare(this, QStringLiteral("Shape3"), fromWindowsColour(0xFFFF), QStringLiteral("Yellow"));
            markers->addWidget(Shape3);
            markers->addStretch(1);
        }
        markers->addWidget(Shape2);
        markers->addSpacing(42);
        chartRow->addLayout(markers);
    }
    chartRow->addWidget(graphe, 1);
    if (p.outage) {
        Label1 = makeLabel(this, QStringLiteral("Label1"), QString());
        Label1->setTextFormat(Qt::PlainText);
    }

    const XpBottom bottom = makeXpBottom(this);
    xpPanelB = bottom.panel;
    SelectFile1 = makeButton(xpPanelB, QStringLiteral("SelectFile1"), QStringLiteral("Source"));
    // the field beside "Source" is announced by that label: the button says what it does
    SelectFile1->setAccessibleName(QStringLiteral("Choose the source file"));
    CmdPrint = makeButton(xpPanelB, QStringLiteral("CmdPrint"), QStringLiteral("Print"));
    cmdSaveBmp = makeButton(xpPanelB, QStringLiteral("cmdSaveBmp"), QStringLiteral("Snap"));
    closeButton = makeButton(xpPanelB, p.closeName, QStringLiteral("Close"));
    bottom.row->setContentsMargins(10, 6, 10, 6);
    for (QPushButton* b : {SelectFile1, CmdPrint, cmdSaveBmp, closeButton})
        bottom.row->addWidget(b);
    bottom.row->addStretch(1);
    BarStatus = new StatusPanels(p.panels, this, {0, true, true});
    ProgressBar = makeNamed<QProgressBar>(QStringLiteral("ProgressBar"), BarStatus);
    ProgressBar->setAccessibleName(QStringLiteral("Progress"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setMaximumWidth(160);
    BarStatus->addPermanentWidget(ProgressBar);
    // Hidden until LoadLogFile() shows it for the length of an import.
    ProgressBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header.panel);
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(16, 10, 16, 0);
    middle->addWidget(frame);
    layout->addLayout(middle);
    // The chart row alone has a stretch factor, so it takes the height left over when the window
    // grows.
    layout->addLayout(chartRow, 1);
    if (Label1)
        layout->addWidget(Label1, 0, Qt::AlignLeft);
    layout->addWidget(BarStatus);
    layout->addWidget(xpPanelB);
    resize(900, 640);

    connect(SelectFile1, &QPushButton::clicked, this, &GraphWindow::SelectFile1_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &GraphWindow::CmdPrint_Click);
    connect(cmdSaveBmp, &QPushButton::clicked, this, &GraphWindow::cmdSaveBmp_Click);
    connect(closeButton, &QPushButton::clicked, this, &GraphWindow::closeButton_Click);
}

// The order matters: the lists need the open database, and the first drawing needs the lists, the
// chart type and a fitted picture. The signals are connected last, so setting up the choices
// causes one drawing and not several.
bool GraphWindow::Form_Load() {
    styleXpHeader(header);
    xpPanelB->setAutoFillBackground(true);
    xpPanelB->setFrameShape(QFrame::StyledPanel);
    xpPanelB->setToolTip(GraphProfiles::selectAction());
    if (!m_profile.graphMode.isEmpty())
        if (QWidget* main = WindowRegistry::instance().find(QStringLiteral("MDIConsole")))
            main->setProperty("GraphMode", m_profile.graphMode);
    // Without a usable database the lists stay unfilled and their signals unconnected, and nothing
    // is drawn.
    if (!ouvrirbase())
        return false;
    refreshLists();
    List_Type->addItems(GraphProfiles::chartKinds());
    List_Type->setCurrentIndex(m_profile.defaultType);
    graphe->fitToWidget();
    selectionChanged();
    // from now on every choice redraws
    for (QComboBox* list : {keyList, Combo_Server, List_Type})
        if (list)
            connect(list, &QComboBox::currentIndexChanged, this, [this] {
                // The running work may be using the selection, so the choice is just noted here;
                // endWork() queues its drawing.
                if (isLoading())
                    m_redrawPending = true; // drawn once the running read has ended
                else
                    selectionChanged();
            });
    return true;
}

// Opens the database and reads from it once, asking again as long as the file is held elsewhere
// and the user chooses to retry. Returns false after a cancel or any other error, which is shown
// first.
bool GraphWindow::ouvrirbase() {
    const QString path = graphPath(m_profile.kind);
    for (;;) {
        QString error;
        QSqlError sqlError;
        bool opened = false;
        bool read = false;
        bool busy = false;
        {
            // The inner block ends the wait before a message box can appear, so the window is not
            // marked busy while the user decides.
            const BusyGuard::Scope wait(m_busy);
            opened = m_db.open(path, &error, &busy);
            // Opening can succeed on a file that is locked; the lock then shows at this first
            // read.
            read = opened && m_store.probe(m_db.database(), &sqlError);
        }
        if (read)
            return true;
        // Closed before asking, so this window does not hold the file during the question and a
        // retry starts afresh.
        m_db.close();
        if (busy || (opened && GraphStore::isBusy(sqlError))) {
            // Another manager holds the file: retry until it lets go, or give up on this window.
            if (ui::MsgBox(this, GraphProfiles::alreadyOpened(), QMessageBox::Retry | QMessageBox::Cancel,
                           QMessageBox::Information, m_profile.openingTitle) == QMessageBox::Retry)
                continue;
            return false;
        }
        // An opened but unreadable database has a code of its own to show; one that did not open
        // is reported as 14.
        errgene(opened ? nativeCode(sqlError) : kSqliteCantOpen);
        ui::MsgBox(this, GraphProfiles::closing(), QMessageBox::Ok, QMessageBox::Information,
                   m_profile.openingTitle);
        return false;
    }
}

void GraphWindow::errgene(int number) {
    const QString br = QStringLiteral("\r\n");
    ui::MsgBox(this,
               QStringLiteral(" System Error N\u00B0 ") + QString::number(number) + br +
                   QString(80, QLatin1Char('-')) + br + m_profile.generalLabel + br + br,
               QMessageBox::Ok, QMessageBox::Critical, QStringLiteral("Error"));
}

// Refills a list without telling its listeners, since clear() and the first addItem() would each
// change the current index and start a drawing. The caller draws once afterwards.
void GraphWindow::fillList(QComboBox* list, const QStringList& values, bool disableWhenEmpty) {
    const QSignalBlocker block(list);
    list->clear();
    for (const QString& v : values) {
        const QString shown = v.trimmed();
        // Values of blanks alone are not offered. LoadLogFile() picks its first names by the same
        // test, and the two must stay in step.
        if (!shown.isEmpty())
            list->addItem(shown, v); // the stored text is what the chart looks for
    }
    if (list->count() == 0) {
        // The placeholder has no stored text and is not made current, so chosen() refuses it,
        // while shownText() can still show it.
        list->addItem(m_profile.noEntry);
        list->setCurrentIndex(-1);
        list->setEnabled(!disableWhenEmpty);
        return;
    }
    list->setCurrentIndex(0);
    list->setEnabled(true);
}

void GraphWindow::refreshLists() {
    QStringList keys, hosts;
    QSqlError error;
    bool ok = false;
    {
        const BusyGuard::Scope wait(m_busy);
        // A null pointer for the hosts spares reading them in windows without a server list.
        ok = m_store.lists(m_db.database(), &keys, Combo_Server ? &hosts : nullptr, &error);
    }
    if (!ok) {
        // the lists keep what they held
        errgene(nativeCode(error));
        return;
    }
    // An empty server list is greyed out for services alone; the key list is greyed out in each
    // kind of window.
    if (Combo_Server)
        fillList(Combo_Server, hosts, m_profile.kind == Kind::Service);
    fillList(keyList, keys, true);
}

void GraphWindow::SelectFile1_Click() {
    if (isLoading())
        return;
    ProgressLabel->setText(GraphProfiles::loading());
    ui::FileRequest request;
    request.parent = this;
    request.caption = m_profile.caption.trimmed();
    request.directory = AppFolder::path(Known::Log);
    request.filter = m_profile.mask;
    request.filterCase = Qt::CaseInsensitive;
    const QString path = ui::GetOpenFileName(request);
    // A cancelled dialog gives an empty path; a folder or a name that does not exist is treated
    // the same way.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        setPanel(3, GraphProfiles::cancelled());
        return;
    }
    LoadLogFile(path);
}

// Imports a log on a worker thread and draws its first chart, returning whether the import
// succeeded. The observer collects the names and the first pair's rows as they are stored, the
// worker orders and maps them, and this thread then fills the lists and draws. The locals captured
// by reference must outlive the worker's task, so this relies on runOffThread() returning after
// that task has ended.
bool GraphWindow::LoadLogFile(const QString& path) {
    if (isLoading() || !m_usable)
        return false;
    ReportImporter importer(m_profile.kind, ParserFlavour::Graph);
    importer.setDatabasePath(graphPath(m_profile.kind));
    // The lists of the new rows, noted as they are stored: the table is not read again for them.
    QSet<QByteArray> keys, hosts;
    const bool withHosts = Combo_Server != nullptr;
    // and the rows of the first chart, which would otherwise take a pass over the whole table
    FirstPairRows first(withHosts);
    // on the worker thread, into these only
    importer.setRowObserver([&](const ReportParser& row) {
        auto note = [](QSet<QByteArray>& set, QByteArrayView v) {
            if (v.isEmpty())
                return;
            // The lookup borrows the bytes without copying; a log repeats few names many times, so
            // a real copy is made just for a new one.
            const QByteArray probe = QByteArray::fromRawData(v.data(), v.size());
            if (!set.contains(probe))
                set.insert(QByteArray(v.data(), v.size()));
        };
        const QByteArrayView key = row.Column(GraphStore::KeyIndex);
        const QByteArrayView host = withHosts ? row.Column(GraphStore::HostIndex) : QByteArrayView();
        note(keys, key);
        if (withHosts)
            note(hosts, host);
        first.add(key, host, row.Column(GraphStore::TimeIndex), row.Column(GraphStore::ValueIndex));
    });
    // told from the worker thread: the bar moves on this one
    const qint64 size = QFileInfo(path).size();
    // Counted in KiB rounded up, which fits an int for files below 2 TiB: 2048 bytes give 2, and
    // 2049 give 3. An empty file gives at least 1, because Qt shows a range of 0 to 0 as an
    // endless busy bar.
    ProgressBar->setRange(0, int(qMax<qint64>(1, (size + 1023) / 1024)));
    ProgressBar->setValue(0);
    ProgressBar->show();
    QProgressBar* bar = ProgressBar;
    importer.setProgress([bar](const ImportProgress& p) {
        const int value = int(p.bytesRead / 1024);
        // The bar is the context of the queued call, so the value is set on the bar's own thread
        // and calls still waiting are dropped if the bar is destroyed.
        QMetaObject::invokeMethod(bar, [bar, value] { bar->setValue(value); }, Qt::QueuedConnection);
    });
    importer.setStopFlag(&m_stop);
    // Cleared before the work begins: a flag left up by an earlier held close would stop this
    // import at its start.
    m_stop = false;
    // to the end of the first drawing: a Close meanwhile is held, stops the work, then closes
    const BusyGuard::Scope work(m_busy, {}, BusyGuard::Pointer::Unchanged);
    // Declared after the busy scope and so run before it ends: endWork() is called with the window
    // still busy, and for that reason it queues the drawing instead of making it.
    const auto ended = qScopeGuard([this] { endWork(); });
    ImportResult result;
    QStringList keyNames, hostNames;
    std::optional<Selection> firstChart;
    runOffThread([&] {
        // An exception must not leave the worker's task; it is turned into a database failure and
        // shown below like the others.
        try {
            result = importer.importFile(path);
        } catch (const std::exception& e) {
            result.failure = ImportFailure::Database;
            result.error = QString::fromUtf8(e.what());
        }
        if (!result.ok)
            return;
        keyNames = GraphStore::ordered(keys);
        hostNames = GraphStore::ordered(hosts);
        // the first chart as the lists will choose it, when the rows were stored one after the other
        const auto firstShown = [](const QStringList& names) -> std::optional<QString> {
            for (const QString& name : names)
                if (!name.trimmed().isEmpty())
                    return name;
            return std::nullopt;
        };
        const std::optional<QString> key = firstShown(keyNames);
        const std::optional<QString> host = withHosts ? firstShown(hostNames) : std::nullopt;
        if (result.rowidRange && key && (!withHosts || host))
            if (std::optional<QList<GraphRow>> rows = first.take(*key, host, keys, hosts)) {
                // Mapped here to spare this window's thread a pass over what may be a long list.
                auto mapped = std::make_shared<const MappedRows>(mapRows(m_profile, *rows));
                firstChart = Selection{true, *key, host, std::move(*rows), std::move(mapped)};
            }
    });
    ProgressBar->hide();
    ProgressBar->setValue(0);
    // Returns before the lists, the loaded name or the selection are touched.
    if (result.failure == ImportFailure::Stopped)
        return false; // a Close stopped it: the rows are as they were, the window goes
    m_redrawPending = false; // the refill below draws
    bool ok = result.ok;
    if (!ok) {
        if (result.failure == ImportFailure::File) {
            ui::MsgBox(this, m_profile.loadFailed, QMessageBox::Ok, QMessageBox::Information);
        } else {
            ui::MsgBox(this, GraphProfiles::databaseError(), QMessageBox::Ok, QMessageBox::Warning);
            setPanel(4, GraphProfiles::aborted());
        }
        // The last panel carries the cause as its tooltip, since the message box shows just the
        // general text.
        BarStatus->panel(BarStatus->count())->setToolTip(result.error);
    } else {
        // The kept rows come from the table as it was before the import and must not be drawn
        // again.
        m_selection = {};
        m_loadedName = QFileInfo(path).fileName();
        Text1->setText(m_loadedName);
        if (Combo_Server)
            fillList(Combo_Server, hostNames, m_profile.kind == Kind::Service);
        fillList(keyList, keyNames, true);
        // drawn from the rows gathered when the lists chose what they were gathered for
        QString key, host;
        // Both names must match exactly, and a window without servers must have rows gathered
        // without a host. Otherwise the selection stays invalid and drawReport() reads the table.
        if (firstChart && chosen(keyList, &key) && key == firstChart->key &&
            (!Combo_Server ? !firstChart->host : chosen(Combo_Server, &host) && firstChart->host == host))
            m_selection = std::move(*firstChart);
        // The window is still busy here, so a close during this drawing is held as well;
        // drawReport() allows for being called in that state.
        selectionChanged();
        ProgressLabel->setText(GraphProfiles::loaded());
    }
    return ok;
}

// What a title should show for a list: the current entry, or the lone placeholder when nothing is
// current. Two or more entries with none current give an empty text.
QString GraphWindow::shownText(const QComboBox* list) const {
    if (!list)
        return {};
    if (list->currentIndex() >= 0)
        return list->currentText();
    return list->count() == 1 ? list->itemText(0) : QString();
}

bool GraphWindow::chosen(const QComboBox* list, QString* value) const {
    if (!list || list->currentIndex() < 0)
        return false;
    // The stored text can differ from the shown one: " Spooler " is listed as "Spooler", and
    // searching for the trimmed form would miss its rows. An entry without stored text counts as
    // no choice.
    const QVariant stored = list->currentData();
    *value = stored.isValid() ? stored.toString() : list->currentText();
    return stored.isValid();
}

// Panels are numbered from 1. Each change also renews the picture's description, which quotes
// them.
void GraphWindow::setPanel(int panel, const QString& text) {
    BarStatus->setText(panel, text);
    describeChart();
}

// Entries "Bars" and "Spooler" with panels "Rows 8" and "Failed 1" read "Bars, Spooler: Rows 8;
// Failed 1". Blank parts are skipped, so no stray separators are left.
void GraphWindow::describeChart() {
    // what a screen reader says of the picture: its kind, what it charts and the figures beneath
    QStringList what;
    for (const QComboBox* list : {List_Type, keyList, Combo_Server})
        if (list && !list->currentText().trimmed().isEmpty())
            what << list->currentText().trimmed();
    QStringList figures;
    for (int i = 1; i <= BarStatus->count(); ++i)
        if (!BarStatus->text(i).trimmed().isEmpty())
            figures << BarStatus->text(i).simplified();
    QString text = what.join(QLatin1String(", "));
    if (!figures.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + figures.join(QLatin1String("; "));
    graphe->setAccessibleDescription(text);
}

void GraphWindow::noEntry() {
    for (int i = 1; i <= BarStatus->count(); ++i)
        setPanel(i, GraphProfiles::noEntry());
    if (Label1)
        Label1->setText(GraphProfiles::noEntry());
}

void GraphWindow::selectionChanged() {
    DrawReport();
}

// Hands the chart's settings to the drawing library by position: the first text goes to slot 1,
// the last to slot 37. An entry added or removed in the middle would shift each setting after it.
void GraphWindow::fillParam(graph::GraphParam& p, int points) const {
    const GraphProfile& g = m_profile;
    // A profile with a title prefix names the server after it; one without uses the chosen key as
    // the title.
    const QString title =
        g.titlePrefix.isEmpty() ? shownText(keyList) : g.titlePrefix + shownText(Combo_Server);
    const QStringList texts{QStringLiteral("1"),
                            QString::number(points),
                            QString(),
                            title,
                            QStringLiteral("Time"),
                            g.valueCaption,
                            QStringLiteral("0"),
                            g.fontName,
                            QStringLiteral("1"),
                            QStringLiteral("0"),
                            QStringLiteral("8"),
                            QStringLiteral("8"),
                            QStringLiteral("8"),
                            QStringLiteral("0"),
                            QStringLiteral("0"),
                            QStringLiteral("0"),
                            QStringLiteral("2"),
                            QStringLiteral("2"),
                            g.gradient,
                            QStringLiteral("1"),
                            QStringLiteral("0"),
                            QStringLiteral("0"),
                            QStringLiteral("0"),
                            QStringLiteral("0"),
                            QString::number(List_Type->currentIndex() + 1),
                            QStringLiteral("0"),
                            QStringLiteral("16777215"),
                            QStringLiteral("0"),
                            QStringLiteral("0"),
                            g.slot30,
                            g.slot31,
                            g.roundScale,
                            QStringLiteral("0"),
                            QString(),
                            g.scaleTop,
                            g.slot36,
                            QString::number(StatusMap::Missing)};
    // Slots count from 1 and the list from 0. The chart type in slot 25 is shifted likewise: the
    // first entry of List_Type is passed as 1.
    for (int i = 0; i < texts.size(); ++i)
        p.setSlot(i + 1, texts.at(i));
}

// Draws into the picture's surface and keeps what was drawn, with the failed count the library
// returned, in m_chart. The figures beneath the chart read that count, so they must be set after
// this call.
void GraphWindow::draw(const graph::ChartValues& values, const QStringList& labels) {
    Chart c;
    fillParam(c.param, values.points());
    c.values = values;
    c.labels = labels;
    c.seriesNames = QStringList{m_profile.seriesName};
    c.colours = {kSeriesColour, kSecondColour};
    {
        const BusyGuard::Scope wait(m_busy);
        c.failed = graph::DrawGraph(graphe->surface(), c.param, c.values, c.labels, c.seriesNames, c.colours);
    }
    graphe->update();
    m_chart = std::move(c);
    ++m_drawings;
}

// Replaces the picture when there is nothing to chart, so that the previous choice's curve does
// not stay beside empty figures. The value is left as the constructor made it.
void GraphWindow::drawOnePoint() {
    graph::ChartValues one(1, 1);
    draw(one, QStringList{QStringLiteral("1")});
}

void GraphWindow::DrawReport() {
    // not from the constructor: no events are served before the window exists
    drawReport(m_usable);
}

void GraphWindow::endWork() {
    // a choice made meanwhile is drawn once the work is over, unless the window goes
    if (m_redrawPending && !m_stop) {
        m_redrawPending = false;
        // Queued, because this runs while the busy scope is still open; called directly, the
        // drawing would take the window as loading.
        QMetaObject::invokeMethod(this, &GraphWindow::selectionChanged, Qt::QueuedConnection);
    }
}

// Finds the rows of the current choice, maps them, draws them and sets the figures. With offThread
// the read runs on a worker while this window counts as busy; without it the window's own
// connection is used. A held close makes it return without drawing.
void GraphWindow::drawReport(bool offThread) {
    // Stays 0 if the read or the mapping fails or no row is found.
    m_rows = 0;
    QList<GraphRow> rows;
    std::shared_ptr<const MappedRows> mapped; // mapped where the rows were read
    QString key, host;
    bool failed = false;
    int errorNumber = 0;
    const bool haveKey = chosen(keyList, &key);
    const bool haveHost = !Combo_Server || chosen(Combo_Server, &host);
    // No value means a window without servers, so the query leaves the host out instead of looking
    // for an empty one.
    const std::optional<QString> hostWanted = Combo_Server ? std::optional<QString>(host) : std::nullopt;
    if (haveKey && haveHost) {
        // A change of chart type or size asks for the same rows again and is drawn from those
        // kept, without touching the table.
        if (m_selection.valid && m_selection.key == key && m_selection.host == hostWanted) {
            rows = m_selection.rows;
            mapped = m_selection.mapped;
        } else {
            QSqlError error;
            // Dropped before the read, so a failed or stopped one leaves no older rows that could
            // pass for this choice.
            m_selection = {};
            bool read = false;
            if (offThread) {
                if (isLoading() && m_stop)
                    return; // a Close is held: no new read
                // Cleared only when no outer work is running: within LoadLogFile() a raised flag
                // means that a close is waiting and must be kept.
                if (!isLoading())
                    m_stop = false;
                // a long read on a connection of its own, away from this thread
                const QString path = graphPath(m_profile.kind);
                const BusyGuard::Scope work(m_busy);
                const auto ended = qScopeGuard([this] { endWork(); });
                runOffThread([&] {
                    // A Qt database connection may be used only in the thread that created it, so
                    // the worker opens one under a name of its own.
                    DbConnection own(m_profile.name + QStringLiteral("-rows"));
                    QString cause;
                    if (!own.open(path, &cause)) {
                        error = QSqlError(cause, {}, QSqlError::ConnectionError,
                                          QString::number(kSqliteCantOpen));
                        return;
                    }
                    read = m_store.rows(own.database(), key, hostWanted, &rows, &error, &m_stop);
                    // The mapping stays on the worker too; it walks each row once and can be long.
                    if (read)
                        mapped = std::make_shared<const MappedRows>(mapRows(m_profile, rows));
                });
                // The read was cut short or is no longer wanted. Its interrupt error is not shown,
                // since the user asked for the close.
                if (m_stop)
                    return; // a Close: the window goes
            } else {
                const BusyGuard::Scope wait(m_busy);
                read = m_store.rows(m_db.database(), key, hostWanted, &rows, &error);
            }
            if (read) {
                // Kept even when no row was found, so redrawing an empty choice needs no second
                // read. After a read on this thread mapped is still null and is made below.
                m_selection = {true, key, hostWanted, rows, mapped};
            } else {
                failed = true;
                errorNumber = nativeCode(error);
            }
        }
    }

    // Needed after a read on this thread and when nothing is chosen; an empty list maps as ok and
    // falls through to the empty case below.
    if (!failed && !mapped)
        mapped = std::make_shared<const MappedRows>(mapRows(m_profile, rows));
    // A single value that does not map fails the whole chart, which is not drawn in part.
    if (!failed && !mapped->ok) {
        failed = true;
        errorNumber = kTypeMismatch;
    }

    if (failed) {
        // A profile with its own text shows that in place of the numbered system error.
        if (m_profile.graphError.isEmpty())
            errgene(errorNumber);
        else
            ui::MsgBox(this, m_profile.graphError, QMessageBox::Ok,
                       m_profile.graphErrorWarns ? QMessageBox::Warning : QMessageBox::NoIcon);
        drawOnePoint();
        noEntry();
        return;
    }
    if (rows.isEmpty()) {
        drawOnePoint();
        noEntry();
        return;
    }

    m_rows = int(rows.size());
    draw(mapped->values, mapped->labels);
    const QList<int>& counts = mapped->counts;
    const WideSum sum = mapped->sum;
    // Counted by the drawing library in the call just made, so it must not be read before draw().
    const int f = m_chart.failed;
    const GraphProfile& g = m_profile;
    setPanel(1, g.controlsPrefix + QString::number(m_rows));
    setPanel(2, g.failedPrefix + QString::number(f));
    // With 1 failed of 3 rows, 200 / 3 rounds to 67 here, and the outage label beneath shows 33.
    setPanel(3, g.availabilityPrefix + QString::number(GraphStatistics::availability(f, m_rows)) +
                    QStringLiteral(" %"));
    if (g.map == StatusMapKind::Counter) {
        // The stored text as it stands, not the mapped number.
        setPanel(4, QStringLiteral("Last Value: ") + rows.last().value);
        const qint64 avg =
            GraphStatistics::averageThousandths(sum, f, m_rows, StatusMap::Missing * StatusMap::Unit);
        setPanel(5, QStringLiteral("Average: ") + GraphStatistics::plainNumber(avg));
    }
    // The counts start at panel 4, where the counter figures begin too; a counter profile with
    // counted words would have them written over.
    for (int i = 0; i < counts.size(); ++i)
        setPanel(4 + i, g.countedWords.at(i) + QStringLiteral(": ") + QString::number(counts.at(i)));
    if (Label1)
        Label1->setText(QStringLiteral("Outage : ") + QString::number(GraphStatistics::outage(f, m_rows)) +
                        QStringLiteral(" %"));
}

void GraphWindow::CmdPrint_Click() {
    if (isLoading())
        return;
    // The name is set by a successful load, so a chart drawn from rows already in the table cannot
    // be printed before one.
    if (m_loadedName.isEmpty()) {
        ui::MsgBox(this, GraphProfiles::nothingToPrint(), QMessageBox::Ok, QMessageBox::Information);
        return;
    }
    const QString title =
        GeneralDateTimeText(QDateTime::currentDateTime()) + m_profile.printWord + m_loadedName;
    ui::MsgBox(this, QStringLiteral("Printing on  ") + title, QMessageBox::Ok, QMessageBox::NoIcon);
    int orient = 2, quality = 3, frame = 1, copies = 1;
    std::array<float, 4> margins{2, 2, 2, 2};
    if (graph::PrintGraph(graphe->surface(), title, orient, quality, frame, margins, copies))
        ui::MsgBox(this, m_profile.printed, QMessageBox::Ok, QMessageBox::Information);
}

void GraphWindow::cmdSaveBmp_Click() {
    if (isLoading())
        return;
    if (m_loadedName.isEmpty()) {
        ui::MsgBox(this, GraphProfiles::nothingToSave(), QMessageBox::Ok, QMessageBox::Information);
        return;
    }
    // The log's own extension is kept: day.log is saved as day.log.bmp.
    QString target =
        AppFolder::path(Known::Captures) + QLatin1Char('/') + m_loadedName + QStringLiteral(".bmp");
    int ok = 0;
    graph::SaveGraph(graphe->surface(), target, ok);
    // SaveGraph() reports through this variable, and a message appears just for the value 1.
    if (ok == 1)
        ui::MsgBox(this, m_loadedName + QStringLiteral(".bmp") + GraphProfiles::savedInCaptures(),
                   QMessageBox::Ok, QMessageBox::Information);
}

void GraphWindow::closeButton_Click() {
    close(); // during a load or read: stops it, then closes
}

// Empties the table and closes the connection. closeEvent() asks for the worker, so a large table
// does not freeze the program; a failed emptying is reported but does not keep the window open.
void GraphWindow::Form_Unload(bool offThread) {
    if (m_unloaded)
        return;
    // Set before any work, because both the close event and the destructor come here and the
    // emptying must be done once.
    m_unloaded = true;
    if (m_usable && m_db.isOpen()) {
        QSqlError error;
        bool emptied = false;
        if (offThread) {
            // a table of millions of rows takes a while to empty: on a connection of its own,
            // away from this thread
            const QString path = graphPath(m_profile.kind);
            const BusyGuard::Scope work(m_busy, {}, BusyGuard::Pointer::Unchanged);
            // gone from the screen at once; the emptying ends meanwhile
            if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
                frame->hide();
            else
                hide();
            // the worker's connection is the last: its close, not this one, folds the log back
            if (sqlite3* h = Db::sqliteHandle(m_db.database()))
                sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            m_db.close();
            runOffThread([&] {
                DbConnection own(m_profile.name + QStringLiteral("-empty"));
                QString cause;
                // The delete runs only if the connection opened; either failure leads to the same
                // message.
                emptied = own.open(path, &cause) && m_store.empty(own.database(), &error);
            });
        } else {
            emptied = m_store.empty(m_db.database(), &error);
        }
        if (!emptied)
            ui::MsgBox(this, m_profile.cleaningAborted, QMessageBox::Ok, QMessageBox::Information);
    }
    // Closes the connection where the table was emptied on this thread or the window was not
    // usable; the worker's road has closed it already.
    m_db.close();
    for (int i = 1; i <= BarStatus->count(); ++i)
        setPanel(i, QString());
}

void GraphWindow::closeEvent(QCloseEvent* event) {
    // never while work runs: the busy guard holds that close (and stops the work) until it ends
    Form_Unload(true);
    event->accept();
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The timer is made after buildForm() has set the first size, hence the test. Starting it
    // again restarts the wait.
    if (m_resizeTimer)
        m_resizeTimer->start();
}

} // namespace kv
