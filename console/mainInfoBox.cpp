#include "console/mainInfoBox.h"

#include "widgets/SideMenu.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

mainInfoBox::mainInfoBox(QWidget* parent)
    : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("mainInfoBox"));
    setWindowTitle(QStringLiteral(" Kestrova Information"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(488, 105); // 7320 x 1575 twips
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black); // the text the white was meant for, on a dark desktop too
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    QFont bold(QStringLiteral("Verdana"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    Label1->setFont(bold);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(QStringLiteral("Loading"));
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &mainInfoBox::Timer1_Timer);
    Form_Load();
}

mainInfoBox::~mainInfoBox() = default;

void mainInfoBox::setMessage(const QString& text) {
    Label1->setText(SideMenu::displayText(text));
    Label1->setAccessibleName(Label1->text());
}

void mainInfoBox::Form_Load() {
    m_step = 0;
    ProgressBar1->setRange(0, 10);
    ProgressBar1->setValue(0);
    Timer1->start();
}

void mainInfoBox::Timer1_Timer() {
    ++m_step;
    ProgressBar1->setValue(m_step);
    if (ProgressBar1->value() == 10) {
        ProgressBar1->setValue(0);
        m_step = 0;
    }
}

void mainInfoBox::Form_Unload() {
    Timer1->stop();
}

void mainInfoBox::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // queued: lowering inside the paint would repaint what covers it in the middle of this paint
    QMetaObject::invokeMethod(this, &QWidget::lower, Qt::QueuedConnection);
}

void mainInfoBox::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

} // namespace kv
