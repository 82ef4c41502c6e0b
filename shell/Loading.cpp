/*
 * Builds a white start-up window with a banner, a bold title, three machine facts and a wait text.
 * The constructor creates the labels empty, lays them out and then calls Form_Load(), which fills
 * them in, so the window is complete once constructed.
 */
#include "shell/Loading.h"

#include "common/MachineFacts.h"
#include "widgets/NamedControls.h"
#include "widgets/ProductPicture.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kv {

// The SplashScreen flag makes this a window of its own even when a parent is given; the parent
// then only governs lifetime and stacking.
Loading::Loading(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Loading"));
    setWindowTitle(QStringLiteral(" Loading Kestrova..."));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black); // the text the white was meant for, on a dark desktop too
    setPalette(pal);

    auto make = [this](const char* name) { return makeLabel(this, QLatin1String(name), QString()); };
    Image3 = make("Image3");
    Image3->setPixmap(ProductPicture::banner(QSize(420, 64)));
    Label5 = make("Label5");
    QFont big = Label5->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label5->setFont(big);
    Label1 = make("Label1");
    Label2 = make("Label2");
    Label3 = make("Label3");
    Label8 = make("Label8");
    Image1 = make("Image1");
    ProductPicture::showEmblem(Image1, 48);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->addWidget(Image3);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 8, 20, 0);
    body->addWidget(Label5);
    body->addSpacing(8);
    body->addWidget(Label1);
    body->addWidget(Label2);
    body->addWidget(Label3);
    body->addSpacing(12);
    auto* bottom = new QHBoxLayout;
    // The stretch of 1 gives the text all the spare width and so keeps the picture at the right
    // edge.
    bottom->addWidget(Label8, 1);
    bottom->addWidget(Image1);
    body->addLayout(bottom);
    layout->addLayout(body);

    // Must come after the labels are made, since it writes through their pointers. Calling it
    // again later just reads the facts anew and overwrites the texts.
    Form_Load();
}

void Loading::Form_Load() {
    Label1->setText(QStringLiteral("Computer name: ") + GetComputerNameText());
    Label2->setText(QStringLiteral("System folder: ") + GetSystemFolder());
    Label3->setText(QStringLiteral("Windows folder: ") + GetWindowsFolder());
    Label5->setText(QStringLiteral("Kestrova Vuduzur"));
    Label8->setText(QStringLiteral("Wait while loading..."));
}

} // namespace kv
