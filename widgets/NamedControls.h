#pragma once

// Controls made with the object name the window documents ("Text1", "CmdVerify"), so tests and
// other windows find them by it, and labels made the buddy-holders of their fields, so a field is
// announced by its label and reached with the label's mnemonic.

#include <QString>
#include <utility>

class QAbstractButton;
class QColor;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kv {

// Any control, made with the constructor arguments `args` (the parent among them).
template <class T, class... Args> T* makeNamed(const QString& name, Args&&... args) {
    auto* control = new T(std::forward<Args>(args)...);
    control->setObjectName(name);
    return control;
}

QLineEdit* makeLineEdit(QWidget* parent, const QString& name);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption);
QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& title);
// A label; with `buddy`, the label of that field.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QWidget* buddy = nullptr);
// A small filled square (a lamp, a marker) of `colour`, announced by `meaning`.
QFrame* makeSquare(QWidget* parent, const QString& name, const QColor& colour, const QString& meaning);

// A button beside a field, announced with the field's label: "Save" beside "Customer" is "Save Customer".
// Its caption stays as it is.
void nameAfterField(QAbstractButton* button, const QString& fieldLabel);

// Escape anywhere in `window` presses `button` (its Close or Cancel), as it does in a dialog.
void pressOnEscape(QWidget* window, QAbstractButton* button);

} // namespace kv
