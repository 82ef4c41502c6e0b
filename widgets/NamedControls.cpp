#include "widgets/NamedControls.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

QLineEdit* makeLineEdit(QWidget* parent, const QString& name) {
    return makeNamed<QLineEdit>(name, parent);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption) {
    return makeNamed<QPushButton>(name, caption, parent);
}

QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& title) {
    return makeNamed<QGroupBox>(name, title, parent);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QWidget* buddy) {
    auto* label = makeNamed<QLabel>(name, text, parent);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QFrame* makeSquare(QWidget* parent, const QString& name, const QColor& colour, const QString& meaning) {
    auto* square = makeNamed<QFrame>(name, parent);
    square->setFixedSize(9, 9); // 135 twips
    square->setFrameShape(QFrame::Box);
    square->setAutoFillBackground(true);
    QPalette palette = square->palette();
    palette.setColor(QPalette::Window, colour);
    square->setPalette(palette);
    square->setAccessibleName(meaning);
    return square;
}

} // namespace kv
