/*
 * Drives a real list view with simulated mouse and key events and checks what the attached sorter
 * does to it. A test fills ListRows, lets AttachControl hook the sorter to the view, clicks a
 * header and reads the order back from the model, so sorting has to move the rows in ListRows
 * itself. The sorter carries one sort order from click to click: it starts ascending, and a click
 * that sorts flips it first, which is why the first sort comes out descending. Column fitting,
 * Ctrl+A and the row click signal are checked on the same kind of list.
 */
#include "admin/ListRows.h"
#include "admin/ReportView.h"
#include "admin/clsListviewExtended.h"
#include "tests/support/ui/UiSupport.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace kv;

namespace {

// A shown list of one or two columns over ListRows, with the sorting attached.
struct List {
    // An entry missing from column1 becomes an empty string, so tests of a single column can leave
    // that list out.
    explicit List(const QStringList& column0, const QStringList& column1 = {}) {
        // columnFitting() relies on the second header being wider than the cell below it.
        rows.setColumns({QStringLiteral("First"), QStringLiteral("A much longer second header")});
        for (int i = 0; i < column0.size(); ++i)
            rows.addRow({column0.at(i), column1.value(i)});
        // Made without a parent, so the unique_ptr is the view's only owner.
        view.reset(makeReportView(nullptr, QStringLiteral("lstTest"), &rows));
        sorter.AttachControl(view.get());
        // Clicks are aimed by section and row geometry, so the view needs a size and has to be
        // shown before a test uses it.
        view->resize(500, 300);
        view->show();
    }
    // The click goes to the header's viewport, because that widget receives the mouse and
    // sectionViewportPosition() counts in its coordinates. Five pixels in from the left edge keeps
    // it off the border with the section before.
    void clickHeader(int column) {
        QHeaderView* header = view->header();
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // Reads the model from top to bottom, not what the view paints.
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.cell(r, c);
        return out;
    }
    // Members are destroyed in reverse order: the sorter first, then the view, then the rows. The
    // model thus outlives the view that shows it; keep this order.
    ListRows rows;
    std::unique_ptr<QTreeView> view;
    clsListviewExtended sorter;
};

// Works on its own copy, so the caller's expected list stays as it was.
QStringList reversed(QStringList list) {
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

class tst_clsListviewExtended final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    // the first click sorts descending, the next ascending; the key decides, not the text
    void headerClickSortsByType_data();
    void headerClickSortsByType();
    void rowsMoveWholeAndKeepTheirSelection();
    void emptyListChangesNothing();
    void reattachingTheSameListKeepsTheOrder();
    void ctrlASelectsAllOnlyInAMultiSelectList_data();
    void ctrlASelectsAllOnlyInAMultiSelectList();
    void columnFitting();
    void releaseOverARowNamesRowAndColumn();
};

// Runs once before the tests. Fixing US English keeps a cell such as 12/26/2026 readable as month,
// day, year on a machine with another locale.
void tst_clsListviewExtended::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Cells are listed in the order they are added. The descending result is taken as the exact
// reverse of the ascending one, so a new row should not hold two cells with equal keys.
void tst_clsListviewExtended::headerClickSortsByType_data() {
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("ascending");
    // Compared as text, 10 would come before 9 and -12 next to -3 only by luck of the digits; by
    // value the order is -12, -3, 9, 10, and the cell that is no number goes ahead of them.
    QTest::newRow("numbers, text first") << QVariant() << QStringList{"10", "9", "-3", "-12", "abc"}
                                         << QStringList{"abc", "-12", "-3", "9", "10"};
    QTest::newRow("fractions") << QVariant() << QStringList{"2.5", "-0.25", "2.25", "-1.5"}
                               << QStringList{"-1.5", "-0.25", "2.25", "2.5"};
    QTest::newRow("text ignores case") << QVariant() << QStringList{"beta", "Alpha", "gamma", "ALPHA2"}
                                       << QStringList{"Alpha", "ALPHA2", "beta", "gamma"};
    // As text 1/2/2027 would lead and 10:41:15 would precede 9:05:00; as moments in time both turn
    // round.
    QTest::newRow("locale dates, no date first")
        << QVariant()
        << QStringList{"12/26/2026 10:41:15", "1/2/2027 08:00:00", "never", "12/26/2026 9:05:00"}
        << QStringList{"never", "12/26/2026 9:05:00", "12/26/2026 10:41:15", "1/2/2027 08:00:00"};
    // A date without a time comes before 10:00 of the same day.
    QTest::newRow("ISO dates") << QVariant() << QStringList{"2026-12-26T10:00:00", "2025-01-01", "2026-12-26"}
                               << QStringList{"2025-01-01", "2026-12-26", "2026-12-26T10:00:00"};
    // The amount decides despite the sign behind it: 5 € comes before 12.50 €, which text order
    // would swap.
    QTest::newRow("euro amounts") << QVariant() << QStringList{"12.50 €", "5 €", "-1 €"}
                                  << QStringList{"-1 €", "5 €", "12.50 €"};
    // the tag drops the last character, whatever it is
    QTest::newRow("tag cur") << QVariant("cur") << QStringList{"125$", "5$", "19$"}
                             << QStringList{"5$", "19$", "125$"};
    QTest::newRow("tag Num") << QVariant("Num") << QStringList{"x", "20", "3"} << QStringList{"x", "3", "20"};
    QTest::newRow("tag date") << QVariant("date") << QStringList{"2027-01-01", "oops", "2026-01-01"}
                              << QStringList{"oops", "2026-01-01", "2027-01-01"};
    // Under this tag the digits are compared as characters, so 100 precedes 20 and 20 precedes 3.
    QTest::newRow("other text tag is text")
        << QVariant("words") << QStringList{"20", "3", "100"} << QStringList{"100", "20", "3"};
    // A tag that is not text does not choose the comparison; the cells do, and they are numbers
    // here.
    QTest::newRow("numeric tag asks the cells")
        << QVariant(7) << QStringList{"20", "3", "100"} << QStringList{"3", "20", "100"};
    // plain numbers are never dates, whatever a time parser makes of them
    QTest::newRow("first cell a number")
        << QVariant() << QStringList{"", "10", "9", "23"} << QStringList{"", "9", "10", "23"};
}

// Each data row gets a fresh List, so its first click always starts from the sorter's initial
// order. The tag is set before that click, since the click is what sorts.
void tst_clsListviewExtended::headerClickSortsByType() {
    QFETCH(QVariant, tag);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, ascending);
    List list(cells);
    list.rows.setColumnTag(0, tag);
    list.clickHeader(0);
    QCOMPARE(list.sorter.sortOrder(), Qt::DescendingOrder);
    QCOMPARE(list.column(0), reversed(ascending));
    list.clickHeader(0);
    QCOMPARE(list.sorter.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(list.column(0), ascending);
}

void tst_clsListviewExtended::rowsMoveWholeAndKeepTheirSelection() {
    List list({"b", "c", "a"}, {"2", "3", "1"});
    selectRow(list.view.get(), 1); // "c"
    list.clickHeader(1);           // descending by the numbers
    QCOMPARE(list.column(0), (QStringList{"c", "b", "a"}));
    // The row "c" went from index 1 to index 0, and the selection went with it instead of staying
    // on index 1.
    QCOMPARE(list.rows.cell(selectedRow(list.view.get()), 0), QStringLiteral("c"));
    QVERIFY(list.view->header()->isSortIndicatorShown());
    QCOMPARE(list.view->header()->sortIndicatorSection(), 1);
    QCOMPARE(list.view->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    list.clickHeader(0); // another column flips the order too
    QCOMPARE(list.sorter.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(list.view->header()->sortIndicatorSection(), 0);
    // Sorting by column 0 gives a, b, c; reading the other column shows that the numbers travelled
    // with their letters.
    QCOMPARE(list.column(1), (QStringList{"1", "2", "3"}));
}

// A click with nothing to sort must leave order, column and indicator alone.
void tst_clsListviewExtended::emptyListChangesNothing() {
    List list({});
    list.clickHeader(0);
    QCOMPARE(list.sorter.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(list.sorter.sortColumn(), -1);
    QVERIFY(!list.view->header()->isSortIndicatorShown());
    list.rows.addRow({"x"});
    list.rows.addRow({"y"});
    // The earlier click did not use up the flip, so this one is still the first and sorts
    // descending: y, x.
    list.clickHeader(0);
    QCOMPARE(list.column(0), (QStringList{"y", "x"}));
}

void tst_clsListviewExtended::reattachingTheSameListKeepsTheOrder() {
    List list({"1", "2"});
    list.clickHeader(0);
    // Attaching again must neither reset the order nor make a click count twice: in both cases the
    // next click would end descending, as 2, 1.
    list.sorter.AttachControl(list.view.get());
    list.clickHeader(0);
    QCOMPARE(list.column(0), (QStringList{"1", "2"}));
}

// The enums travel as int and are cast back in the test.
void tst_clsListviewExtended::ctrlASelectsAllOnlyInAMultiSelectList_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("selected");
    QTest::newRow("extended, Ctrl") << int(QAbstractItemView::ExtendedSelection) << int(Qt::ControlModifier)
                                    << 3;
    QTest::newRow("extended, Ctrl+Shift")
        << int(QAbstractItemView::ExtendedSelection) << int(Qt::ControlModifier | Qt::ShiftModifier) << 3;
    QTest::newRow("multi, Ctrl") << int(QAbstractItemView::MultiSelection) << int(Qt::ControlModifier) << 3;
    QTest::newRow("single, Ctrl") << int(QAbstractItemView::SingleSelection) << int(Qt::ControlModifier) << 1;
}

void tst_clsListviewExtended::ctrlASelectsAllOnlyInAMultiSelectList() {
    QFETCH(int, mode);
    QFETCH(int, modifiers);
    QFETCH(int, selected);
    List list({"a", "b", "c"});
    list.view->setSelectionMode(QAbstractItemView::SelectionMode(mode));
    // One row is selected beforehand, so the single-selection case expects 1: Ctrl+A leaves that
    // row as it was.
    selectRow(list.view.get(), 0);
    list.view->setFocus();
    QTest::keyClick(list.view.get(), Qt::Key_A, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(list.view->selectionModel()->selectedRows().size(), selected);
}

void tst_clsListviewExtended::columnFitting() {
    List list({"a much wider cell than the header"}, {"x"});
    QHeaderView* header = list.view->header();
    // Mode 0 fits to the cells alone: column 1 holds just "x" and ends up narrower than its header
    // text.
    list.sorter.AjusterLargeurDesColonnes(0);
    const int cellsOnly = header->sectionSize(1);
    QVERIFY(cellsOnly < header->sectionSizeHint(1));
    // The cast is needed because sizeHintForColumn() is protected in QTreeView but public in its
    // base class; the call still reaches the tree's override.
    QVERIFY(header->sectionSize(0) >= static_cast<QAbstractItemView*>(list.view.get())->sizeHintForColumn(0));

    // Mode 1 takes the header into account, and here the header is the wider part.
    list.sorter.AjusterLargeurDesColonnes(1);
    QCOMPARE(header->sectionSize(1), header->sectionSizeHint(1));

    // Kept above the minimum section size, below which the header would not let the width go.
    const int manual = header->minimumSectionSize() + 3;
    header->resizeSection(1, manual);
    list.sorter.AjusterLargeurDesColonnes(2); // no such mode
    QCOMPARE(header->sectionSize(1), manual);
}

void tst_clsListviewExtended::releaseOverARowNamesRowAndColumn() {
    List list({"a", "b"}, {"1", "2"});
    QSignalSpy spy(&list.sorter, &clsListviewExtended::ListViewClicked);
    const QRect cell = list.view->visualRect(list.rows.index(1, 1));
    QTest::mouseClick(list.view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(spy.size(), 1);
    // Row and column are counted from 1 in the signal: model index (1, 1) arrives as 2, 2.
    QCOMPARE(spy.at(0), (QVariantList{2, 2, false}));

    QTest::mouseClick(list.view->viewport(), Qt::RightButton, {}, QPoint(cell.center().x(), 250));
    QCOMPARE(spy.size(), 1); // below the last row
}

// Widgets need the application object that this main creates.
QTEST_MAIN(tst_clsListviewExtended)
#include "tst_clsListviewExtended.moc"
