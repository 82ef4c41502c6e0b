/*
 * Builds the reporting hub from one table of links and opens the report window of the link that is
 * clicked. The table index ties the parts together: the constructor makes a frame and a link per
 * row, the click handler gets the same index back, reads the window name from that row and has the
 * registry open it. A failure to open ends as text in the status bar and leaves the hub running.
 * Closing blanks the status bar before the widget is deleted.
 */
#include "reports/Console.h"

#include "reports/ReportWindows.h"
#include "widgets/LabelLink.h"
#include "widgets/NamedControls.h"
#include "widgets/Opener.h"
#include "widgets/ProductPicture.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace kv {

// The row order sets both the place in the grid and the index passed to LabelLink_Click. The
// window names match the name fields in GraphProfiles.cpp letter for letter, the small g of
// Perfmongraph included, so a rename has to be made in both tables.
const QList<Console::Link>& Console::links() {
    static const QList<Link> table{
        {QStringLiteral("Perfmon graphical reporting"), QStringLiteral("View Performance reports"),
         QStringLiteral("Perfmongraph")},
        {QStringLiteral("Service graphical reporting"), QStringLiteral("View Windows reports"),
         QStringLiteral("ServiceGraph")},
        {QStringLiteral("Process graphical reporting"), QStringLiteral("View Process reports"),
         QStringLiteral("ProcessGraph")},
        {QStringLiteral("Share graphical reporting"), QStringLiteral("View Share reports"),
         QStringLiteral("ShareGraph")},
        {QStringLiteral("Printer graphical reporting"), QStringLiteral("View Printer reports"),
         QStringLiteral("PrinterGraph")},
        {QStringLiteral("Socket graphical reporting"), QStringLiteral("View Port reports"),
         QStringLiteral("WinsockGraph")},
    };
    return table;
}

Console::Console(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Console"));
    // Closing deletes the hub, so it has to be created with new, and a plain pointer kept to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Global Reporting"));

    header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label10"),
                          QStringLiteral("Kestrova Graphical  Reports"));
    ProductPicture::showEmblem(header.picture, 32);
    header.panel->layout()->setContentsMargins(10, 6, 10, 6);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(14, 12, 14, 12);
    for (int i = 0; i < links().size(); ++i) {
        const Link& l = links().at(i);
        auto* frame = makeNamed<QFrame>(QStringLiteral("Frame%1").arg(i), this);
        frame->setFrameShape(QFrame::StyledPanel);
        auto* picture = makeNamed<QLabel>(QStringLiteral("Picture%1").arg(i), frame);
        picture->setPixmap(ProductPicture::bullet(16, inactiveCaptionColour()));
        // The member list LabelLink hides the class of the same name in here, hence the kv:: in
        // front.
        auto* link = new kv::LabelLink(l.caption, frame);
        link->setObjectName(QStringLiteral("LabelLink%1").arg(i));
        link->setAccessibleDescription(l.description);
        auto* description = makeLabel(frame, QStringLiteral("Description%1").arg(i), l.description);
        auto* row = new QGridLayout(frame);
        row->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
        row->addWidget(link, 0, 1);
        row->addWidget(description, 1, 1);
        row->setColumnStretch(1, 1);
        // Two links a row: index 3 goes to row 1, column 1, and index 5 to row 2, column 1.
        grid->addWidget(frame, i / 2, i % 2);
        connect(link, &kv::LabelLink::clicked, this, [this, i] { LabelLink_Click(i); });
        LabelLink << link;
    }

    auto* help = makeFrame(this, QStringLiteral("Frame6"), QStringLiteral("How to"));
    auto* helpRow = new QHBoxLayout(help);
    auto* helpPicture = makeNamed<QLabel>(QStringLiteral("Image3"), help);
    helpPicture->setPixmap(ProductPicture::bullet(16, inactiveCaptionColour()));
    Label1 =
        makeLabel(help, QStringLiteral("Label1"), QStringLiteral("How to monitor, Kestrova help you online"));
    Image2 = makeNamed<QToolButton>(QStringLiteral("Image2"), help);
    Image2->setIcon(ProductPicture::emblem(24));
    Image2->setIconSize({24, 24});
    Image2->setAutoRaise(true);
    Image2->setAccessibleName(Label1->text());
    Image2->setToolTip(Label1->text());
    helpRow->addWidget(helpPicture);
    helpRow->addWidget(Label1, 1);
    helpRow->addWidget(Image2);
    // The six links fill rows 0 to 2, which leaves row 3 for the help frame; a seventh link would
    // need this number raised.
    grid->addWidget(help, 3, 0, 1, 2);

    const XpBottom bottom = makeXpBottom(this);
    xpPanelB = bottom.panel;
    CmdExit = makeButton(xpPanelB, QStringLiteral("CmdExit"), QStringLiteral("Close"));
    bottom.row->setContentsMargins(10, 6, 10, 6);
    bottom.row->addStretch(1);
    bottom.row->addWidget(CmdExit);
    BarStatus = new StatusPanels(4, this, {0, true, true});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header.panel);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(BarStatus);
    layout->addWidget(xpPanelB);

    connect(Image2, &QToolButton::clicked, this, &Console::Image2_Click);
    connect(CmdExit, &QPushButton::clicked, this, &Console::CmdExit_Click);
    // Runs last because it uses the header, the bottom panel and the filled link list.
    Form_Load();
}

void Console::Form_Load() {
    styleXpHeader(header);
    xpPanelB->setAutoFillBackground(true);
    xpPanelB->setFrameShape(QFrame::StyledPanel);
    xpPanelB->setToolTip(QStringLiteral("Select action "));
    for (int i = 0; i < LabelLink.size(); ++i)
        LabelLink.at(i)->setToolTip(QStringLiteral("Manage ") + links().at(i).caption);
}

void Console::LabelLink_Click(int index) {
    if (index < 0 || index >= LabelLink.size())
        return;
    kv::LabelLink* link = LabelLink.at(index);
    QFont f = link->font();
    f.setUnderline(false);
    link->setFont(f);
    const QString name = links().at(index).window;
    // An exception must not leave a slot and reach Qt's event loop, so both handlers turn it into
    // a text in panel 3.
    try {
        WindowRegistry::instance().open(name, reportWindowFactory(name));
    } catch (const std::exception& e) {
        BarStatus->setText(3, QString::fromUtf8(e.what()));
    } catch (...) {
        BarStatus->setText(3, QStringLiteral("The window %1 cannot be opened").arg(name));
    }
}

void Console::Image2_Click() {
    OpenWebPage(this, WebSite::Maker, QStringLiteral("/help.php?page=help/prereq_monitor_001.php"));
}

void Console::clearPanels() {
    // Panels are numbered from 1, so the loop runs up to and including count().
    for (int i = 1; i <= BarStatus->count(); ++i)
        BarStatus->setText(i, QString());
}

void Console::CmdExit_Click() {
    // close() leads to closeEvent, which clears the panels once more; the second pass only writes
    // empty texts again.
    clearPanels();
    close();
}

void Console::Form_Unload() {
    clearPanels();
}

// The deletion asked for by WA_DeleteOnClose is deferred until after this handler, so the status
// bar still exists while Form_Unload clears it.
void Console::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

} // namespace kv
