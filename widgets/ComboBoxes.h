#pragma once

#include <QStringList>

class QComboBox;

namespace kv {

// Combo boxes start with nothing chosen, add no item on Enter and do not complete what is typed. A
// screen reader names them by their label (or accessible name), not by their current entry.
void prepareComboBox(QComboBox* combo);

// Replaces the items; nothing is chosen afterwards and an editable box is left empty.
void fillComboBox(QComboBox* combo, const QStringList& items);

// For a box that may hold a great many items (a hundred thousand servers): its items are a plain
// list of texts, filled at once, and its width does not come from measuring every item.
void prepareLongComboBox(QComboBox* combo);

// Wide enough for a name of `characters` characters; the whole current text is its tooltip.
void widenForNames(QComboBox* combo, int characters = 30);

} // namespace kv
