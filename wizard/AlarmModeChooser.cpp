/*
 * Offers three links that pass the texts of hidden line edits to the editor the row names for that
 * link. The fields are read only at a click, so an opener can show the window first and write them
 * afterwards. A click marks the link visited, copies the texts into carriers and closes the window
 * only when the hand-off succeeds. The row supplies the captions, the editor names and whether two
 * further fields exist.
 */
#include "wizard/AlarmModeChooser.h"

#include "editors/AlertEditor.h"
#include "widgets/LabelLink.h"
#include "widgets/NamedControls.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const char* const kCaptions[3] = {"Create SMTP alert ", "Create LOG alert ", "Create SCRIPT alert"};
const char* const kDescriptions[3] = {"Send alarm by email", "Only log alarm but do nothing else",
                                      "Run a vbs script, exe, bat, cmd"};
} // namespace

QString AlarmModeChooser::linkCaption(int index) {
    return index >= 0 && index < 3 ? QLatin1String(kCaptions[index]) : QString();
}

AlarmModeChooser::AlarmModeChooser(const ChooserRow& row, QWidget* parent)
    : QWidget(parent)
    , m_row(row) {
    setObjectName(m_row.name);
    setWindowTitle(m_row.caption);
    auto* root = new QVBoxLayout(this);
    m_header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label1"), m_row.header);
    root->addWidget(m_header.panel);
    root->addWidget(makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Select action for alarm")));

    for (int i = 0; i < 3; ++i) {
        // the frame's title is what a screen reader tells about the link
        auto* frame = makeFrame(this, QStringLiteral("Frame%1").arg(i + 1), QLatin1String(kDescriptions[i]));
        auto* inner = new QHBoxLayout(frame);
        m_links[i] = new LabelLink(linkCaption(i), frame);
        m_links[i]->setObjectName(QStringLiteral("LabelLink%1").arg(i));
        inner->addWidget(m_links[i]);
        inner->addStretch(1);
        root->addWidget(frame);
        // The lambda copies `i`, so each link keeps its own index after the loop has ended.
        connect(m_links[i], &LabelLink::clicked, this, [this, i] { LabelLink_Click(i); });
    }

    // Without a counter row, slots 3 and 4 of `m_text` stay null, so `Text4()` and `Text5()` may
    // be dereferenced only when `row().counter` is true.
    for (int i = 0; i < (m_row.counter ? 5 : 3); ++i) {
        const QString name = QStringLiteral("Text%1").arg(i + 1);
        m_text[i] = makeLineEdit(this, name);
        m_text[i]->setText(name);
        m_text[i]->hide();
    }

    const XpBottom bottom = makeXpBottom(this);
    m_bottom = bottom.panel;
    // the socket chooser's button has no caption of its own; it reads as the others do
    auto* close = makeButton(bottom.panel, m_row.closeName, QStringLiteral("Close"));
    bottom.row->addStretch(1);
    bottom.row->addWidget(close);
    root->addWidget(bottom.panel);
    connect(close, &QPushButton::clicked, this, &AlarmModeChooser::CmdReturn_Click);

    m_status = new StatusPanels(1, this);
    root->addWidget(m_status);
    // Runs last because it dereferences the header, the bottom panel and all three links.
    Form_Load();
}

void AlarmModeChooser::Form_Load() {
    styleXpHeader(m_header);
    m_bottom->setToolTip(QStringLiteral("Select action "));
    for (int i = 0; i < 3; ++i)
        m_links[i]->setToolTip(linkTooltip(i));
}

void AlarmModeChooser::LabelLink_Click(int index) {
    if (index < 0 || index > 2)
        return;
    // Set before the hand-off, so the link stays marked even when no editor opens.
    m_links[index]->setVisited(true);
    openEditor(index);
}

void AlarmModeChooser::openEditor(int index) {
    // Rule and alarm value start empty and are filled below only for a counter row; for the other
    // rows there is no box to read them from.
    AlertEditor::Carriers carriers{Text1()->text(), Text2()->text(), Text3()->text(), {}, {}};
    if (m_row.counter) {
        carriers.rule = Text4()->text();
        carriers.alarmValue = Text5()->text();
    }
    // an editor that is not built stays unopened and the chooser stays
    if (!AlertEditor::handOff(m_row.editors[index], carriers))
        return;
    WindowRegistry::closeWindow(this);
}

void AlarmModeChooser::CmdReturn_Click() {
    WindowRegistry::closeWindow(this);
}

} // namespace kv
