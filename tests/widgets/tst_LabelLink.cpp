/*
 * Drives a LabelLink through mouse, keyboard, palette and accessibility, and checks what a user
 * would notice of it. Each test builds its own Form, so visited state, focus and palette do not
 * carry over from one test to the next. Clicks are counted with a QSignalSpy, and colours are read
 * from the widget's palette rather than from pixels. Events are sent straight to the link, so the
 * place of the real pointer does not matter; the keyboard test also needs the window to be active.
 */
#include "widgets/LabelLink.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace kv;

namespace {

QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// A frame with a field before the link, so Tab has somewhere to come from.
struct Form {
    // Held by value and parent of everything below, so the three pointers are plain observers that
    // die with the Form.
    QWidget window;
    QLineEdit* field = nullptr;
    QGroupBox* frame = nullptr;
    LabelLink* link = nullptr;
    Form() {
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        layout->addWidget(field);
        frame = new QGroupBox(QStringLiteral("Resources"), &window);
        auto* inner = new QVBoxLayout(frame);
        // Made without a parent: the frame's layout adopts it one line later. The link therefore
        // has to pick up the frame title after its construction.
        link = new LabelLink(QStringLiteral("Windows Services"));
        inner->addWidget(link);
        layout->addWidget(frame);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

class tst_LabelLink final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blueThenRedOnceClicked();
    void underlinedOnlyUnderThePointer();
    void reachedWithTabAndClickedFromTheKeyboard_data();
    void reachedWithTabAndClickedFromTheKeyboard();
    void announcedByCaptionAndFrameTitle();

    // Under a dark palette the link keeps the light background its colours were chosen for.
    void readableUnderADarkPalette();
};

void tst_LabelLink::blueThenRedOnceClicked() {
    Form f;
    QSignalSpy clicks(f.link, &LabelLink::clicked);
    QCOMPARE(textColour(f.link), QColor(0, 0, 255));
    QVERIFY(!f.link->visited());
    QTest::mouseClick(f.link, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
    QVERIFY(f.link->visited());
    QCOMPARE(textColour(f.link), QColor(255, 0, 0));
    // a right click is no click
    QTest::mouseClick(f.link, Qt::RightButton);
    // The spy keeps counting from its creation, so a total still at 1 proves that the right click
    // added nothing.
    QCOMPARE(clicks.size(), 1);
}

void tst_LabelLink::underlinedOnlyUnderThePointer() {
    Form f;
    QVERIFY(!f.link->font().underline());
    // sendEvent delivers at once and takes no ownership, so the events may live on the stack and
    // be sent again.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(f.link, &enter);
    QVERIFY(f.link->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(f.link, &leave);
    QVERIFY(!f.link->font().underline());
    // a button released over the link takes the underline away too
    QCoreApplication::sendEvent(f.link, &enter);
    // A release with no press before it, and of the right button, to show that the underline goes
    // without a click.
    QTest::mouseRelease(f.link, Qt::RightButton);
    QVERIFY(!f.link->font().underline());
}

void tst_LabelLink::reachedWithTabAndClickedFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void tst_LabelLink::reachedWithTabAndClickedFromTheKeyboard() {
    QFETCH(int, key);
    Form f;
    f.window.activateWindow();
    // hasFocus() is true only in the active window, so the Tab check below would fail without this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&f.window)); // a real display takes its time
    f.field->setFocus();
    QTest::keyClick(f.field, Qt::Key_Tab);
    QVERIFY(f.link->hasFocus());
    // Created after the Tab step, so that it counts nothing but the key presses sent to the link.
    QSignalSpy clicks(f.link, &LabelLink::clicked);
    QTest::keyClick(f.link, Qt::Key(key));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(textColour(f.link), QColor(255, 0, 0));
    // Any other key must leave the count as it was.
    QTest::keyClick(f.link, Qt::Key_A);
    QCOMPARE(clicks.size(), 1);
}

void tst_LabelLink::announcedByCaptionAndFrameTitle() {
    Form f;
    // The name is the caption, a colon and the frame title; the description is the title alone.
    QCOMPARE(f.link->accessibleName(), QStringLiteral("Windows Services: Resources"));
    QCOMPARE(f.link->accessibleDescription(), QStringLiteral("Resources"));
    // made inside its frame, it knows the title at once
    LabelLink direct(QStringLiteral("Shares"), f.frame);
    QCOMPARE(direct.accessibleDescription(), QStringLiteral("Resources"));
    QCOMPARE(direct.accessibleName(), QStringLiteral("Shares: Resources"));
    // a link to the accessibility tree, pressed as a button is
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.link);
    QCOMPARE(face->role(), QAccessible::Link);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Windows Services: Resources"));
    QVERIFY(face->state().focusable);
    QSignalSpy clicks(f.link, &LabelLink::clicked);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.size(), 1);
}

void tst_LabelLink::readableUnderADarkPalette() {
    Form f;
    QPalette dark = f.window.palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    // Set before the next link is made, so that link meets the dark palette from its first moment.
    f.frame->setPalette(dark);
    LabelLink link(QStringLiteral("Shares"), f.frame);
    // Both states are tried because each has its own text colour, while the background must stay
    // the same.
    for (bool visited : {false, true}) {
        link.setVisited(visited);
        QVERIFY(link.autoFillBackground());
        QCOMPARE(link.palette().color(QPalette::Window), LabelLink::lightBackground());
        QCOMPARE(textColour(&link), visited ? LabelLink::visitedColour() : LabelLink::normalColour());
    }
    // on the light palette nothing is filled
    QVERIFY(!f.link->autoFillBackground());
}

QTEST_MAIN(tst_LabelLink)
#include "tst_LabelLink.moc"
