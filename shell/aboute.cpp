#include "shell/aboute.h"

#include "widgets/NamedControls.h"
#include "widgets/ProductPicture.h"
#include "widgets/XpPanels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

aboute::aboute(QWidget* parent)
    : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("aboute"));
    setWindowTitle(QStringLiteral(" About"));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    ProductPicture::showEmblem(Image2, 64);
    Label1 = new QLabel(QStringLiteral("Kestrova Vuduzur "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1->setFont(big);
    // fixed in the window, not read from the program file
    Label3 = new QLabel(QStringLiteral("Version 5.4.1"), this);
    Label3->setObjectName(QStringLiteral("Label3"));

    const XpBottom bottom = makeXpBottom(this);
    xpPanelB = bottom.panel;
    CmdReturn = new QPushButton(QStringLiteral("Close"), xpPanelB);
    CmdReturn->setObjectName(QStringLiteral("CmdReturn"));
    CmdReturn->setDefault(true);
    bottom.row->setContentsMargins(10, 6, 10, 6);
    bottom.row->addStretch(1);
    bottom.row->addWidget(CmdReturn);

    auto* texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Label3);
    texts->addStretch(1);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(16, 16, 16, 16);
    top->setSpacing(16);
    top->addWidget(Image2, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top, 1);
    layout->addWidget(xpPanelB);
    resize(360, 180);

    connect(CmdReturn, &QPushButton::clicked, this, &aboute::CmdReturn_Click);
    pressOnEscape(this, CmdReturn);
    Form_Load();
}

void aboute::Form_Load() {
    // light grey to silver, with a white edge
    xpPanelB->setStyleSheet(QStringLiteral("QFrame#xpPanelB { border-top: 1px solid #FFFFFF;"
                                           " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                           " stop:0 #E0E0E0, stop:1 #C0C0C0); }"));
}

void aboute::CmdReturn_Click() {
    close();
}

} // namespace kv
