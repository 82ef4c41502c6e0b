#include "widgets/ComboBoxes.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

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

void widenForNames(QComboBox* combo, int characters) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(characters);
    // a longer name is read whole from the tooltip
    QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                     [combo](const QString& text) { combo->setToolTip(text); });
    combo->setToolTip(combo->currentText());
}

} // namespace kv
