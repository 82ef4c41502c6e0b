/*
 * Lays out the details window: a header, three frames of read-only boxes and a bottom row with the
 * Close button. The constructor passes the addresses of its public box pointers to detailsFrame,
 * which makes the boxes and sets the pointers. The window reads no data itself; ViewAlerts writes
 * the texts through those pointers once the window is open.
 */
#include "catalogue/Parameter.h"

#include "widgets/NamedControls.h"
#include "widgets/WindowRegistry.h"
#include "widgets/XpPanels.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// One row of a frame. `box` is the address of the window's pointer, not the pointer itself,
// because the box does not exist until detailsFrame makes it.
struct Line {
    const char* label;
    const char* caption;
    QLineEdit** box;
    const char* boxName;
};

QGroupBox* detailsFrame(QWidget* parent, const char* name, const QString& title,
                        std::initializer_list<Line> lines) {
    QGroupBox* frame = kv::makeFrame(parent, QLatin1String(name), title);
    auto* form = new QFormLayout(frame);
    for (const Line& l : lines) {
        QLineEdit* box = makeLineEdit(frame, QLatin1String(l.boxName));
        box->setReadOnly(true);
        *l.box = box;
        form->addRow(makeLabel(frame, QLatin1String(l.label), QLatin1String(l.caption), box), box);
    }
    return frame;
}

} // namespace

Parameter::Parameter(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Parameter"));
    // Closing destroys the window and its boxes, so a pointer to either must not be kept past the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Details for this alert"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    m_header = makeXpHeader(this, QStringLiteral("Image5"), QStringLiteral("Label6"),
                            QStringLiteral("Details alert"));
    xpPanelH = m_header.panel;
    outer->addWidget(xpPanelH);

    auto* frames = new QGridLayout;
    frames->addWidget(
        detailsFrame(this, "xpFrame1", QStringLiteral("Transfert infos"),
                     {{"Label1", "Send to", &Text5, "Text5"}, {"Label3", "Subject", &Text8, "Text8"}}),
        0, 0);
    frames->addWidget(
        detailsFrame(this, "xpFrame2", QStringLiteral("Actiont infos"),
                     {{"Label2", "Source", &Text6, "Text6"}, {"Label4", "Target", &Text7, "Text7"}}),
        1, 0);
    // Row 0, column 1, two rows high: the schedule stands beside the two frames stacked in column
    // 0.
    frames->addWidget(detailsFrame(this, "xpFrame3", QStringLiteral("Schedule"),
                                   {{"Label12", "Month", &Text12, "Text12"},
                                    {"Label13", "Day", &Text19, "Text19"},
                                    {"Label10", "Hour", &Text16, "Text16"},
                                    {"Label11", "Minute", &Text17, "Text17"}}),
                      0, 1, 2, 1);
    outer->addLayout(frames, 1);

    const XpBottom bottom = makeXpBottom(this);
    xpPanelB = bottom.panel;
    bottom.row->addStretch();
    QPushButton* close = makeButton(xpPanelB, QStringLiteral("Command1"), QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &Parameter::Command1_Click);
    bottom.row->addWidget(close);
    outer->addWidget(xpPanelB);

    // Comes last because it uses m_header and xpPanelB, which are set above.
    Form_Load();
}

void Parameter::Form_Load() {
    styleXpHeader(m_header);
    xpPanelB->setToolTip(QStringLiteral("Select action "));
}

void Parameter::Command1_Click() {
    WindowRegistry::closeWindow(this);
}

} // namespace kv
