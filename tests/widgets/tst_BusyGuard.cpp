#include "tests/support/ui/UiSupport.h"
#include "widgets/BusyGuard.h"
#include "widgets/WindowRegistry.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace kv;

namespace {

// Runs `during` from a timer inside a local loop, as a tool run's wait serves it.
void waitServing(const std::function<void()>& during) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        during();
        loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

class tst_BusyGuard final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void pointerAndControlsForTheWork();
    void aCloseOrDeleteMeanwhileComesAtTheEnd_data();
    void aCloseOrDeleteMeanwhileComesAtTheEnd();
};

void tst_BusyGuard::cleanup() {
    test::closeAllWindows();
    WindowRegistry::instance().setMdiArea(nullptr);
}

// The wait pointer and the given controls for the outermost work; a control disabled before stays
// so; one guard for the window, whichever of its widgets asks.
void tst_BusyGuard::pointerAndControlsForTheWork() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* run = new QPushButton(QStringLiteral("Run"), &window);
    auto* off = new QPushButton(QStringLiteral("Off"), &window);
    auto* other = new QPushButton(QStringLiteral("Other"), &window);
    for (QWidget* w : {run, off, other})
        layout->addWidget(w);
    off->setEnabled(false);
    BusyGuard* guard = BusyGuard::of(&window);
    QCOMPARE(BusyGuard::of(other), guard);
    QVERIFY(!guard->isBusy());
    {
        BusyGuard::Scope outer(guard, {run, off});
        QVERIFY(guard->isBusy());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(!run->isEnabled() && !off->isEnabled() && other->isEnabled());
        {
            BusyGuard::Scope tick(guard, {}, BusyGuard::Pointer::Unchanged);
            QVERIFY(guard->isBusy());
        }
        QVERIFY(guard->isBusy());
        QVERIFY(!run->isEnabled());
    }
    QVERIFY(!guard->isBusy());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(run->isEnabled());
    QVERIFY(!off->isEnabled());
    {
        BusyGuard::Scope tick(guard, {}, BusyGuard::Pointer::Unchanged);
        QVERIFY(!QApplication::overrideCursor());
    }
}

void tst_BusyGuard::aCloseOrDeleteMeanwhileComesAtTheEnd_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("mdi");
    QTest::newRow("close") << "close" << false;
    QTest::newRow("close of the frame") << "close" << true;
    QTest::newRow("deferred delete of the window") << "delete" << false;
    QTest::newRow("deferred delete of what holds it") << "delete" << true;
}

// What a timer does to the window during a wait: the work below finds its window whole, and the
// close or the delete happens once the work has ended.
void tst_BusyGuard::aCloseOrDeleteMeanwhileComesAtTheEnd() {
    QFETCH(QString, what);
    QFETCH(bool, mdi);
    QPointer<QMdiArea> area = mdi ? new QMdiArea : nullptr;
    if (area) {
        area->show();
        WindowRegistry::instance().setMdiArea(area);
    }
    QPointer<QWidget> window = WindowRegistry::instance().open(QStringLiteral("Work"), [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("Work"));
        return w;
    });
    QVERIFY(window);
    QPointer<QWidget> frame = window->parentWidget();
    QCOMPARE(frame != nullptr, mdi);
    bool wholeAfterTheWait = false;
    QSignalSpy held(BusyGuard::of(window), &BusyGuard::closeHeld);
    {
        BusyGuard::Scope work(BusyGuard::of(window));
        waitServing([&] {
            if (what == "close") {
                WindowRegistry::closeWindow(window);
                WindowRegistry::closeWindow(window); // told once: work that can stop does so
            } else if (area) {
                area->deleteLater();
            } else {
                window->deleteLater();
            }
            QCoreApplication::processEvents(); // the deferred delete is due inside this loop
        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wholeAfterTheWait = window && window->isVisible();
    }
    QVERIFY(wholeAfterTheWait);
    QCOMPARE(held.count(), what == "close" ? 1 : 0);
    test::flushDeletes();
    QVERIFY(!window);
    QVERIFY(!frame);
    delete area;
}

QTEST_MAIN(tst_BusyGuard)
#include "tst_BusyGuard.moc"
