/*
 * Checks a cursor over the Alert table that keeps a snapshot of which rows matched and shows one
 * of them at a time. A test seeds rows through one connection, calls select(), moves about and
 * deletes, while a second connection on the same database plays another program changing the
 * table. Positions count from 1 and are -1 when nothing matched. A delete must hit the row exactly
 * as it was shown, so many tests change the table between showing and deleting and then compare
 * the outcome, the snapshot and the real row count.
 */
#include "catalogue/AlertCursor.h"
#include "common/AppFolder.h"
#include "common/Db.h"
#include "tests/catalogue/AlertSeed.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

using namespace kv;

// Tests that touch the database build their own Fixture, so each starts with no alerts.
class tst_AlertCursor final : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared first, so the folder is set up before the constructor asks for a path and is
        // destroyed after both connections.
        test::TempAppFolder home;
        DbConnection conn{QStringLiteral("cursor")};
        // Opened on the same file under its own connection name, for changes made behind the
        // cursor's back.
        DbConnection other{QStringLiteral("other")};
        Fixture() {
            conn.open(AppFolder::path(Known::ScheduleDb), nullptr);
            other.open(AppFolder::path(Known::ScheduleDb), nullptr);
        }
        QSqlDatabase db() const { return conn.database(); }
        qint64 add(const QVariantHash& v) { return test::insertAlert(db(), v); }
        // The rows differ by server, so the server name tells which row is on show. Returns the
        // rowid.
        qint64 addNamed(const QString& server) {
            return add(test::alertOf("SystemService", server, "Service", "svc-" + server, "Stopped"));
        }
    };

private Q_SLOTS:
    void navigationWraps_data();
    void navigationWraps();
    void valuesByNameWithNullAsEmpty();
    void filterBindsItsValue_data();
    void filterBindsItsValue();
    void selectFailuresLeaveAnEmptySnapshot();

    // The snapshot holds no statement: another connection saves meanwhile, and the new row appears
    // only when the snapshot is taken again.
    void snapshotLetsOthersSaveAndFollowsOnlyOnReload();
    void deleteMovesToTheNextRow_data();
    void deleteMovesToTheNextRow();
    void deleteOnEmptyDoesNothing();

    // Two identical rows: one delete removes one of them, and says that its twin remains.
    void deleteOneOfTwoTwins();

    // A row changed or replaced meanwhile is never hit.
    void deleteMissesARowChangedMeanwhile_data();
    void deleteMissesARowChangedMeanwhile();
    void deleteMissesAReusedRowId();

    // The row on show is read when it comes on show, and a delete is made against what was shown.
    void rowsAreReadWhenShown();
    void failedDeleteKeepsTheSnapshot();
};

void tst_AlertCursor::navigationWraps_data() {
    QTest::addColumn<int>("rows");
    // The letter at index i is expected to lead to the position at index i.
    QTest::addColumn<QString>("moves"); // F first, L last, N next, P previous
    QTest::addColumn<QList<int>>("positions");

    // select() starts on row 1, so three steps forward give 2, 3 and then 1 again.
    QTest::newRow("next to the end and round") << 3 << "NNN" << QList<int>{2, 3, 1};
    QTest::newRow("previous from the first is the last") << 3 << "PPP" << QList<int>{3, 2, 1};
    QTest::newRow("first and last") << 3 << "LFLN" << QList<int>{3, 1, 3, 1};
    QTest::newRow("one row stays put") << 1 << "NPFL" << QList<int>{1, 1, 1, 1};
    QTest::newRow("two rows toggle") << 2 << "NNPP" << QList<int>{2, 1, 2, 1};
    QTest::newRow("empty has no position") << 0 << "FLNP" << QList<int>{-1, -1, -1, -1};
}

void tst_AlertCursor::navigationWraps() {
    QFETCH(int, rows);
    QFETCH(QString, moves);
    QFETCH(QList<int>, positions);
    Fixture f;
    QList<qint64> ids;
    // Rows are expected in the order of insertion: the rowid at index i belongs to position i + 1.
    for (int i = 0; i < rows; ++i)
        ids << f.addNamed(QStringLiteral("srv%1").arg(i + 1));

    AlertCursor c;
    QVERIFY(c.select(f.db(), {}, nullptr));
    QCOMPARE(c.count(), rows);
    QCOMPARE(c.position(), rows ? 1 : -1);
    QCOMPARE(c.isEmpty(), rows == 0);
    for (int i = 0; i < moves.size(); ++i) {
        switch (moves.at(i).toLatin1()) {
        case 'F':
            c.first();
            break;
        case 'L':
            c.last();
            break;
        case 'N':
            c.next();
            break;
        case 'P':
            c.previous();
            break;
        }
        QCOMPARE(c.position(), positions.at(i));
        if (rows) {
            // the values follow the position
            QCOMPARE(c.text("server"), QStringLiteral("srv%1").arg(positions.at(i)));
            QCOMPARE(c.rowId(), ids.at(positions.at(i) - 1));
        } else {
            // Without a row a value is Null, and asking for it is no error.
            QVERIFY(c.value("server").isNull());
        }
    }
}

// value() tells Null from an empty string, while text() gives an empty string for both. A column
// that does not exist reads as Null.
void tst_AlertCursor::valuesByNameWithNullAsEmpty() {
    Fixture f;
    f.add({{"server", "s1"}, {"Service", QVariant()}, {"counter", ""}, {"SQL_Push", 1}});
    AlertCursor c;
    QVERIFY(c.select(f.db(), {}, nullptr));
    QCOMPARE(c.text("server"), QStringLiteral("s1"));
    QCOMPARE(c.text("SERVER"), QStringLiteral("s1")); // names as the table compares them
    QVERIFY(c.value("Service").isNull());
    QCOMPARE(c.text("Service"), QString());
    QVERIFY(!c.value("counter").isNull());
    QCOMPARE(c.value("SQL_Push").toInt(), 1);
    QVERIFY(c.value("NoSuchColumn").isNull());
}

void tst_AlertCursor::filterBindsItsValue_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("kind ignores case") << "SystemControl"
                                       << "Systemprinter" << 2;
    QTest::newRow("kind exact") << "SystemControl"
                                << "SystemService" << 1;
    QTest::newRow("no match") << "SystemControl"
                              << "SystemShare" << 0;
    // The two matches are of different kinds, which shows that only the server is compared.
    QTest::newRow("apostrophe in a server") << "server"
                                            << "o'brien" << 2;
    QTest::newRow("server ignores case") << "server"
                                         << "O'BRIEN" << 2;
    // Pasted into the statement, this value would make the condition true for all three rows;
    // bound, it is just a server name that nobody has.
    QTest::newRow("quote is no SQL") << "server"
                                     << "x' OR '1'='1" << 0;
}

void tst_AlertCursor::filterBindsItsValue() {
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(int, expected);
    Fixture f;
    // Two rows are printers and two are on o'brien, with one row in both groups.
    f.add(test::alertOf("SystemPrinter", "o'brien", "Printer", "p1", "Stopped"));
    f.add(test::alertOf("SystemPrinter", "alpha", "Printer", "p2", "Running"));
    f.add(test::alertOf("SystemService", "o'brien", "Service", "s1", "Running"));
    AlertCursor c;
    QString error;
    QVERIFY2(c.select(f.db(), {column, value}, &error), qPrintable(error));
    QCOMPARE(c.count(), expected);
    QCOMPARE(c.position(), expected ? 1 : -1);
    // The filter keeps the value as the caller wrote it, even where the table spells it
    // differently.
    QCOMPARE(c.filter().value, value);
}

void tst_AlertCursor::selectFailuresLeaveAnEmptySnapshot() {
    Fixture f;
    f.addNamed("a");
    AlertCursor c;
    QVERIFY(c.select(f.db(), {}, nullptr));
    QString error;
    // A column name cannot be bound like a value, so an unknown one has to be refused. The row
    // loaded by the earlier select must be gone as well.
    QVERIFY(!c.select(f.db(), {"Server; DROP TABLE Alert", "x"}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(c.isEmpty());
    // The row is still there, so the text in the column name was not run.
    QCOMPARE(test::countRows(f.db()), 1);

    QSqlQuery q(f.other.database());
    QVERIFY(q.exec("DROP TABLE Alert"));
    // Cleared so that the message checked below comes from the second failure.
    error.clear();
    QVERIFY(!c.select(f.db(), {}, &error));
    QVERIFY(error.contains("Alert"));
    QCOMPARE(c.position(), -1);
}

void tst_AlertCursor::snapshotLetsOthersSaveAndFollowsOnlyOnReload() {
    Fixture f;
    f.addNamed("a");
    f.addNamed("b");
    AlertCursor c;
    QVERIFY(c.select(f.db(), {"SystemControl", "SystemService"}, nullptr));
    QString error;
    // This save would run into a lock if the cursor still had a statement open.
    QVERIFY2(test::insertAlert(f.other.database(),
                               test::alertOf("SystemService", "c", "Service", "x", "Stopped"), &error) > 0,
             qPrintable(error));
    QCOMPARE(c.count(), 2);
    // Moves off the first row, so that position 1 after the reload shows a real reset.
    c.next();
    QVERIFY(c.reload(f.db(), nullptr));
    // The new row is of the filtered kind, so 2 becomes 3: reload() reads again with the filter
    // given to select().
    QCOMPARE(c.count(), 3);
    QCOMPARE(c.position(), 1);
    QCOMPARE(c.filter().column, QStringLiteral("SystemControl"));
}

// Positions count from 1. Deleting row 2 of 3 lets s3 move up to position 2; deleting row 3 leaves
// nothing behind it, so the cursor goes round to 1.
void tst_AlertCursor::deleteMovesToTheNextRow_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("positionAfter");
    QTest::addColumn<QString>("serverAfter");

    QTest::newRow("middle row: the next one") << 3 << 2 << 2 << "s3";
    QTest::newRow("first row") << 3 << 1 << 1 << "s2";
    QTest::newRow("last row: back to the first") << 3 << 3 << 1 << "s1";
    QTest::newRow("only row: empty") << 1 << 1 << -1 << "";
}

void tst_AlertCursor::deleteMovesToTheNextRow() {
    QFETCH(int, rows);
    QFETCH(int, at);
    QFETCH(int, positionAfter);
    QFETCH(QString, serverAfter);
    Fixture f;
    for (int i = 1; i <= rows; ++i)
        f.addNamed(QStringLiteral("s%1").arg(i));
    AlertCursor c;
    QVERIFY(c.select(f.db(), {}, nullptr));
    // select() already stands on row 1, so at - 1 steps are enough.
    for (int i = 1; i < at; ++i)
        c.next();
    // Read before the delete, after which the cursor shows another row.
    const QString gone = c.text("server");
    const AlertCursor::DeleteResult r = c.deleteCurrent(f.db());
    QCOMPARE(r.outcome, AlertCursor::DeleteOutcome::Deleted);
    QVERIFY(!r.twinRemains);
    QCOMPARE(c.count(), rows - 1);
    QCOMPARE(c.position(), positionAfter);
    QCOMPARE(c.text("server"), serverAfter);
    QCOMPARE(test::countRows(f.db()), rows - 1);
    // The count alone would not show which row went; this makes sure it was the one on show.
    QCOMPARE(test::countRows(f.db(), "server = ?", {gone}), 0);
}

void tst_AlertCursor::deleteOnEmptyDoesNothing() {
    Fixture f;
    AlertCursor c;
    QVERIFY(c.select(f.db(), {}, nullptr));
    QCOMPARE(c.deleteCurrent(f.db()).outcome, AlertCursor::DeleteOutcome::Empty);
}

// The snapshot holds t, other, t. The twins agree in all columns, so a delete by column values
// alone would take both.
void tst_AlertCursor::deleteOneOfTwoTwins() {
    Fixture f;
    const QVariantHash twin = test::alertOf("SystemService", "t", "Service", "Spooler", "Stopped");
    f.add(twin);
    f.addNamed("other");
    f.add(twin);
    AlertCursor c;
    QVERIFY(c.select(f.db(), {}, nullptr));
    AlertCursor::DeleteResult r = c.deleteCurrent(f.db());
    QCOMPARE(r.outcome, AlertCursor::DeleteOutcome::Deleted);
    QVERIFY(r.twinRemains);
    // One twin and the row between them are left, in the table as in the snapshot.
    QCOMPARE(test::countRows(f.db(), "server = 't'"), 1);
    QCOMPARE(test::countRows(f.db()), 2);
    QCOMPARE(c.count(), 2);

    c.last(); // the twin itself
    r = c.deleteCurrent(f.db());
    QCOMPARE(r.outcome, AlertCursor::DeleteOutcome::Deleted);
    // With the second twin gone there is no equal row left to report.
    QVERIFY(!r.twinRemains);
    QCOMPARE(test::countRows(f.db(), "server = 't'"), 0);
    QCOMPARE(test::countRows(f.db()), 1);
}

// The comparison has to be exact: a different letter case or an empty string in place of Null
// already makes it another row.
void tst_AlertCursor::deleteMissesARowChangedMeanwhile_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("status changed") << "UPDATE Alert SET Status = 'Running' WHERE server = 'a'";
    QTest::newRow("case of a letter changed") << "UPDATE Alert SET Status = 'stopped' WHERE server = 'a'";
    // alertOf() does not set Program, so the column starts as Null.
    QTest::newRow("null became empty") << "UPDATE Alert SET Program = '' WHERE server = 'a'";
    QTest::newRow("row deleted") << "DELETE FROM Alert WHERE server = 'a'";
}

void tst_AlertCursor::deleteMissesARowChangedMeanwhile() {
    QFETCH(QString, change);
    Fixture f;
    f.addNamed("a");
    f.addNamed("b");
    AlertCursor c;
    QVERIFY(c.select(f.db(), {}, nullptr));
    QSqlQuery q(f.other.database());
    QVERIFY2(q.exec(change), qPrintable(q.lastError().text()));
    // Counted after the change, since one of the changes removes a row itself: 2 rows for the
    // updates, 1 for the delete.
    const qint64 before = test::countRows(f.db());
    const AlertCursor::DeleteResult r = c.deleteCurrent(f.db());
    QCOMPARE(r.outcome, AlertCursor::DeleteOutcome::NotFound);
    QCOMPARE(test::countRows(f.db()), before);
    QCOMPARE(c.count(), 2); // the snapshot stays until the caller reads again
    QCOMPARE(c.position(), 1);
}

// A matching rowid is not enough: the new row has the number of the old one but other contents,
// and must survive.
void tst_AlertCursor::deleteMissesAReusedRowId() {
    Fixture f;
    const qint64 id = f.addNamed("a");
    AlertCursor c;
    QVERIFY(c.select(f.db(), {}, nullptr));
    QSqlQuery q(f.other.database());
    QVERIFY(q.exec("DELETE FROM Alert"));
    // SQLite accepts an explicit rowid, which makes the reuse certain instead of leaving it to
    // chance.
    QVERIFY(q.prepare("INSERT INTO Alert (rowid, server) VALUES (?, 'new')"));
    q.addBindValue(id);
    QVERIFY(q.exec());
    QCOMPARE(c.deleteCurrent(f.db()).outcome, AlertCursor::DeleteOutcome::NotFound);
    QCOMPARE(test::countRows(f.db(), "server = 'new'"), 1);
}

void tst_AlertCursor::rowsAreReadWhenShown() {
    Fixture f;
    f.addNamed("a");
    f.addNamed("b");
    f.addNamed("c");
    AlertCursor c;
    QVERIFY(c.select(f.db(), {}, nullptr));
    QSqlQuery q(f.other.database());
    QVERIFY(q.exec("UPDATE Alert SET Status = 'Running' WHERE server = 'b'"));
    QVERIFY(q.exec("DELETE FROM Alert WHERE server = 'c'"));
    QCOMPARE(c.text("Status"), QStringLiteral("Stopped")); // on show before the change
    c.next();
    // Row b was changed after select() but before it came on show, so the new status appears.
    QCOMPARE(c.text("Status"), QStringLiteral("Running"));
    c.next(); // gone before it came on show: nothing shown, nothing a delete could hit
    // The vanished row keeps its place in the snapshot, so positions do not shift while moving
    // about.
    QCOMPARE(c.position(), 3);
    QCOMPARE(c.text("server"), QString());
    QCOMPARE(c.deleteCurrent(f.db()).outcome, AlertCursor::DeleteOutcome::NotFound);
    QCOMPARE(test::countRows(f.db()), 2);
    // Back on row b, which was shown with its changed status; the delete matches that and
    // succeeds.
    c.previous();
    const AlertCursor::DeleteResult r = c.deleteCurrent(f.db());
    QCOMPARE(r.outcome, AlertCursor::DeleteOutcome::Deleted);
    QCOMPARE(test::countRows(f.db(), "server = 'b'"), 0);
    QCOMPARE(c.position(), 2); // the next row: the one gone meanwhile
    // The snapshot still counts a and the vanished c, while the table now holds only a.
    QCOMPARE(c.count(), 2);
}

void tst_AlertCursor::failedDeleteKeepsTheSnapshot() {
    Fixture f;
    f.addNamed("a");
    f.addNamed("b");
    AlertCursor c;
    QVERIFY(c.select(f.db(), {}, nullptr));
    // Stands on row 2, so that a reset to the first row would be noticed below.
    c.next();
    QSqlQuery q(f.other.database());
    // With the table under another name the delete itself fails, which is reported as Failed and
    // not as NotFound.
    QVERIFY(q.exec("ALTER TABLE Alert RENAME TO Gone"));
    const AlertCursor::DeleteResult r = c.deleteCurrent(f.db());
    QCOMPARE(r.outcome, AlertCursor::DeleteOutcome::Failed);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(c.count(), 2);
    QCOMPARE(c.position(), 2);
    QCOMPARE(c.text("server"), QStringLiteral("b"));
    // the connection is still usable: no transaction left open
    QVERIFY(q.exec("ALTER TABLE Gone RENAME TO Alert"));
    // Row b is unchanged and the snapshot still points at it, so the same delete now works without
    // a new select().
    QCOMPARE(c.deleteCurrent(f.db()).outcome, AlertCursor::DeleteOutcome::Deleted);
}

// No window is involved, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_AlertCursor)
#include "tst_AlertCursor.moc"
