#include "widgets/ComboBoxes.h"

#include "widgets/PackedTextModel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace kv {

namespace {

// Qt names a combo box on Linux by its current entry; a screen reader then says "SRV01" where the
// operator needs "Server". This one is named by its accessible name or its label, and its entry is
// its value.
class LabelledComboAccessible final : public QAccessibleWidget {
public:
    explicit LabelledComboAccessible(QWidget* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text()
                                                                : combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view() && combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = combo()->isEditable();
        return s;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
    }
};

QAccessibleInterface* comboAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new LabelledComboAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

void nameByLabel() {
    // installed after Qt's own, so asked first
    static const bool installed = (QAccessible::installFactory(comboAccessible), true);
    Q_UNUSED(installed);
}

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

void prepareComboBox(QComboBox* combo) {
    nameByLabel();
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (combo->isEditable()) {
        combo->setCompleter(nullptr);
        combo->setDuplicatesEnabled(true);
    }
    combo->setCurrentIndex(-1);
}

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

void widenForNames(QComboBox* combo, int characters) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(characters);
    // a longer name is read whole from the tooltip
    QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                     [combo](const QString& text) { combo->setToolTip(text); });
    combo->setToolTip(combo->currentText());
}

} // namespace kv
