#pragma once

#include <QStringList>

class QComboBox;

namespace kv {

// Combo boxes start with nothing chosen, add no item on Enter and do not complete what is typed.
void prepareComboBox(QComboBox* combo);

// Replaces the items; nothing is chosen afterwards and an editable box is left empty.
void fillComboBox(QComboBox* combo, const QStringList& items);

} // namespace kv
