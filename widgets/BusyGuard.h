#pragma once

// A working window's "work is running" state. While a Scope lives the wait pointer shows (unless
// the Scope is a timer's quiet one), the controls handed to that Scope are disabled, and a close of the window (or of its frame in the
// main window's area) is held back, as is a deferred delete of the window or what holds it; both
// are carried out when the last Scope ends. Handlers that must not start while work runs ask
// isBusy(). Scopes nest. Work that waits in a local event loop (a tool run) thereby cannot lose its
// window under it.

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
        explicit Scope(BusyGuard* guard, const QList<QWidget*>& disabled = {}, Pointer pointer = Pointer::Wait);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        QPointer<BusyGuard> m_guard;
        bool m_pointer;
        QList<QPointer<QWidget>> m_disabled; // only those this Scope disabled
    };

Q_SIGNALS:
    // A close was held back: work that can stop early (a long load) stops, and the close follows.
    void closeHeld();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit BusyGuard(QWidget* window);
    void begin();
    void end();

    QWidget* m_window;
    int m_depth = 0;
    bool m_closePending = false;
    QList<QPointer<QObject>> m_holders;    // the window and its ancestors while busy
    QList<QPointer<QObject>> m_deleteLater; // those whose deferred delete was held
};

} // namespace kv
