#include "widgets/LabelLink.h"

#include <QEnterEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kv {

LabelLink::LabelLink(const QString& caption, QWidget* parent)
    : QLabel(caption, parent) {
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
            setAccessibleDescription(frame->title());
            return;
        }
}

void LabelLink::click() {
    setVisited(true);
    Q_EMIT clicked();
}

bool LabelLink::event(QEvent* event) {
    // the label may be put into its frame after it is made
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        describeFromFrame();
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
