#include "shell/rules.h"

#include "widgets/NamedControls.h"
#include "widgets/Opener.h"
#include "widgets/ProductPicture.h"
#include "widgets/XpPanels.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

rules::rules(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("rules"));
    setWindowTitle(QStringLiteral("Getting started"));

    // the paragraphs wrap and grow with the font; a window too short for them scrolls
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("RulesPage"));
    auto label = [page](QWidget* parent, const char* name, const QString& text = {}) {
        QLabel* l = makeLabel(parent ? parent : page, QLatin1String(name), text);
        l->setTextFormat(Qt::PlainText);
        return l;
    };

    const XpHeader header = makeXpHeader(this, QStringLiteral("ImagePanel"), QStringLiteral("Label1"),
                                         QStringLiteral("Kestrova rules "));
    xpPanelH = header.panel;
    xpPanelH->layout()->setContentsMargins(10, 6, 10, 6);
    ImagePanel = header.picture;
    ProductPicture::showEmblem(ImagePanel, 32);
    Label1 = header.title;

    auto* sections = new QGridLayout(page);
    sections->setContentsMargins(14, 12, 14, 12);
    sections->setHorizontalSpacing(8);
    sections->setVerticalSpacing(4);
    sections->setColumnStretch(1, 1);
    int row = 0;
    auto section = [&](QLabel*& bullet, const char* bulletName, QLabel*& heading, const char* headingName,
                       const QString& headingText, QLabel*& body, const char* bodyName,
                       const QString& bodyText) {
        bullet = label(nullptr, bulletName);
        bullet->setPixmap(ProductPicture::bullet(14, inactiveTitleColour()));
        heading = label(nullptr, headingName, headingText);
        body = label(nullptr, bodyName, bodyText);
        body->setWordWrap(true);
        sections->addWidget(bullet, row, 0, Qt::AlignTop);
        sections->addWidget(heading, row++, 1);
        sections->addWidget(body, row++, 1);
        sections->setRowMinimumHeight(row++, 10);
    };
    section(
        Image2, "Image2", Label6, "Label6", QStringLiteral("Windows rights"), Label5, "Label5",
        QStringLiteral("The windows account your are using must be local administrator of each server or "
                       "station you inventory, to do this in the easiest manner create an account in your "
                       "domain as kestrova_admin and add this account as member of the domain admin group."));
    section(Image1, "Image1", Label2, "Label2", QStringLiteral("Flows to use"), Label7, "Label7", {});
    Command1 = new QPushButton(QStringLiteral("View Technet"), page);
    Command1->setObjectName(QStringLiteral("Command1"));
    sections->addWidget(Command1, row++, 1, Qt::AlignLeft);
    sections->setRowMinimumHeight(row++, 10);
    section(Image4, "Image4", Label3, "Label3", QStringLiteral("Windows 7, 2008 GPO"), Label4, "Label4", {});
    section(Image5, "Image5", Label8, "Label8", QStringLiteral("Windows 8 and Windows 2012 GPO"), Label9,
            "Label9", {});

    QFont headingFont = Label6->font();
    headingFont.setBold(true);
    for (QLabel* heading : {Label6, Label2, Label3, Label8}) {
        heading->setFont(headingFont);
        QPalette pal = heading->palette();
        pal.setColor(QPalette::WindowText, inactiveTitleColour());
        heading->setPalette(pal);
    }

    const XpBottom bottom = makeXpBottom(this);
    xpPanelB = bottom.panel;
    CmdClose = new QPushButton(QStringLiteral("Close"), xpPanelB);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    bottom.row->setContentsMargins(10, 6, 10, 6);
    bottom.row->addStretch(1);
    bottom.row->addWidget(CmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(xpPanelH);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("RulesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    sections->setRowStretch(row, 1);
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);
    layout->addWidget(xpPanelB); // docked at the bottom edge

    connect(CmdClose, &QPushButton::clicked, this, &rules::CmdClose_Click);
    pressOnEscape(this, CmdClose);
    connect(Command1, &QPushButton::clicked, this, &rules::Command1_Click);
    Form_Load();
}

QSize rules::sizeHint() const {
    return {660, 560};
}

QColor rules::inactiveTitleColour() {
    return inactiveCaptionColour();
}

void rules::Form_Load() {
    styleXpHeader({xpPanelH, nullptr, Label1});

    xpPanelB->setAutoFillBackground(true);
    xpPanelB->setFrameShape(QFrame::StyledPanel);
    xpPanelB->setToolTip(QStringLiteral("Select action "));

    Label7->setText(QStringLiteral(
        "If you receive the message 'the RPC server is not available' it means that you need to use 'Allow "
        "remote administration' rights from the Kestrova machine only in order to use remote WMI."));
    Label4->setText(QStringLiteral(
        "Since Windows 2008 versions, Microsoft has increase the security for Windows Management "
        "Instrumentation requests, so the Kestrova service account used for Kestrova Engine Service must be "
        "also embed in Performance Log Users (PLU) group or in PMU (Performance Monitor users) group of each "
        "Windows Server 2008 monitored this can be done Server by Server or from Domain GPO."));
    Label9->setText(QStringLiteral(
        "When monitoring Windows 2008 and Windows you have specific requirements to monitor performance "
        "counters that are: Remote registry service must be started on each computer you monitor remotely "
        "(for Windows 8 and 2012 no need to start remote registry that is already in the right status) and "
        "the Kestrova service account who monitors must be member of the local group Performance Monitor "
        "Users group"));
}

void rules::CmdClose_Click() {
    close();
}

void rules::Command1_Click() {
    OpenWebPage(this, WebSite::Documentation, QStringLiteral("/en-us/library/cc947792(v=ws.10).aspx"));
}

} // namespace kv
