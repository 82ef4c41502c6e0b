/*
 * Runs the main window: a side menu on the left, an MDI area for the working windows, a menu bar
 * and a three-panel status bar. The constructor builds the frame and enters it in the window
 * registry; MDIForm_Load() then runs the start-up steps and needs that frame in place. Menu clicks
 * are turned into a table row, which leads either to a window opened by name through the registry
 * or to a web page. Closing the console closes the other registered windows first.
 */
#include "shell/MDIConsole.h"

#include "platform/Ui.h"
#include "shell/Loading.h"
#include "shell/SideMenuTable.h"
#include "shell/aboute.h"
#include "shell/rules.h"
#include "widgets/Opener.h"
#include "widgets/ProductPicture.h"
#include "widgets/SideMenu.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <exception>

namespace kv {

namespace {

const QString kLoading = QStringLiteral("Loading");
const QString kRules = QStringLiteral("rules");
const QString kAboute = QStringLiteral("aboute");

// The first control of `window` that Tab would stop at.
QWidget* firstTabStop(QWidget* window) {
    // The focus chain is a ring, so coming back to `window` ends the search. isVisibleTo() asks
    // whether the control would show along with `window`, which also works while the window itself
    // is hidden.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

// Gives each window type a plain function to register as its factory. The widget starts without a
// parent, so whoever calls the factory has to take charge of it.
template <class W> QWidget* make() {
    return new W;
}

// The shell's own windows come from the registry like every other, so a test may replace them.
void registerOwnWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    if (!registry.hasFactory(kLoading))
        registry.registerFactory(kLoading, &make<Loading>);
    if (!registry.hasFactory(kRules))
        registry.registerFactory(kRules, &make<rules>);
    if (!registry.hasFactory(kAboute))
        registry.registerFactory(kAboute, &make<aboute>);
}

} // namespace

MDIConsole::MDIConsole(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIConsole"));
    setWindowTitle(QStringLiteral("Kestrova Administrator"));
    setWindowIcon(QIcon(ProductPicture::emblem(64)));
    // Start-up and the menu handlers open these windows by name, so their factories have to be
    // there before either runs.
    registerOwnWindows();

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    xpSideMenu1 = new SideMenu(central);
    xpSideMenu1->setObjectName(QStringLiteral("xpSideMenu1"));
    xpSideMenu1->setFixedWidth(233); // 3500 twips
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0xAB, 0xAB, 0xAB));
    // a form larger than the area stays reachable
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(xpSideMenu1);
    layout->addWidget(mdiArea, 1);
    setCentralWidget(central);

    buildStatusBar();
    connect(xpSideMenu1, &SideMenu::itemClick, this, &MDIConsole::DispatchSideMenu);
    // The wished size is cut to the free part of the screen, each side on its own: 1024 x 728
    // available gives 1024 x 728, while a larger screen keeps 1100 x 760.
    QSize size(1100, 760);
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
    buildKeys();
    // last: it may wait for the session bus (StartConsole)
    buildMenuBar();

    WindowRegistry& registry = WindowRegistry::instance();
    registry.setMdiArea(mdiArea);
    registry.add(this, QStringLiteral("MDIConsole"));
}

MDIConsole::~MDIConsole() = default;

void MDIConsole::buildMenuBar() {
    QMenuBar* bar = menuBar();
    // the captions as they are, each with an underlined letter
    Select = bar->addMenu(QStringLiteral("&Console"));
    Select->setObjectName(QStringLiteral("Select"));
    Close = Select->addAction(QStringLiteral("E&xit Console"));
    Close->setObjectName(QStringLiteral("Close"));
    Close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(Close, &QAction::triggered, this, &MDIConsole::Close_Click);

    mnuView = bar->addMenu(QStringLiteral("Dis&play"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuViewStatusBar = mnuView->addAction(QStringLiteral("Status B&ar"));
    mnuViewStatusBar->setObjectName(QStringLiteral("mnuViewStatusBar"));
    mnuViewStatusBar->setCheckable(true);
    mnuViewStatusBar->setChecked(true);
    // A checkable action inverts its own mark before the handler runs.
    connect(mnuViewStatusBar, &QAction::triggered, this, &MDIConsole::mnuViewStatusBar_Click);

    // "Manage" lists the open windows.
    Real_Time = bar->addMenu(QStringLiteral("&Manage"));
    Real_Time->setObjectName(QStringLiteral("Real_Time"));
    // The list is rebuilt each time the menu opens, so nothing has to update it when a window
    // opens, closes or changes its title.
    connect(Real_Time, &QMenu::aboutToShow, this, &MDIConsole::fillWindowMenu);

    Informations = bar->addMenu(QStringLiteral("&?"));
    Informations->setObjectName(QStringLiteral("Informations"));
    About = Informations->addAction(QStringLiteral("&About "));
    About->setObjectName(QStringLiteral("About"));
    License = Informations->addAction(QStringLiteral("&License"));
    License->setObjectName(QStringLiteral("License"));
    Infos = Informations->addAction(QStringLiteral("&Infos"));
    Infos->setObjectName(QStringLiteral("Infos"));
    connect(About, &QAction::triggered, this, &MDIConsole::About_Click);
    connect(License, &QAction::triggered, this, &MDIConsole::License_Click);
    connect(Infos, &QAction::triggered, this, &MDIConsole::Infos_Click);
}

void MDIConsole::buildKeys() {
    // F6 and Shift+F6 go between the side menu and the active working window
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)}) {
        // Both keys share one slot: with two places to go between, forward and backward are the
        // same move.
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &MDIConsole::switchPane);
    }
    // Ctrl+Tab comes with the working area. Ctrl+F4 is taken here: the frames bind it twice on some
    // platforms, and a key bound twice does nothing.
    qApp->installEventFilter(this);
    // a control reached by Tab in a window larger than the area is scrolled into view
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // `now` is null when the application loses the focus. Controls outside the viewport, such
        // as the side menu, need no scrolling.
        if (now && mdiArea->viewport()->isAncestorOf(now))
            scrollIntoArea(now);
    });
}

// Installed on the application, this sees the events of every object in it, so the type is tested
// before anything else is looked at. Whatever is not taken here must go on to the base class.
bool MDIConsole::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = QApplication::focusWidget();
        // Taken only while the focus is inside the area and a window is active there; otherwise
        // Ctrl+F4 goes its normal way. The modifiers must match exactly, so Ctrl+Shift+F4 is left
        // alone.
        if (key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_F4) && focus &&
            mdiArea->isAncestorOf(focus) && mdiArea->activeSubWindow()) {
            // One key stroke arrives twice. Accepting the ShortcutOverride makes Qt skip its
            // shortcuts and send a KeyPress, and that second event does the closing. Closing on
            // both would shut two windows.
            event->accept();
            if (type == QEvent::KeyPress)
                mdiArea->activeSubWindow()->close();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIConsole::scrollIntoArea(QWidget* control) {
    const QRect view = mdiArea->viewport()->rect();
    // Mapped to the viewport, so a control scrolled off to the left or the top has negative
    // coordinates.
    const QRect at(control->mapTo(mdiArea->viewport(), QPoint(0, 0)), control->size());
    constexpr int kMargin = 8;
    // Returns how far to scroll along one axis, positive towards the end. In a view of 0 to 499, a
    // control at 520 to 559 gives min(68, 520) = 68, which leaves a margin of 8. One at 100 to 699
    // does not fit and gives min(208, 100) = 100, so its start lands on the view's edge. One at
    // -30 to 10 gives -38.
    const auto shift = [kMargin](int low, int high, int viewLow, int viewHigh) {
        if (high > viewHigh)
            return qMin(high - viewHigh + kMargin, low - viewLow); // the start stays in view
        if (low < viewLow)
            return low - viewLow - kMargin;
        return 0;
    };
    QScrollBar* across = mdiArea->horizontalScrollBar();
    QScrollBar* down = mdiArea->verticalScrollBar();
    // A scroll bar limits the value to its own range, so the margin cannot push the view past
    // either end.
    across->setValue(across->value() + shift(at.left(), at.right(), view.left(), view.right()));
    down->setValue(down->value() + shift(at.top(), at.bottom(), view.top(), view.bottom()));
}

void MDIConsole::switchPane() {
    QWidget* focus = QApplication::focusWidget();
    const bool inMenu = focus && xpSideMenu1->isAncestorOf(focus);
    QMdiSubWindow* sub = mdiArea->activeSubWindow();
    // The area can hold windows with none of them active. The activation history lists the latest
    // last, hence constLast().
    if (!sub && !mdiArea->subWindowList().isEmpty()) {
        sub = mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder).constLast();
        mdiArea->setActiveSubWindow(sub);
    }
    if (inMenu && sub && sub->widget()) {
        QWidget* window = sub->widget();
        // focusWidget() remembers the child that last had the focus in this window, even while the
        // focus is elsewhere, so the key returns the operator to the control they left. A window
        // never focused before falls back to its first tab stop, and one without tab stops takes
        // the focus itself.
        QWidget* target = window->focusWidget();
        if (!target || !window->isAncestorOf(target))
            target = firstTabStop(window);
        (target ? target : window)->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // Also reached from inside the menu when no working window is open; the focus then stays with
    // the menu.
    xpSideMenu1->focusMenu();
}

void MDIConsole::buildStatusBar() {
    BarStatus = new StatusPanels(3, this, {240, true, false});
    setStatusBar(BarStatus);
}

QString MDIConsole::statusText(int panel) const {
    return BarStatus->text(panel);
}

void MDIConsole::ShowStatus1(const QString& message) {
    BarStatus->setText(1, message);
}
void MDIConsole::ShowStatus2(const QString& message) {
    BarStatus->setText(2, message);
}
void MDIConsole::ShowStatus3(const QString& message) {
    BarStatus->setText(3, message);
}

void MDIConsole::OnlineStartPage() {
    // every start asks for it: a site not set is no news at each start
    OpenWebPage(this, WebSite::Maker, QStringLiteral("/start_kestrova.php"), WebNotice::Quiet);
}

// Keeps the start-up going: an exception ends only its own step, is reported, and the caller goes
// on with the next one. It also keeps exceptions from travelling up into Qt's event handling.
void MDIConsole::runStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        ui::MsgBox(this, QStringLiteral("Start-up step failed: %1").arg(QString::fromLocal8Bit(e.what())),
                   QMessageBox::Ok, QMessageBox::Warning);
    } catch (...) {
        ui::MsgBox(this, QStringLiteral("Start-up step failed."), QMessageBox::Ok, QMessageBox::Warning);
    }
}

// The order matters: the splash comes up before the slower steps and is closed in a step of its
// own at the end, so it goes away even when a step in between has failed.
void MDIConsole::MDIForm_Load() {
    WindowRegistry& registry = WindowRegistry::instance();
    runStep([this] { ShowStatus1(QStringLiteral("Kestrova Vuduzur")); });
    runStep([&registry] {
        if (QWidget* splash = registry.open(kLoading)) {
            splash->raise();
            // let the splash paint before the slower steps
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    });
    runStep([this] { OnlineStartPage(); });
    runStep([this] { BuildSideMenu(); });
    runStep([this, &registry] {
        show(); // no-op when already shown
        registry.open(kRules);
    });
    // Looked up again by name rather than kept as a pointer from the opening step, because events
    // have been processed since.
    runStep([&registry] { WindowRegistry::closeWindow(registry.find(kLoading)); });
}

// The close is accepted whatever happens during the unload; a working window that stays open does
// not hold the console back.
void MDIConsole::closeEvent(QCloseEvent* event) {
    MDIForm_Unload();
    event->accept();
}

void MDIConsole::MDIForm_Unload() {
    if (m_unloaded)
        return;
    // Set before the windows are closed, so a call that comes back here while they close returns
    // at once.
    m_unloaded = true;
    // newest first; the registry reads its list again after each close
    WindowRegistry::instance().closeAllExcept(this);
}

void MDIConsole::BuildSideMenu() {
    SideMenu* menu = xpSideMenu1;
    try {
        menu->setMenuFontSize(QStringLiteral("9").toInt());
        menu->setMenuFontName(QStringLiteral("Arial"));
        const QStringList groups = SideMenuTable::groupCaptions();
        // `g` is the table's group number, counted from 1, while `group` is the number the menu
        // hands out; the calls on the menu need the latter. A row whose group number has no
        // caption is never added.
        for (int g = 1; g <= groups.size(); ++g) {
            const int group = menu->addGroup(groups.at(g - 1));
            menu->setGroupCaptionBold(group, true);
            menu->setGroupColour(group, QColor(0xFF, 0xFF, 0xFF));
            for (const SideMenuRow& row : SideMenuTable::rows()) {
                if (row.group != g)
                    continue;
                const int item = menu->addItem(group, row.caption);
                menu->setItemUnderlined(group, item, false);
                menu->setItemHotTracking(group, item, true);
                menu->setItemColour(group, item, QColor(0x00, 0x00, 0xFF)); // 0xFF0000 in BGR
                menu->setItemHotUnderlined(group, item, true);
            }
            menu->setGroupSpecial(group, false);
            menu->setGroupExpanded(group, true);
        }
    } catch (...) {
        // what was added until then stays; the rest of the menu is missing
    }
}

// The menu reports a click as two numbers, and SideMenuTable::find() turns them back into a row.
// The order in which BuildSideMenu() adds groups and items must therefore agree with that lookup.
// A pair without a row is ignored, and a row with both a window and a web path opens the window.
void MDIConsole::DispatchSideMenu(int group, int item) {
    const SideMenuRow* row = SideMenuTable::find(group, item);
    if (!row)
        return;
    if (!row->window.isEmpty()) {
        OpenMenuTarget(row->window, row->caption);
        return;
    }
    try {
        OpenWebPage(this, WebSite::Maker, row->webPath);
    } catch (...) {
        ui::MsgBox(this, QStringLiteral("%1 could not be opened.").arg(SideMenu::displayText(row->caption)),
                   QMessageBox::Ok, QMessageBox::Warning);
    }
}

// Three failures end differently: a name without a factory returns silently, a null result shows a
// plain message, and an exception derived from std::exception adds its own text to the message.
void MDIConsole::OpenMenuTarget(const QString& window, const QString& caption) {
    WindowRegistry& registry = WindowRegistry::instance();
    if (!registry.hasFactory(window))
        return; // that window is not part of this build yet
    try {
        if (!registry.open(window))
            ui::MsgBox(this, QStringLiteral("%1 could not be opened.").arg(SideMenu::displayText(caption)),
                       QMessageBox::Ok, QMessageBox::Warning);
    } catch (const std::exception& e) {
        // Both values go into one arg() call, which replaces them in a single pass, so a "%2"
        // inside the caption would not be filled with the error text.
        ui::MsgBox(this,
                   QStringLiteral("%1 could not be opened: %2")
                       .arg(SideMenu::displayText(caption), QString::fromLocal8Bit(e.what())),
                   QMessageBox::Ok, QMessageBox::Warning);
    } catch (...) {
        ui::MsgBox(this, QStringLiteral("%1 could not be opened.").arg(SideMenu::displayText(caption)),
                   QMessageBox::Ok, QMessageBox::Warning);
    }
}

// Goes through closeEvent(), so the menu entry and the frame's close button end the console in the
// same way.
void MDIConsole::Close_Click() {
    close();
}

void MDIConsole::mnuViewStatusBar_Click() {
    // The action has already changed its mark, so the bar follows the mark instead of toggling its
    // own state; the two cannot drift apart here.
    BarStatus->setVisible(mnuViewStatusBar->isChecked());
    setStatusBar(BarStatus); // docked at the bottom edge again (a no-op for the same bar)
}

void MDIConsole::About_Click() {
    WindowRegistry::instance().open(kAboute);
}

void MDIConsole::License_Click() {
    OpenWebPage(this, WebSite::Maker, QStringLiteral("/kestrova_eula.php"));
}

void MDIConsole::Infos_Click() {
    WindowRegistry::instance().open(kRules);
}

void MDIConsole::fillWindowMenu() {
    // Clearing also deletes the actions this menu owns, and their connections with them, so
    // entries do not pile up from one opening to the next.
    Real_Time->clear();
    WindowRegistry& registry = WindowRegistry::instance();
    // Both lists are read with the same index, so they must have the same order and length;
    // nothing that opens or closes a window may come between the two calls.
    const QList<QWidget*> windows = registry.windows();
    const QStringList names = registry.names();
    QWidget* active = nullptr;
    if (QMdiSubWindow* sub = mdiArea->activeSubWindow())
        active = sub->widget();
    // Counts the entries shown, not the registry's positions, so leaving out the console makes no
    // gap in the numbers.
    int number = 0;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QWidget* w = windows.at(i);
        if (w == this)
            continue;
        const QString title = w->windowTitle().trimmed().isEmpty() ? names.at(i) : w->windowTitle().trimmed();
        ++number;
        QString text = title;
        // A single "&" would mark an access key, so those in the title are doubled before the
        // number adds its own: the third entry, titled "R&D", becomes "&3 R&&D". From the tenth on
        // there is no number, as an access key is one character.
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        if (number < 10)
            text = QStringLiteral("&%1 %2").arg(number).arg(text);
        QAction* action = Real_Time->addAction(text);
        action->setCheckable(true);
        action->setChecked(w == active);
        // The handler keeps the name and not the widget pointer, so no dangling pointer is left in
        // the menu if the window is destroyed before the entry is chosen.
        const QString name = names.at(i);
        connect(action, &QAction::triggered, this, [name] { WindowRegistry::instance().open(name); });
    }
}

} // namespace kv
