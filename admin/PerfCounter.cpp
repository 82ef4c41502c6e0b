#include "admin/PerfCounter.h"

#include "admin/ReportView.h"
#include "platform/Colours.h"
#include "platform/Ui.h"
#include "widgets/HeaderColours.h"
#include "widgets/NamedControls.h"
#include "widgets/WindowRegistry.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>

namespace kv {

namespace {
enum Column { Name, Value, EntryIndex }; // the entry's index rides along unseen, through every sort
}

PerfCounter::PerfCounter(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PerfCounter"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Perfmon Manager"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &PerfCounter::Timer1_Timer);
    buildWindow();
    Form_Load();
}

PerfCounter::~PerfCounter() {
    Form_Unload();
}

void PerfCounter::buildWindow() {
    auto* root = new QVBoxLayout(this);
    m_header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label1"),
                            QStringLiteral("Performance counter manager"));
    root->addWidget(m_header.panel);

    m_rows.setColumns({QStringLiteral("Performance Counter"), QStringLiteral("Value")});
    ListPerf = makeReportView(this, QStringLiteral("ListPerf"), &m_rows);
    ListPerf->setAccessibleName(QStringLiteral("Performance counters"));
    root->addWidget(ListPerf, 1);

    auto* fields = new QGridLayout;
    Label3 = makeLineEdit(this, QStringLiteral("Label3"));
    Label3->setReadOnly(true);
    CounterPreview = makeLineEdit(this, QStringLiteral("CounterPreview"));
    CounterPreview->setReadOnly(true);
    fields->addWidget(
        makeLabel(this, QStringLiteral("Label4"), QStringLiteral("Last selected counter"), Label3), 0, 0);
    fields->addWidget(Label3, 0, 1);
    fields->addWidget(
        makeLabel(this, QStringLiteral("Label6"), QStringLiteral("Value Counter"), CounterPreview), 1, 0);
    fields->addWidget(CounterPreview, 1, 1);

    QGroupBox* detail = makeFrame(this, QStringLiteral("xpFrame3"), QStringLiteral("Detail level"));
    auto* detailRow = new QHBoxLayout(detail);
    auto* group = new QButtonGroup(this);
    const char* const captions[] = {"Novice", "Advanced", "Expert", "Wizard"};
    for (int i = 0; i < 4; ++i) {
        auto* option = makeNamed<QRadioButton>(QStringLiteral("PerfDetail%1").arg(i),
                                               QLatin1String(captions[i]), detail);
        group->addButton(option, i);
        detailRow->addWidget(option);
        PerfDetail << option;
    }
    connect(group, &QButtonGroup::idClicked, this, &PerfCounter::PerfDetail_Click);
    fields->addWidget(detail, 2, 0, 1, 2);

    auto* note =
        makeLabel(this, QStringLiteral("Label5"),
                  QStringLiteral("By default Kestrova uses a point as decimal separator. Depending of "
                                 "your regional setting, you may have to modify the setting from comma "
                                 "to point. "));
    note->setWordWrap(true);
    fields->addWidget(note, 3, 0, 1, 2);
    root->addLayout(fields);

    const XpBottom bottom = makeXpBottom(this);
    m_bottom = bottom.panel;
    auto* add = makeButton(bottom.panel, QStringLiteral("cmdAddCounter"), QStringLiteral("Counter"));
    auto* close = makeButton(bottom.panel, QStringLiteral("CmdClose"), QStringLiteral("Close"));
    bottom.row->addWidget(add);
    bottom.row->addStretch(1);
    bottom.row->addWidget(close);
    root->addWidget(bottom.panel);
    connect(add, &QPushButton::clicked, this, &PerfCounter::cmdAddCounter_Click);
    connect(close, &QPushButton::clicked, this, &PerfCounter::CmdClose_Click);
    resize(760, 560);
}

void PerfCounter::Form_Load() {
    styleXpHeader(m_header);
    m_bottom->setToolTip(QStringLiteral("Select action "));
    m_sorter.AttachControl(ListPerf);
    ListView_AutoSize(ListPerf); // the list is empty: the widths follow the header texts
    QString error;
    m_query = platform::perfCounters().openQuery(&error);
    if (!m_query) {
        ui::MsgBox(this, QStringLiteral("OpenQuery failed "), QMessageBox::Ok, QMessageBox::NoIcon);
        // the viewer alone goes; the console runs on
        QMetaObject::invokeMethod(
            this, [this] { WindowRegistry::closeWindow(this); }, Qt::QueuedConnection);
        return;
    }
    RefreshCounterValues();
    // "Novice" is shown chosen, and it is the level the browse dialog offers
    PerfDetail.at(0)->setChecked(true);
    PerfDetail_Click(0);
    SubclassHeaderColours(ListPerf, true);
    setHeaderTextColour(ListPerf, fromWindowsColour(0));
    setHeaderBackColour(ListPerf, fromWindowsColour(0xFFFFFF));
    m_coloured = true;
    Timer1->start();
}

void PerfCounter::ListView_AutoSize(QTreeView* iListView) {
    if (iListView == ListPerf)
        m_sorter.AjusterLargeurDesColonnes(1);
}

void PerfCounter::PerfDetail_Click(int index) {
    static const int kLevels[] = {100, 200, 300, 400};
    if (index >= 0 && index < 4)
        m_detailLevel = kLevels[index];
}

void PerfCounter::cmdAddCounter_Click() {
    try {
        const QStringList chosen = ui::BrowseCounters(this, m_detailLevel);
        if (chosen.isEmpty()) {
            ui::MsgBox(this, QStringLiteral("Add Counter before closing Performance counter tab."),
                       QMessageBox::Ok, QMessageBox::NoIcon);
            return;
        }
        // the first chosen path only, as long as the dialog's buffer holds
        const QString path = chosen.first().section(QChar(0), 0, 0).left(kPathLength);
        ui::MsgBox(this, QStringLiteral("New counter will be added :") + path, QMessageBox::Ok,
                   QMessageBox::NoIcon);
        BusyGuard::Scope adding(m_busy); // a first counter of another machine connects to it
        AddCounterToQuery(path);
        RefreshCounterValues();
    } catch (const std::exception&) {
        // a failure ends the adding step; the table and the list keep what they had
    }
}

void PerfCounter::AddCounterToQuery(const QString& path) {
    if (!m_query)
        return;
    platform::CounterHandle handle = 0;
    m_query->add(path, &handle); // a refused counter keeps the handle 0 and reads as invalid
    if (m_entries.size() >= kTableSize)
        return;
    m_entries.append({handle, path});
    m_rows.addRow({path, QString(), QString::number(m_entries.size() - 1)});
}

QString PerfCounter::valueText(double value, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(value, 'f', 3);
}

void PerfCounter::RefreshCounterValues() {
    if (!m_query)
        return;
    m_query->collect();
    const QLocale locale;
    QStringList values;
    values.reserve(m_entries.size());
    for (const Entry& e : std::as_const(m_entries)) {
        const platform::CounterValue v = m_query->value(e.handle);
        values << (platform::isShown(v.status) ? valueText(v.value, locale) : QString());
    }
    m_rows.setColumnCells(Value, [&](int row) { return values.value(m_rows.cell(row, EntryIndex).toInt()); });
    Label3->setText(m_entries.isEmpty() ? QString() : m_entries.last().path);
    CounterPreview->setText(values.isEmpty() ? QString() : values.last());
}

void PerfCounter::Timer1_Timer() {
    // Another machine's sample waits on its cat and serves timers meanwhile: a tick then is
    // skipped, and a close waits for the sample.
    if (m_busy->isBusy())
        return;
    BusyGuard::Scope sampling(m_busy, {}, BusyGuard::Pointer::Unchanged);
    RefreshCounterValues();
}

void PerfCounter::CmdClose_Click() {
    Timer1->stop();
    WindowRegistry::closeWindow(this);
}

void PerfCounter::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

// Once, whichever close comes first; the deletion finds nothing left to do.
void PerfCounter::Form_Unload() {
    if (m_coloured) {
        SubclassHeaderColours(ListPerf, false);
        m_coloured = false;
    }
    Timer1->stop();
    if (m_query) {
        m_query->close();
        m_query.reset();
    }
}

} // namespace kv
