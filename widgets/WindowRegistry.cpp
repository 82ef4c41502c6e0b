#include "widgets/WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace kv {

namespace {

// Qt clears WA_DeleteOnClose when a close is accepted and the deletion is only posted: such a window
// is on its way out and must not be found, shown or counted again.
bool isClosing(const QWidget* window) {
    return !window->testAttribute(Qt::WA_DeleteOnClose);
}

constexpr const char* kTopLevel = "kvKeepTopLevel";

// A new frame opens inside the visible part of the working area: no larger than the area (a form
// that cannot shrink so far is reached by the area's scroll bars) and moved back from the far edges.
void fitIntoArea(QMdiSubWindow* sub, const QMdiArea* area) {
    const QSize room = area->viewport()->size();
    if (room.isEmpty())
        return;
    const QSize least = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    QSize size = sub->size().boundedTo(room).expandedTo(least);
    sub->resize(size);
    QPoint at = sub->pos();
    at.setX(qMax(0, qMin(at.x(), room.width() - size.width())));
    at.setY(qMax(0, qMin(at.y(), room.height() - size.height())));
    sub->move(at);
}

// A top-level window opens on its screen's free part, as large as it asked for when that fits.
void fitIntoScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QSize border = frame.size() - window->size();
    const QSize most = room.size() - border;
    if (window->minimumWidth() > most.width() || window->minimumHeight() > most.height())
        window->setMinimumSize(window->minimumSize().boundedTo(most));
    const QSize size = window->size().boundedTo(most).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    const QSize outer = size + border;
    QPoint at = frame.topLeft();
    at.setX(qMax(room.left(), qMin(at.x(), room.right() + 1 - outer.width())));
    at.setY(qMax(room.top(), qMin(at.y(), room.bottom() + 1 - outer.height())));
    if (at != frame.topLeft())
        window->move(at);
}

} // namespace

WindowRegistry& WindowRegistry::instance() {
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerFactory(const QString& name, Factory factory) {
    m_factories.insert(name, std::move(factory));
}

bool WindowRegistry::hasFactory(const QString& name) const {
    return m_factories.contains(name);
}

void WindowRegistry::setMdiArea(QMdiArea* area) {
    m_area = area;
}

QMdiArea* WindowRegistry::mdiArea() const {
    return m_area;
}

QWidget* WindowRegistry::find(const QString& name) const {
    for (const Entry& e : m_entries)
        if (e.name == name && e.window && !isClosing(e.window))
            return e.window;
    return nullptr;
}

QWidget* WindowRegistry::open(const QString& name) {
    const auto it = m_factories.constFind(name);
    if (it == m_factories.constEnd()) {
        QWidget* window = find(name);
        if (window)
            show(window);
        return window;
    }
    return open(name, it.value());
}

QWidget* WindowRegistry::open(const QString& name, const Factory& factory) {
    QWidget* window = find(name);
    if (!window) {
        if (!factory)
            return nullptr;
        window = factory();
        if (!window)
            return nullptr;
        if (window->objectName().isEmpty())
            window->setObjectName(name);
        add(window, name);
    }
    show(window);
    return window;
}

void WindowRegistry::add(QWidget* window, const QString& name) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_entries.append({name, window, window});
    // compared by address only: a window being destroyed is no longer a QWidget to cast to
    connect(window, &QObject::destroyed, this, [this](QObject* gone) {
        m_entries.removeIf([gone](const Entry& e) { return e.window.isNull() || e.key == gone; });
        Q_EMIT windowsChanged();
    });
    Q_EMIT windowsChanged();
}

void WindowRegistry::show(QWidget* window) {
    // Dialog-like windows (Qt::Dialog, Qt::Tool) stay top-level; the rest live in the MDI area.
    const Qt::WindowType type = window->windowType();
    const bool topLevelKind = type == Qt::Dialog || type == Qt::Tool || type == Qt::SplashScreen;
    if (m_area && !topLevelKind && !keptTopLevel(window) && !window->parentWidget()) {
        QMdiSubWindow* sub = m_area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself takes its frame along. When the frame dies first, its window goes
        // down inside the frame's destructor, where the frame is a QMdiSubWindow no more: the cast
        // then finds nothing to close.
        QPointer<QObject> frame(sub);
        connect(window, &QObject::destroyed, sub, [frame] {
            if (auto* f = qobject_cast<QMdiSubWindow*>(frame.data()))
                f->close();
        });
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        const bool first = !sub->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (sub->isMinimized())
            sub->showNormal();
        else
            sub->show();
        window->show();
        if (first && sub->mdiArea())
            fitIntoArea(sub, sub->mdiArea());
        if (m_area)
            m_area->setActiveSubWindow(sub);
        sub->raise();
    } else {
        const bool first = !window->isVisible() && !window->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (window->isMinimized())
            window->showNormal();
        else
            window->show();
        if (first)
            fitIntoScreen(window);
        window->raise();
        window->activateWindow();
    }
}

QList<QWidget*> WindowRegistry::windows() const {
    QList<QWidget*> list;
    for (const Entry& e : m_entries)
        if (e.window && !isClosing(e.window))
            list << e.window;
    return list;
}

QStringList WindowRegistry::names() const {
    QStringList list;
    for (const Entry& e : m_entries)
        if (e.window && !isClosing(e.window))
            list << e.name;
    return list;
}

void WindowRegistry::closeAllExcept(QWidget* except) {
    QList<QPointer<QWidget>> tried;
    for (;;) {
        QWidget* target = nullptr;
        for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
            QWidget* w = m_entries.at(i).window;
            if (w && w != except && !isClosing(w) && !tried.contains(w)) {
                target = w;
                break;
            }
        }
        if (!target)
            return;
        tried << target;
        closeWindow(target);
    }
}

void WindowRegistry::keepTopLevel(QWidget* window) {
    if (window)
        window->setProperty(kTopLevel, true);
}

bool WindowRegistry::keptTopLevel(const QWidget* window) {
    return window && window->property(kTopLevel).toBool();
}

void WindowRegistry::closeWindow(QWidget* window) {
    if (!window)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

} // namespace kv
