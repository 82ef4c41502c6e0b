#include "optional/SideListBinding.h"

#include "optional/OneLine.h"
#include "platform/Ui.h"
#include "widgets/ComboBoxes.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kv {

SideListBinding::SideListBinding(Known file, QList<QComboBox*> combos, QWidget* messageParent)
    : m_file(file)
    , m_combos(std::move(combos))
    , m_messageParent(messageParent) {}

void SideListBinding::load() {
    reload(nullptr);
}

void SideListBinding::save(QComboBox* combo, const QString& field) {
    const QString text = combo->currentText();
    if (holdsLineBreak(text)) {
        combo->setFocus(Qt::OtherFocusReason);
        ui::MsgBox(m_messageParent, lineBreakMessage(field), QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    QString error;
    switch (m_file.append(text, &error)) {
    case SideListFile::AppendResult::NothingToSave:
        return;
    case SideListFile::AppendResult::Failed:
        ui::MsgBox(m_messageParent, error, QMessageBox::Ok, QMessageBox::Critical);
        return;
    case SideListFile::AppendResult::Appended:
        break;
    }
    reload(combo);
}

void SideListBinding::reload(const QComboBox* emptied) {
    const QStringList values = m_file.load();
    for (QComboBox* combo : m_combos) {
        const bool keepText = emptied && combo != emptied;
        if (keepText) {
            // a box whose Save was not clicked keeps what the operator typed there, silently
            const QSignalBlocker blocker(combo);
            const QString text = combo->currentText();
            fillComboBox(combo, values);
            combo->setEditText(text);
            continue;
        }
        // an ordinary change of the text, so whatever follows the box (a mirror) sees it emptied
        if (combo->isEditable())
            combo->setEditText(QString());
        else
            combo->setCurrentIndex(-1);
        fillComboBox(combo, values);
    }
}

} // namespace kv
