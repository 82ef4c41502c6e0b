#include "widgets/NamedControls.h"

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

} // namespace kv
