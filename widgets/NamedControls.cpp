/*
 * Makes the windows' small controls and gives buttons their spoken names and Escape key. The make
 * functions go through makeNamed, so a control has its object name before the caller gets it, and
 * a parent, when given, owns it. The last two functions work on a button that already exists.
 */
#include "widgets/NamedControls.h"

#include <QFrame>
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

QFrame* makeSquare(QWidget* parent, const QString& name, const QColor& colour, const QString& meaning) {
    auto* square = makeNamed<QFrame>(name, parent);
    square->setFixedSize(9, 9); // 135 twips
    square->setFrameShape(QFrame::Box);
    // A plain frame does not paint its own background; without this the colour set below would not
    // show.
    square->setAutoFillBackground(true);
    QPalette palette = square->palette();
    palette.setColor(QPalette::Window, colour);
    square->setPalette(palette);
    square->setAccessibleName(meaning);
    return square;
}

namespace {

// A caption as it is read: a lone ampersand marks a mnemonic, a doubled one stands for itself.
QString withoutMnemonics(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The inner step moves past the ampersand to the character it marks: "&Save && Close"
        // gives "Save & Close". One at the very end marks nothing and is dropped.
        if (caption.at(i) == QLatin1Char('&') && ++i >= caption.size())
            break;
        text += caption.at(i);
    }
    return text.trimmed();
}

} // namespace

void nameAfterField(QAbstractButton* button, const QString& fieldLabel) {
    // Taken from the texts as they are now; a caption changed later needs another call.
    button->setAccessibleName(
        QStringLiteral("%1 %2").arg(withoutMnemonics(button->text()), withoutMnemonics(fieldLabel)));
}

void pressOnEscape(QWidget* window, QAbstractButton* button) {
    // bound to the window and its children: a working window's Escape leaves its neighbours alone
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // With the button as context the connection ends when it is destroyed, so the lambda is not
    // run on a dead pointer.
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

} // namespace kv
