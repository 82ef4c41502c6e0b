#pragma once

// A working window's "work is running" state. While a Scope lives the wait pointer shows (unless
// it is a timer's quiet Scope), the controls handed to that Scope are disabled, and a close of the
// window (or of its frame in the main window's area) is held back, as is a deferred delete of the
// window or of what holds it; both are carried out when the last Scope ends. Handlers that must not
// start while work runs ask isBusy(); work that can stop early listens to closeHeld(). Scopes nest.
// Work that waits in a local event loop (a tool run) thereby never loses its window under it.

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kv {

class BusyGuard final : public QObject {
    Q_OBJECT
public:
    // The guard of the working window that holds `widget` (made on first use, a child of it).
    static BusyGuard* of(QWidget* widget);
    bool isBusy() const { return m_depth > 0; }

    enum class Pointer { Wait, Unchanged }; // Unchanged: a timer's tick, not the operator's wait

    class Scope final {
    public:
        explicit Scope(BusyGuard* guard, const QList<QWidget*>& disabled = {},
                       Pointer pointer = Pointer::Wait);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        QPointer<BusyGuard> m_guard;
        bool m_pointer;
        QList<QPointer<QWidget>> m_disabled; // only those this Scope disabled
    };

Q_SIGNALS:
    void closeHeld(); // the first close held back while busy

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit BusyGuard(QWidget* window);
    void begin();
    void end();

    QWidget* m_window;
    int m_depth = 0;
    bool m_closePending = false;
    QList<QPointer<QObject>> m_holders;     // what holds the window, while busy
    QList<QPointer<QObject>> m_deleteLater; // those whose deferred delete was held
};

} // namespace kv
