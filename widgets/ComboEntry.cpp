/*
 * Turns a combo box's focus-in events into a callback when the operator caused them.
 */
#include "widgets/ComboEntry.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>

namespace kv {

namespace {
class EntryFilter final : public QObject {
public:
    EntryFilter(QComboBox* combo, std::function<void()> entered)
        : QObject(combo)
        , m_entered(std::move(entered)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The callback runs before the box handles the focus, and the event still goes on to it.
        if (isComboEntry(event))
            m_entered();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_entered;
};
} // namespace

bool isComboEntry(const QEvent* event) {
    if (event->type() != QEvent::FocusIn)
        return false;
    switch (static_cast<const QFocusEvent*>(event)->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    // A setFocus() without a reason arrives as OtherFocusReason and ends here, so code that moves
    // the focus triggers no refill.
    default:
        return false;
    }
}

void onComboEntry(QComboBox* combo, std::function<void()> entered) {
    combo->installEventFilter(new EntryFilter(combo, std::move(entered)));
}

} // namespace kv
