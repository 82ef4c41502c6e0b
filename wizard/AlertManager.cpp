/*
 * Lays out six links from one table and turns a click into a picker window opened by name through
 * `WindowRegistry`. The position in `kLinks` is the shared key: it numbers the frames and links,
 * indexes `m_links` and is what the click handler gives to `pickerName`. The picker is opened
 * before the hub closes, so the hub remains when nothing could be opened. The help and close
 * buttons work without the table.
 */
#include "wizard/AlertManager.h"

#include "widgets/LabelLink.h"
#include "widgets/NamedControls.h"
#include "widgets/Opener.h"
#include "widgets/WindowRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Table position and grid place are independent: entry 3 becomes "LabelLink3" inside "Frame4", yet
// sits in row 2, column 1.
struct HubLink {
    const char* title;
    const char* picker;
    int row;
    int column;
};

// The port link sits below the printer link although it comes before it.
const HubLink kLinks[6] = {
    {"Monitoring Performance", "PerfmonManager", 0, 0},
    {"Monitoring a Windows Service", "WMISelectService", 0, 1},
    {"Monitoring a Process", "WMISelectProcess", 1, 0},
    {"Monitoring a Port", "WMISelectSocket", 2, 1},
    {"Monitoring a Printer", "WMISelectPrinter", 1, 1},
    {"Monitoring a Share", "WMISelectShare", 2, 0},
};

// All six links show this text, so only the frame titles tell them apart. `Form_Load` builds the
// tooltips from it too, which gives "Manage Create a new alert".
const QString kCaption = QStringLiteral("Create a new alert");

} // namespace

QString AlertManager::pickerName(int index) {
    // Index 2 gives "WMISelectProcess"; -1 or 6 gives an empty string, which the click handler
    // takes as nothing to open.
    return index >= 0 && index < 6 ? QLatin1String(kLinks[index].picker) : QString();
}

AlertManager::AlertManager(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AlertManager"));
    setWindowTitle(QString());
    auto* root = new QVBoxLayout(this);
    m_header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label1"),
                            QStringLiteral("Alert Manager"));
    root->addWidget(m_header.panel);

    auto* grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        // the frame's title is what a screen reader tells about the link
        auto* frame = makeFrame(this, QStringLiteral("Frame%1").arg(i + 1), QLatin1String(kLinks[i].title));
        auto* inner = new QHBoxLayout(frame);
        m_links[i] = new LabelLink(kCaption, frame);
        m_links[i]->setObjectName(QStringLiteral("LabelLink%1").arg(i));
        inner->addWidget(m_links[i]);
        inner->addStretch(1);
        grid->addWidget(frame, kLinks[i].row, kLinks[i].column);
        connect(m_links[i], &LabelLink::clicked, this, [this, i] { LabelLink_Click(i); });
    }
    root->addLayout(grid);

    auto* howTo = makeFrame(this, QStringLiteral("Frame7"), QStringLiteral("How to"));
    auto* howRow = new QHBoxLayout(howTo);
    const QString helpText = QStringLiteral("How to monitor, Kestrova online help");
    // Made before its label because `makeLabel` takes the button as an argument; the order of the
    // `addWidget` calls still puts the label first in the row.
    auto* help = makeNamed<QToolButton>(QStringLiteral("Image3"), howTo);
    help->setText(QStringLiteral("?"));
    help->setAccessibleName(helpText);
    help->setToolTip(helpText);
    howRow->addWidget(makeLabel(howTo, QStringLiteral("Label8"), helpText, help));
    howRow->addWidget(help);
    howRow->addStretch(1);
    root->addWidget(howTo);
    connect(help, &QToolButton::clicked, this, &AlertManager::Image3_Click);

    const XpBottom bottom = makeXpBottom(this);
    m_bottom = bottom.panel;
    auto* close = makeButton(bottom.panel, QStringLiteral("CmdNext"), QStringLiteral("Close"));
    bottom.row->addStretch(1);
    bottom.row->addWidget(close);
    root->addWidget(bottom.panel);
    connect(close, &QPushButton::clicked, this, &AlertManager::CmdNext_Click);
    // Comes after all widgets are built, since it uses the bottom panel and every entry of
    // `m_links` without a null check.
    Form_Load();
}

void AlertManager::Form_Load() {
    styleXpHeader(m_header);
    m_bottom->setToolTip(QStringLiteral("Select action "));
    for (LabelLink* link : m_links)
        link->setToolTip(QStringLiteral("Manage ") + link->text());
}

void AlertManager::LabelLink_Click(int index) {
    const QString picker = pickerName(index);
    // This also guards `m_links` below: an index that has a picker is within the array.
    if (picker.isEmpty())
        return;
    m_links[index]->setVisited(true);
    // Without a factory, `open()` would still bring up a window already open under that name;
    // asking `hasFactory` first rules that out.
    WindowRegistry& registry = WindowRegistry::instance();
    // a picker that is not built opens nothing, and the hub stays
    if (!registry.hasFactory(picker) || !registry.open(picker))
        return;
    WindowRegistry::closeWindow(this);
}

void AlertManager::Image3_Click() {
    OpenWebPage(this, WebSite::Maker, QStringLiteral("/help.php?page=help/prereq_monitor_001.php"));
}

void AlertManager::CmdNext_Click() {
    WindowRegistry::closeWindow(this);
}

} // namespace kv
