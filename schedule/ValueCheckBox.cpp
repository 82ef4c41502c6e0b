#include "schedule/ValueCheckBox.h"

namespace kv {

ValueCheckBox::ValueCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {
    // clicked() comes from the mouse or the keyboard only, never from setChecked().
    connect(this, &QCheckBox::clicked, this, &ValueCheckBox::valueClicked);
}

int ValueCheckBox::value() const {
    return isChecked() ? 1 : 0;
}

void ValueCheckBox::setValue(int value) {
    setChecked(value == 1);
}

} // namespace kv
