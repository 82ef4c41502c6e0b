#include "widgets/ComboBoxes.h"

#include <QComboBox>
#include <QCompleter>
#include <QStringListModel>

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
    if (auto* list = qobject_cast<QStringListModel*>(combo->model())) {
        list->setStringList(items); // one reset instead of an item and a signal per text
    } else {
        combo->clear();
        combo->addItems(items);
    }
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
    combo->blockSignals(blocked);
}

void prepareLongComboBox(QComboBox* combo) {
    combo->setModel(new QStringListModel(combo));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(16);
    prepareComboBox(combo);
}

} // namespace kv
