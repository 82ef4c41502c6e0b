/*
 * Swallows a window's close and deferred-delete events while m_depth is above zero and replays
 * them afterwards. The first Scope calls begin(), which extends the event filter to the window's
 * ancestors, and the filter notes what it held back. The last Scope to end calls end(), which
 * takes the filter off the ancestors and acts on the notes.
 */
#include "widgets/BusyGuard.h"

#include "widgets/WindowRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>
#include <utility>

namespace kv {

BusyGuard* BusyGuard::of(QWidget* widget) {
    QWidget* window = widget;
    while (!window->isWindow() && window->parentWidget() &&
           !qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        window = window->parentWidget();
    // Direct children only: a search of the whole subtree could return the guard of another
    // working window nested in this one.
    if (auto* guard = window->findChild<BusyGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return guard;
    return new BusyGuard(window);
}

BusyGuard::BusyGuard(QWidget* window)
    : QObject(window)
    , m_window(window) {
    window->installEventFilter(this);
}

bool BusyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (!isBusy())
        return QObject::eventFilter(watched, event);
    if (watched == m_window && event->type() == QEvent::Close) {
        // the work still uses the window: it goes when the work is done
        event->ignore();
        if (!std::exchange(m_closePending, true))
            Q_EMIT closeHeld();
        return true;
    }
    if (event->type() == QEvent::DeferredDelete) {
        // a window closed from a timer during a local wait: the work below still runs in it
        if (!m_deleteLater.contains(watched))
            m_deleteLater << watched;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void BusyGuard::begin() {
    for (QObject* o = m_window->parentWidget(); o; o = o->parent()) {
        o->installEventFilter(this);
        m_holders << o;
    }
}

void BusyGuard::end() {
    for (const QPointer<QObject>& o : std::as_const(m_holders))
        if (o)
            o->removeEventFilter(this);
    m_holders.clear();
    // Both notes are moved out and reset before anything acts on them, so a Scope opened during
    // the close starts afresh.
    const QList<QPointer<QObject>> held = std::exchange(m_deleteLater, {});
    const bool close = std::exchange(m_closePending, false);
    for (const QPointer<QObject>& o : held)
        if (o)
            o->deleteLater();
    if (close)
        WindowRegistry::closeWindow(m_window);
}

BusyGuard::Scope::Scope(BusyGuard* guard, const QList<QWidget*>& disabled, Pointer pointer)
    : m_guard(guard)
    , m_pointer(pointer == Pointer::Wait) {
    if (guard->m_depth++ == 0)
        guard->begin();
    if (m_pointer)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // An inner Scope handed a button that the outer one disabled skips it, so the button stays off
    // until the outer Scope ends.
    for (QWidget* w : disabled) {
        // one disabled before stays so afterwards
        if (w && !w->testAttribute(Qt::WA_ForceDisabled)) {
            w->setEnabled(false);
            m_disabled << w;
        }
    }
}

BusyGuard::Scope::~Scope() {
    if (m_pointer)
        QApplication::restoreOverrideCursor();
    // Enabled again before end() runs, since that may close the window they sit in.
    for (const QPointer<QWidget>& w : std::as_const(m_disabled))
        if (w)
            w->setEnabled(true);
    if (m_guard && --m_guard->m_depth == 0)
        m_guard->end();
}

} // namespace kv
