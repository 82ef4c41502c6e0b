#pragma once

// The single instance of every working window, by window name, in the order of opening. Windows are
// created on first show and destroyed when closed; a closed window leaves the registry at once. A
// window first shown opens inside the visible working area (or, top-level, its screen's free part),
// no larger than that unless its form cannot shrink so far.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QMdiArea;
class QWidget;

namespace kv {

class WindowRegistry final : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;

    static WindowRegistry& instance();

    // Windows of other subsystems are made through factories that the application registers.
    void registerFactory(const QString& name, Factory factory);
    bool hasFactory(const QString& name) const;

    // Where working windows are shown; without an area they are top-level windows.
    void setMdiArea(QMdiArea* area);
    QMdiArea* mdiArea() const;

    // The open window of that name (not one being closed), or nullptr.
    QWidget* find(const QString& name) const;
    template <class T> T* find(const QString& name) const { return qobject_cast<T*>(find(name)); }

    // Shows the single instance, creating it with its registered factory (or `factory`) first;
    // brings it to the front. Without a factory only an open window of that name is shown; nullptr
    // when there is none. A window whose close is under way counts as gone. Exceptions of the
    // factory pass.
    QWidget* open(const QString& name);
    QWidget* open(const QString& name, const Factory& factory);
    template <class T> T* open(const QString& name) { return qobject_cast<T*>(open(name)); }

    // Registers a window created elsewhere (the main window, a splash).
    void add(QWidget* window, const QString& name);

    // Open windows, oldest first.
    QList<QWidget*> windows() const;
    QStringList names() const;

    // Closes every registered window but `except`, newest first. The list is read again after each
    // close, so a window that closes another cannot break the walk.
    void closeAllExcept(QWidget* except);

    // Keeps `window` a top-level window of its own: show() never puts it into the MDI area, so it
    // stays up while the main window is minimised. Call it before the window is first shown.
    static void keepTopLevel(QWidget* window);
    static bool keptTopLevel(const QWidget* window);

    // Closes one window (its MDI frame too).
    static void closeWindow(QWidget* window);

Q_SIGNALS:
    void windowsChanged();

private:
    WindowRegistry() = default;
    void show(QWidget* window);

    struct Entry {
        QString name;
        QPointer<QWidget> window;
        const QObject* key = nullptr; // the window's address, for its destroyed signal
    };
    QList<Entry> m_entries;
    QHash<QString, Factory> m_factories;
    QPointer<QMdiArea> m_area;
};

} // namespace kv
