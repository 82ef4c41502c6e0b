#include "widgets/ComboBoxes.h"

#include "widgets/PackedTextModel.h"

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

namespace {

// The items replaced by `fill` without a signal; nothing chosen, an editable box left empty.
template <typename Fill>
void replaceItems(QComboBox* combo, Fill fill) {
    const bool blocked = combo->blockSignals(true);
    fill();
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
    combo->blockSignals(blocked);
}

} // namespace

void fillComboBox(QComboBox* combo, const QStringList& items) {
    replaceItems(combo, [&] {
        if (auto* list = qobject_cast<PackedTextModel*>(combo->model())) {
            list->setTexts(items); // one reset instead of an item and a signal per text
        } else {
            combo->clear();
            combo->addItems(items);
        }
    });
}

void fillLongComboBox(QComboBox* combo, PackedTexts items) {
    auto* list = qobject_cast<PackedTextModel*>(combo->model());
    if (!list)
        return fillComboBox(combo, QStringList()); // not prepared as a long box: left empty
    replaceItems(combo, [&] { list->setTexts(std::move(items)); });
}

void prepareLongComboBox(QComboBox* combo) {
    combo->setModel(new PackedTextModel(combo));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(16);
    prepareComboBox(combo);
}

} // namespace kv
