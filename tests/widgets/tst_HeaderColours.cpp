/*
 * Checks that the colours installed on a tree view's header are reported and painted, and that
 * removing them gives the header its former style sheet back. The view tests build a small
 * two-column list, switch the colours on or off with SubclassHeaderColours, and compare the stored
 * colours, the style sheet or a pixel grabbed from the header.
 */
#include "widgets/HeaderColours.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace kv;

namespace {

struct ListView {
    explicit ListView(const QString& sheet) {
        model.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
        view.setModel(&model);
        // The sheet is in place before a test installs any colours, so it is the one a removal has
        // to bring back.
        view.header()->setStyleSheet(sheet);
        // Section 0 is made 200 wide so that the pixel sampled at x = 150 falls inside it.
        view.header()->resizeSection(0, 200);
        view.resize(400, 200);
    }
    QColor headerPixel() {
        view.show();
        const QImage image = view.header()->grab().toImage();
        return image.pixelColor(150, image.height() / 2); // clear of the caption "A"
    }
    // Declared before the view, so the view is destroyed first and does not outlive its model.
    QStandardItemModel model;
    QTreeView view;
};

// The style may shade the section a little.
bool near(const QColor& a, const QColor& b) {
    // The limit is strict and applies to each channel: 255 against 240 passes, 255 against 239
    // does not.
    return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 && qAbs(a.blue() - b.blue()) < 16;
}

// A macro and not a function, so that a failure is reported at the line of the test and leaves the
// test itself. `actual` stands in it twice, so an expression such as headerPixel() may be run
// again for the message.
#define QCOMPARE_NEAR(actual, expected)                                                                      \
    QVERIFY2(near(actual, expected),                                                                         \
             qPrintable(QStringLiteral("%1 is not near %2").arg((actual).name(), QColor(expected).name())))

} // namespace

class tst_HeaderColours final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void installDrawsRedOnYellowThenTheCallersColours();
    void windowsColourValuesAreBlueGreenRed();
    void twoViewsRemovedInEitherOrder_data();
    void twoViewsRemovedInEitherOrder();
    void removeWithoutInstallChangesNothing();
    void reinstallStartsRedOnYellowAgainAndOneRemoveRestores();
};

void tst_HeaderColours::installDrawsRedOnYellowThenTheCallersColours() {
    ListView list({});
    SubclassHeaderColours(&list.view, true);
    QCOMPARE(headerTextColour(&list.view), QColor(Qt::red));
    QCOMPARE(headerBackColour(&list.view), QColor(Qt::yellow));
    QCOMPARE_NEAR(list.headerPixel(), QColor(Qt::yellow));

    // 0 and 0xFFFFFF read the same in either byte order, so this test does not depend on how the
    // channels are ordered.
    setHeaderTextColour(&list.view, fromWindowsColour(0));
    setHeaderBackColour(&list.view, fromWindowsColour(0xFFFFFF));
    QCOMPARE(headerTextColour(&list.view), QColor(Qt::black));
    QCOMPARE_NEAR(list.headerPixel(), QColor(Qt::white));
}

void tst_HeaderColours::windowsColourValuesAreBlueGreenRed() {
    // Each value fills one byte. Swapped red and blue would fail the first and third checks, while
    // the green one would still pass.
    QCOMPARE(fromWindowsColour(0xFF0000), QColor(0, 0, 255));
    QCOMPARE(fromWindowsColour(0x00FF00), QColor(0, 255, 0));
    QCOMPARE(fromWindowsColour(0x0000FF), QColor(255, 0, 0));
}

void tst_HeaderColours::twoViewsRemovedInEitherOrder_data() {
    QTest::addColumn<bool>("firstRemovedFirst");
    QTest::newRow("first, then second") << true;
    QTest::newRow("second, then first") << false;
}

void tst_HeaderColours::twoViewsRemovedInEitherOrder() {
    QFETCH(bool, firstRemovedFirst);
    const QString sheetA = QStringLiteral("QHeaderView::section { background-color: #102030; }");
    const QString sheetB;
    ListView a(sheetA), b(sheetB);
    // Sampled before any install. The comparisons at the end are exact, without the tolerance,
    // because the same header is painted under the same sheet both times.
    const QColor plainA = a.headerPixel();
    const QColor plainB = b.headerPixel();
    for (ListView* v : {&a, &b}) {
        SubclassHeaderColours(&v->view, true);
        setHeaderBackColour(&v->view, fromWindowsColour(0xFFFFFF));
    }
    // The install order is a, then b in both rows; only the removal order changes, so the second
    // row undoes the installs in reverse.
    ListView* first = firstRemovedFirst ? &a : &b;
    ListView* second = firstRemovedFirst ? &b : &a;
    SubclassHeaderColours(&first->view, false);
    // the other view keeps its colours
    QCOMPARE(headerBackColour(&second->view), QColor(Qt::white));
    QCOMPARE_NEAR(second->headerPixel(), QColor(Qt::white));
    SubclassHeaderColours(&second->view, false);

    QCOMPARE(a.view.header()->styleSheet(), sheetA);
    QCOMPARE(b.view.header()->styleSheet(), sheetB);
    QCOMPARE(a.headerPixel(), plainA);
    QCOMPARE(b.headerPixel(), plainB);
    QVERIFY(!headerBackColour(&a.view).isValid());
}

void tst_HeaderColours::removeWithoutInstallChangesNothing() {
    const QString sheet = QStringLiteral("QHeaderView { font-weight: bold; }");
    ListView list(sheet);
    SubclassHeaderColours(&list.view, false);
    QCOMPARE(list.view.header()->styleSheet(), sheet);
    setHeaderBackColour(&list.view, Qt::green); // not installed: ignored
    QVERIFY(!headerBackColour(&list.view).isValid());
}

void tst_HeaderColours::reinstallStartsRedOnYellowAgainAndOneRemoveRestores() {
    ListView list({});
    SubclassHeaderColours(&list.view, true);
    setHeaderBackColour(&list.view, Qt::white);
    SubclassHeaderColours(&list.view, true);
    // The white set before the second install must not carry over.
    QCOMPARE(headerBackColour(&list.view), QColor(Qt::yellow));
    // Installs do not stack: one removal is enough after two. The second install must not take the
    // already coloured sheet for the one to restore, or this would bring back colours.
    SubclassHeaderColours(&list.view, false);
    QCOMPARE(list.view.header()->styleSheet(), QString());
}

QTEST_MAIN(tst_HeaderColours)
#include "tst_HeaderColours.moc"
