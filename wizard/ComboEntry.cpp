/*
 * Calls a function when a combo box gains focus by mouse, Tab, Backtab or shortcut, before the box
 * itself handles the event. Focus given for other reasons, such as `Qt::OtherFocusReason`, passes
 * without a call.
 */
#include "wizard/ComboEntry.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>

namespace kv {

namespace {
class EntryFilter final : public QObject {
public:
    // The box is the parent, so the filter lives, and may call `entered`, as long as the box does.
    EntryFilter(QComboBox* combo, std::function<void()> entered)
        : QObject(combo)
        , m_entered(std::move(entered)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::MouseFocusReason:
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                m_entered();
                break;
            default:
                break;
            }
        }
        // The base returns false, so the box still receives the event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_entered;
};
} // namespace

void onComboEntry(QComboBox* combo, std::function<void()> entered) {
    combo->installEventFilter(new EntryFilter(combo, std::move(entered)));
}

} // namespace kv
