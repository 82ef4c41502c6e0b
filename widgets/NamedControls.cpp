#include "widgets/NamedControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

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

namespace {

// A caption as it is read: a lone ampersand marks a mnemonic, a doubled one stands for itself.
QString withoutMnemonics(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && ++i >= caption.size())
            break;
        text += caption.at(i);
    }
    return text.trimmed();
}

} // namespace

void nameAfterField(QAbstractButton* button, const QString& fieldLabel) {
    button->setAccessibleName(
        QStringLiteral("%1 %2").arg(withoutMnemonics(button->text()), withoutMnemonics(fieldLabel)));
}

void pressOnEscape(QWidget* window, QAbstractButton* button) {
    // bound to the window and its children: a working window's Escape leaves its neighbours alone
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

} // namespace kv
