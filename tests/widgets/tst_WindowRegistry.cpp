/*
 * Checks how WindowRegistry opens, finds, orders and closes windows by name, both as top-level
 * windows and inside a QMdiArea. The registry is one shared instance, so cleanup() has to empty it
 * after each test. The factories count their runs in made and hand each window to log, which notes
 * the order of closing. Closing a window only posts its deletion, and test::flushDeletes() carries
 * it out, so the tests can look at the state in between.
 */
#include "tests/support/ui/CloseLog.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>
#include <stdexcept>

using namespace kv;

class tst_WindowRegistry final : public QObject {
    Q_OBJECT

    WindowRegistry& reg = WindowRegistry::instance();
    test::CloseLog log;
    int made = 0;

    void registerWindow(const QString& name) {
        // The factory keeps a copy of the name but only the address of this object, so it must not
        // run after the test object is gone.
        reg.registerFactory(name, [this, name] {
            ++made;
            auto* w = new QWidget;
            w->setObjectName(name);
            w->setWindowTitle(name);
            log.watch(w);
            return w;
        });
    }

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void oneInstancePerName();
    void aClosedWindowIsGoneAtOnce();
    void closeAllNewestFirstCountingFromTheLastOpening();
    void closeAllSparesTheExceptionAndSurvivesAWindowClosingAnother();
    void aWindowKeptTopLevelStaysOutOfTheArea();
    void mdiWindowsLiveInFramesThatGoWithThem();

    // The frame dies first and takes its window down inside its own destructor (the sanitizer run
    // catches a handler that still treats the dying frame as a frame).
    void aFrameDestroyedWithItsWindowInside();
    void aFailingFactoryLeavesNoTrace();
    void windowsMadeElsewhereAreShownByName();
};

void tst_WindowRegistry::initTestCase() {
    for (const char* n : {"One", "Two", "Three"})
        registerWindow(QLatin1String(n));
}

void tst_WindowRegistry::cleanup() {
    // Closing comes first because it still writes to the log; the log and the counter are emptied
    // last so that the next test starts from nothing.
    reg.closeAllExcept(nullptr);
    test::flushDeletes();
    reg.setMdiArea(nullptr);
    log.closed.clear();
    made = 0;
}

void tst_WindowRegistry::oneInstancePerName() {
    QWidget* first = reg.open("One");
    QVERIFY(first);
    QCOMPARE(reg.open("One"), first);
    QCOMPARE(made, 1);
    QCOMPARE(reg.find("One"), first);
    QVERIFY(first->isVisible());
    // A name without a factory gives null and leaves no entry behind.
    QVERIFY(!reg.open("NoSuchWindow"));
    QVERIFY(!reg.find("NoSuchWindow"));
}

void tst_WindowRegistry::aClosedWindowIsGoneAtOnce() {
    // A QPointer turns null on deletion, which lets the test tell a closed window from a deleted
    // one.
    QPointer<QWidget> first = reg.open("One");
    first->close();
    // its deletion is only posted, yet it is not found nor opened again
    QVERIFY(first);
    QVERIFY(!reg.find("One"));
    QVERIFY(!reg.names().contains("One"));
    QWidget* second = reg.open("One");
    // The first window still exists at this point, so the new one cannot have been given the same
    // address.
    QVERIFY(second != first.data());
    QCOMPARE(made, 2);
    test::flushDeletes();
    QVERIFY(!first);
    // The late deletion of the first window must not remove the entry that the second now holds
    // under the same name.
    QCOMPARE(reg.names(), QStringList{"One"});
}

void tst_WindowRegistry::closeAllNewestFirstCountingFromTheLastOpening() {
    reg.open("One");
    reg.open("Two");
    reg.open("Three");
    // Closing and reopening One moves it from the front of the order to the end: One, Two, Three
    // becomes Two, Three, One.
    reg.find("One")->close();
    reg.open("One");
    QCOMPARE(reg.names(), (QStringList{"Two", "Three", "One"}));
    // Drops the entry left by closing One above, so that only closeAllExcept is measured.
    log.closed.clear();
    reg.closeAllExcept(nullptr);
    QCOMPARE(log.closed, (QStringList{"One", "Three", "Two"}));
    QVERIFY(reg.windows().isEmpty());
}

void tst_WindowRegistry::closeAllSparesTheExceptionAndSurvivesAWindowClosingAnother() {
    QWidget* one = reg.open("One");
    QWidget* two = reg.open("Two");
    QPointer<QWidget> three = reg.open("Three");
    // Three takes Two along as it goes
    struct Closer final : QObject {
        QWidget* other;
        explicit Closer(QWidget* o)
            : other(o) {}
        bool eventFilter(QObject*, QEvent* e) override {
            // Hide arrives while Three is still being closed, so Two closes in the middle of
            // closeAllExcept's own run. When that run gets to Two, it must neither close it again
            // nor touch a stale entry.
            if (e->type() == QEvent::Hide)
                other->close();
            return false;
        }
    } closer(two);
    three->installEventFilter(&closer);
    reg.closeAllExcept(one);
    QCOMPARE(log.closed, (QStringList{"Three", "Two"}));
    QCOMPARE(reg.windows(), QList<QWidget*>{one});
    // Three is closed but not yet deleted, so the pointer still holds. The filter is a local and
    // ends with this function.
    three->removeEventFilter(&closer);
}

void tst_WindowRegistry::aWindowKeptTopLevelStaysOutOfTheArea() {
    QMdiArea area;
    area.show();
    reg.setMdiArea(&area);
    QWidget* own = reg.open("Own", [] {
        auto* w = new QWidget;
        // The mark is set inside the factory, so it is there before the registry decides where to
        // put the window.
        WindowRegistry::keepTopLevel(w);
        return w;
    });
    QVERIFY(WindowRegistry::keptTopLevel(own));
    QVERIFY(!own->parentWidget());
    QVERIFY(own->isWindow() && own->isVisible());
    QVERIFY(area.subWindowList().isEmpty());
    QCOMPARE(reg.open("Own"), own);
    // An unmarked window opened in the same area does get a frame, which shows that the mark made
    // the difference.
    QVERIFY(qobject_cast<QMdiSubWindow*>(reg.open("One")->parentWidget()));
    QCOMPARE(area.subWindowList().size(), 1);
}

void tst_WindowRegistry::mdiWindowsLiveInFramesThatGoWithThem() {
    QMdiArea area;
    area.show();
    reg.setMdiArea(&area);
    QWidget* one = reg.open("One");
    auto* frame = qobject_cast<QMdiSubWindow*>(one->parentWidget());
    QVERIFY(frame);
    QCOMPARE(area.subWindowList().size(), 1);
    QPointer<QMdiSubWindow> guard(frame);
    one->close(); // the window closes itself, as its Close button does
    // Two rounds leave room for a frame whose deletion is posted only while its window is being
    // deleted.
    test::flushDeletes();
    test::flushDeletes();
    QVERIFY(!guard);
    QVERIFY(area.subWindowList().isEmpty());

    QWidget* two = reg.open("Two");
    auto* twoFrame = qobject_cast<QMdiSubWindow*>(two->parentWidget());
    twoFrame->showMinimized();
    // Opening a minimized window again returns the same window and restores its frame.
    QCOMPARE(reg.open("Two"), two);
    QVERIFY(!twoFrame->isMinimized());
}

void tst_WindowRegistry::aFrameDestroyedWithItsWindowInside() {
    QMdiArea area;
    area.show();
    reg.setMdiArea(&area);
    QPointer<QWidget> one = reg.open("One");
    QPointer<QWidget> two = reg.open("Two");
    // Deleted directly instead of closed, so the registry has to learn of it from the destruction
    // of the window itself.
    delete one->parentWidget();
    QVERIFY(!one);
    QCOMPARE(reg.windows(), QList<QWidget*>{two.data()});
    QCOMPARE(reg.names(), QStringList{"Two"});
    QCOMPARE(area.subWindowList().size(), 1);
}

void tst_WindowRegistry::aFailingFactoryLeavesNoTrace() {
    reg.registerFactory("Broken", []() -> QWidget* { throw std::runtime_error("no query"); });
    // The exception must pass through open() unchanged to the caller.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, reg.open("Broken"));
    QVERIFY(!reg.find("Broken"));
    QVERIFY(reg.windows().isEmpty());
}

void tst_WindowRegistry::windowsMadeElsewhereAreShownByName() {
    auto* w = new QWidget;
    reg.add(w, "Outside");
    // add() only enters the window under its name; showing it is left to open().
    QVERIFY(!w->isVisible());
    QCOMPARE(reg.open("Outside"), w);
    QVERIFY(w->isVisible());
}

QTEST_MAIN(tst_WindowRegistry)
#include "tst_WindowRegistry.moc"
