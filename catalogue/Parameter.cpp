#include "catalogue/Parameter.h"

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

struct Line {
    const char* label;
    const char* caption;
    QLineEdit** box;
    const char* boxName;
};

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& title,
                     std::initializer_list<Line> lines) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QLatin1String(name));
    auto* form = new QFormLayout(frame);
    for (const Line& l : lines) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(QLatin1String(l.boxName));
        box->setReadOnly(true);
        *l.box = box;
        auto* label = new QLabel(QLatin1String(l.caption), frame);
        label->setObjectName(QLatin1String(l.label));
        label->setBuddy(box);
        form->addRow(label, box);
    }
    return frame;
}

} // namespace

Parameter::Parameter(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Parameter"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Details for this alert"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    const XpHeader header = makeXpHeader(this, QStringLiteral("Image5"), QStringLiteral("Label6"),
                                         QStringLiteral("Details alert"));
    xpPanelH = header.panel;
    outer->addWidget(xpPanelH);

    auto* frames = new QGridLayout;
    frames->addWidget(
        makeFrame(this, "xpFrame1", QStringLiteral("Transfert infos"),
                  {{"Label1", "Send to", &Text5, "Text5"}, {"Label3", "Subject", &Text8, "Text8"}}),
        0, 0);
    frames->addWidget(
        makeFrame(this, "xpFrame2", QStringLiteral("Actiont infos"),
                  {{"Label2", "Source", &Text6, "Text6"}, {"Label4", "Target", &Text7, "Text7"}}),
        1, 0);
    frames->addWidget(makeFrame(this, "xpFrame3", QStringLiteral("Schedule"),
                                {{"Label12", "Month", &Text12, "Text12"},
                                 {"Label13", "Day", &Text19, "Text19"},
                                 {"Label10", "Hour", &Text16, "Text16"},
                                 {"Label11", "Minute", &Text17, "Text17"}}),
                      0, 1, 2, 1);
    outer->addLayout(frames, 1);

    const XpBottom bottom = makeXpBottom(this);
    xpPanelB = bottom.panel;
    bottom.row->addStretch();
    auto* close = new QPushButton(QStringLiteral("Close"), xpPanelB);
    close->setObjectName(QStringLiteral("Command1"));
    connect(close, &QPushButton::clicked, this, &Parameter::Command1_Click);
    bottom.row->addWidget(close);
    outer->addWidget(xpPanelB);

    Form_Load();
}

void Parameter::Form_Load() {
    styleXpHeader(xpPanelH, findChild<QLabel*>(QStringLiteral("Label6")));
    xpPanelB->setToolTip(QStringLiteral("Select action "));
}

void Parameter::Command1_Click() {
    WindowRegistry::closeWindow(this);
}

} // namespace kv
