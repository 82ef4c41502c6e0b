#include "widgets/LabelLink.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEnterEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kv {

namespace {

// To a screen reader a link, pressed as a button is.
class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(QWidget* link)
        : QAccessibleWidget(link, QAccessible::Link) {
        addControllingSignal(QStringLiteral("clicked()"));
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction())
            QMetaObject::invokeMethod(widget(), "press");
    }
};

QAccessibleInterface* linkAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(LabelLink::staticMetaObject.className()) && object)
        return new LinkAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

LabelLink::LabelLink(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
    , m_caption(caption) {
    static const bool factoryInstalled = (QAccessible::installFactory(linkAccessible), true);
    Q_UNUSED(factoryInstalled);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(caption);
    setVisited(false);
    describeFromFrame();
}

void LabelLink::setVisited(bool visited) {
    m_visited = visited;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, linkColour());
    // blue and red were chosen for a light window; under a dark palette the link brings that light
    // background along, so it reads the same
    const QWidget* under = parentWidget();
    const QColor back = (under ? under->palette() : QApplication::palette()).color(QPalette::Window);
    const bool dark = back.lightness() < 128;
    if (dark)
        pal.setColor(QPalette::Window, lightBackground());
    setAutoFillBackground(dark);
    setPalette(pal);
}

QColor LabelLink::linkColour() const {
    return m_visited ? visitedColour() : normalColour();
}

void LabelLink::setUnderlined(bool underlined) {
    QFont f = font();
    f.setUnderline(underlined);
    setFont(f);
}

void LabelLink::describeFromFrame() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            // the links of a hub share their caption: the frame's heading tells them apart
            setAccessibleDescription(frame->title());
            const QString heading = frame->title().trimmed();
            setAccessibleName(heading.isEmpty() || heading == m_caption
                                  ? m_caption
                                  : QStringLiteral("%1: %2").arg(m_caption, heading));
            return;
        }
}

void LabelLink::press() {
    click();
}

void LabelLink::click() {
    setVisited(true);
    Q_EMIT clicked();
}

bool LabelLink::event(QEvent* event) {
    // the label may be put into its frame after it is made
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        describeFromFrame();
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::ApplicationPaletteChange)
        setVisited(m_visited);
    return QLabel::event(event);
}

void LabelLink::enterEvent(QEnterEvent* event) {
    setUnderlined(true);
    QLabel::enterEvent(event);
}

void LabelLink::leaveEvent(QEvent* event) {
    setUnderlined(false);
    QLabel::leaveEvent(event);
}

void LabelLink::mouseReleaseEvent(QMouseEvent* event) {
    // releasing any button over a link takes its underline away, as leaving it does
    setUnderlined(false);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        click();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void LabelLink::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        click();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

} // namespace kv
