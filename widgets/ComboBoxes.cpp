#include "widgets/ComboBoxes.h"

#include <QComboBox>
#include <QCompleter>

namespace kv {

void prepareComboBox(QComboBox* combo) {
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (combo->isEditable()) {
        combo->setCompleter(nullptr);
        combo->setDuplicatesEnabled(true);
    }
    combo->setCurrentIndex(-1);
}

void fillComboBox(QComboBox* combo, const QStringList& items) {
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
    combo->blockSignals(blocked);
}

} // namespace kv
