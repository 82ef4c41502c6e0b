/*
 * Checks how RecordSnapshot and RecordQuery read a SQLite table: order, column widths, NULLs,
 * filters, prefix search and rows fetched after the table has changed. For each test init() builds
 * a WAL database with five rows and opens it twice; m_other writes through exec() and m_list does
 * the reading. The tests load a snapshot through m_list and compare its cells. Two further groups
 * compare textLength() with SQLite's own LENGTH(), and readFilled() with a plain read().
 */
#include "common/Db.h"
#include "common/TextDecoder.h"
#include "console/RecordSnapshot.h"
#include "tests/support/TestSupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace kv;

// A small table with a NULL, mixed case and a long text; the list reads it on one connection while
// another writes.
class tst_RecordSnapshot final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;
    std::unique_ptr<DbConnection> m_list;
    // The writing side. Keeping it apart from m_list makes a lock held by an open snapshot show up
    // as a failed statement.
    std::unique_ptr<DbConnection> m_other;
    // Has to match the table made in init(), names and order: the tests address cells and widths
    // by these positions.
    const QStringList m_columns{"name", "city", "note"};

    // Binds go to the question marks in order. A failing statement is recorded as a test failure,
    // but QVERIFY2 returns from this helper only and the calling test runs on.
    void exec(const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q(m_other->database());
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        QVERIFY2(q.exec(), qPrintable(sql));
    }
    QStringList column(const RecordSnapshot& s, int c) const {
        QStringList texts;
        for (int r = 0; r < s.rowCount(); ++r)
            texts << s.text(r, c);
        return texts;
    }
    // The results are sorted by name whatever field is searched. The query is tested before it is
    // used, as search() yields an empty optional for a field the table lacks. The snapshot is
    // handed back so that the call can stand inside a comparison.
    RecordSnapshot& searched(RecordSnapshot& s, const QString& field, const QString& text, bool descending) {
        QString error;
        const auto q = RecordQuery::search("People", m_columns, field, text, "name", descending, &error);
        if (!q || !s.load(m_list->name(), *q, &error))
            qWarning("%s", qPrintable(error));
        return s;
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void listsTableInOrderWithWidths();
    void missingTable();
    void equalFilter();
    void prefixSearch_data();
    void prefixSearch();
    void unknownSortField();
    void openListBlocksNoWriter();
    void manyRowsAcrossPages();
    // The count LENGTH() gives, for texts an import may bind.
    void textLength_data();
    void textLength();
    // An import's account is taken only for the whole table as it stored it; else the scans run.
    void readFilled_data();
    void readFilled();
};

void tst_RecordSnapshot::init() {
    m_home = std::make_unique<test::TempAppFolder>(false);
    const QString path = m_home->path("list.db");
    {
        // The inner block ends the lives of the database handle and the query before
        // removeDatabase(), which warns about a connection still in use and leaves it broken for
        // them.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "create");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // The journal mode is stored in the file, so both connections opened later work in WAL,
        // where a reader does not hold up a writer.
        QVERIFY(q.exec("PRAGMA journal_mode=WAL"));
        QVERIFY(q.exec("CREATE TABLE People (name TEXT, city TEXT, note TEXT)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("create");
    m_other = std::make_unique<DbConnection>("other");
    m_list = std::make_unique<DbConnection>("list");
    QVERIFY(m_other->open(path, nullptr));
    QVERIFY(m_list->open(path, nullptr));
    // The rows get the rowids 1 to 5 in this order. They hold both a NULL and an empty text, a
    // quote and a percent sign for the search, a text above the 250 limit, and names whose case
    // would change a byte-wise sort.
    const QList<QVariantList> rows{{"bob", "Oslo", "x"},
                                   {"Alice", "O'Brien", QVariant()},
                                   {"carol", QVariant(), QString(300, 'n')},
                                   {"Dave", "O%ld", ""},
                                   {"eve", "Bergen", "y"}};
    for (const QVariantList& r : rows)
        exec("INSERT INTO People VALUES (?, ?, ?)", r);
}

// The connections go first and the folder last, so that no database file is still open when its
// folder is removed.
void tst_RecordSnapshot::cleanup() {
    m_list.reset();
    m_other.reset();
    m_home.reset();
}

void tst_RecordSnapshot::listsTableInOrderWithWidths() {
    RecordSnapshot s;
    QString error;
    QCOMPARE(RecordSnapshot::tableColumns(m_list->name(), "People", "list.db", &error), m_columns);
    QVERIFY2(s.load(m_list->name(), RecordQuery::all("People", m_columns), &error), qPrintable(error));
    QCOMPARE(s.count(), qint64(5));
    QCOMPARE(column(s, 0), QStringList({"bob", "Alice", "carol", "Dave", "eve"}));
    QCOMPARE(column(s, 1), QStringList({"Oslo", "O'Brien", "(Null)", "O%ld", "Bergen"}));
    QCOMPARE(s.text(2, 2), QString(250, 'n')); // sub-items are cut
    QCOMPARE(s.text(1, 2), QString("(Null)"));
    QCOMPARE(s.text(3, 2), QString(""));
    // the longest value (NULLs aside), at most 250, and with the name folded in
    QCOMPARE(s.valueWidths(), QList<int>({5, 7, 250}));
    // The column names have four letters each, fewer than the longest value of their columns, so
    // folding them in changes nothing here.
    QCOMPARE(s.widths(), QList<int>({5, 7, 250}));
    QCOMPARE(s.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("city"));
}

// The file name is passed for the message only; the table is looked up on the open connection.
void tst_RecordSnapshot::missingTable() {
    QString error;
    QVERIFY(RecordSnapshot::tableColumns(m_list->name(), "Nothing", "list.db", &error).isEmpty());
    QCOMPARE(error, QString("The table Nothing is missing in the database list.db"));
}

void tst_RecordSnapshot::equalFilter() {
    RecordSnapshot s;
    QString error;
    // The field name is matched without regard to case: CITY finds city.
    const auto q = RecordQuery::equal("People", m_columns, "CITY", "Oslo", &error);
    QVERIFY(q);
    QVERIFY(s.load(m_list->name(), *q, &error));
    QCOMPARE(column(s, 0), QStringList({"bob"}));
    // A name that is no column is refused when the query is built, and the message quotes it
    // whole. It never gets as far as the SQL.
    QVERIFY(!RecordQuery::equal("People", m_columns, "x\" OR 1=1 --", "", &error));
    QCOMPARE(error, QString("The table People has no field \"x\" OR 1=1 --\""));
}

void tst_RecordSnapshot::prefixSearch_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("names");
    // carol is missing because her city is NULL. Byte order would put bob behind Dave, as capitals
    // sort first.
    QTest::newRow("empty text: every non-NULL, case-blind order")
        << "city"
        << "" << false << QStringList{"Alice", "bob", "Dave", "eve"};
    QTest::newRow("descending") << "city"
                                << "" << true << QStringList{"eve", "Dave", "bob", "Alice"};
    QTest::newRow("prefix, not contains") << "city"
                                          << "O" << false << QStringList{"Alice", "bob", "Dave"};
    QTest::newRow("no match inside") << "city"
                                     << "erg" << false << QStringList{};
    QTest::newRow("pasted quote") << "city"
                                  << "O'B" << false << QStringList{"Alice"};
    // "O%l" finds Oslo and O%ld, but not O'Brien, which has no l after the O.
    QTest::newRow("typed % is a wildcard") << "city"
                                           << "O%l" << false << QStringList{"bob", "Dave"};
    // The underscore takes exactly one character, so "_ve" fits eve and not Dave.
    QTest::newRow("typed _ is a wildcard") << "name"
                                           << "_ve" << false << QStringList{"eve"};
}

void tst_RecordSnapshot::prefixSearch() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, descending);
    QFETCH(QStringList, names);
    RecordSnapshot s;
    QCOMPARE(column(searched(s, field, text, descending), 0), names);
}

void tst_RecordSnapshot::unknownSortField() {
    QString error;
    // The sort field goes through the same check as the searched one, which is valid here.
    QVERIFY(!RecordQuery::search("People", m_columns, "city", "", "name]; DROP TABLE People", false, &error));
    QVERIFY(error.contains("has no field"));
}

void tst_RecordSnapshot::openListBlocksNoWriter() {
    RecordSnapshot s;
    QString error;
    QVERIFY(s.load(m_list->name(), RecordQuery::all("People", m_columns), &error));
    QCOMPARE(s.text(0, 0), QString("bob")); // a page was read
    // Both statements run while the first snapshot is still in use; if it held a read lock that
    // stops writers, exec() would report it.
    exec("DELETE FROM People WHERE name = 'Alice'");
    exec("INSERT INTO People VALUES ('zed', 'Rome', '')");
    // the snapshot keeps its rows; a row gone since shows empty
    QCOMPARE(s.count(), qint64(5));
    RecordSnapshot fresh;
    QVERIFY(fresh.load(m_list->name(), RecordQuery::all("People", m_columns), &error));
    // One row went and one came, so the count is five again. The new row has the highest rowid and
    // stands last.
    QCOMPARE(fresh.count(), qint64(5));
    QCOMPARE(fresh.text(4, 0), QString("zed"));
}

void tst_RecordSnapshot::manyRowsAcrossPages() {
    // One transaction around the thousand inserts saves a commit for each.
    exec("BEGIN");
    for (int i = 0; i < 1000; ++i)
        exec("INSERT INTO People VALUES (?, 'x', '')", {QString::number(i)});
    exec("COMMIT");
    RecordSnapshot s;
    QString error;
    QVERIFY(s.load(m_list->name(), RecordQuery::all("People", m_columns), &error));
    // Five rows from init() and a thousand new ones, so row r holds the number r - 5: row 1004
    // holds 999.
    QCOMPARE(s.count(), qint64(1005));
    // read from the end back, past the page cache
    for (int r = 1004; r >= 5; r -= 37)
        QCOMPARE(s.text(r, 0), QString::number(r - 5));
}

void tst_RecordSnapshot::textLength_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("ASCII") << QByteArray("Spooler");
    QTest::newRow("two-byte") << QByteArray("Z\xC3\xBCrich");
    QTest::newRow("three-byte") << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC");
    QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x98\x80x");
    // The length is given because the constructor would otherwise stop at the NUL. SQLite counts
    // only the characters before the first NUL.
    QTest::newRow("NUL inside") << QByteArray("ab\0cd", 5);
    QTest::newRow("stray continuation") << QByteArray("a\x80\x80");
    QTest::newRow("lone lead") << QByteArray("\xC3");
    // The literal is split since a hex escape takes in every hex digit that follows, and b is one.
    QTest::newRow("lead and extra continuations") << QByteArray("a\xC3\xA9\xA9\xA9" "b");
}

void tst_RecordSnapshot::textLength() {
    QFETCH(QByteArray, utf8);
    QSqlQuery q(m_list->database());
    // The expected count is asked of SQLite itself, so the broken sequences need no figures
    // written down here.
    QVERIFY(q.prepare("SELECT LENGTH(CAST(? AS TEXT))"));
    q.addBindValue(utf8); // a blob: its bytes become the text as they are
    QVERIFY(q.exec() && q.next());
    // The namespace is needed: inside the class the plain name means this test slot.
    QCOMPARE(kv::textLength(utf8), q.value(0).toInt());
}

void tst_RecordSnapshot::readFilled_data() {
    // Statements run on the table before the account is offered, to make it differ from what the
    // account describes.
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("taken");
    QTest::newRow("as imported") << QStringList() << false << true;
    QTest::newRow("a search") << QStringList() << true << false;
    QTest::newRow("a trigger") << QStringList{"CREATE TRIGGER t AFTER UPDATE ON People BEGIN SELECT 1; END"}
                               << false << false;
    // Row 5 is the last one the account names, so the table no longer ends where the account says.
    QTest::newRow("last row gone") << QStringList{"DELETE FROM People WHERE rowid = 5"} << false << false;
    QTest::newRow("a column with a default")
        << QStringList{"ALTER TABLE People ADD COLUMN extra TEXT DEFAULT 'zz'"} << false << false;
    // SQLite cannot change a column's type in place, so the table is rebuilt under another name
    // and renamed. A number column may store a text as a number, with another length than the text
    // bound.
    QTest::newRow("a number column") << QStringList{"CREATE TABLE P2 (name TEXT, city INTEGER, note TEXT)",
                                                    "INSERT INTO P2 SELECT * FROM People",
                                                    "DROP TABLE People", "ALTER TABLE P2 RENAME TO People"}
                                     << false << false;
}

void tst_RecordSnapshot::readFilled() {
    QFETCH(QStringList, change);
    QFETCH(bool, search);
    QFETCH(bool, taken);
    for (const QString& sql : change)
        exec(sql);
    RecordSnapshot::Filled filled;
    // Table and column are spelled in another case than in the database; the account must be
    // recognised all the same.
    filled.table = "people";
    filled.columns = QStringList{"NAME", "city", "note"};
    filled.lengths = {99, 98, 97}; // no value of the table is that long: tells whose widths came
    filled.firstRowid = 1;
    filled.lastRowid = 5;
    QString error;
    // Read after the changes, so an added column is part of the query but not of the account.
    const QStringList columns = RecordSnapshot::tableColumns(m_list->name(), "People", "list.db", &error);
    const RecordQuery query = search
                                  ? *RecordQuery::search("People", columns, "name", "", "name", false, &error)
                                  : RecordQuery::all("People", columns);
    RecordSnapshot::Rows got, scanned;
    QVERIFY2(RecordSnapshot::readFilled(m_list->name(), query, filled, &got, &error), qPrintable(error));
    QVERIFY2(RecordSnapshot::read(m_list->name(), query, &scanned, &error), qPrintable(error));
    if (taken) {
        QCOMPARE(got.rowids, QList<qint64>({1, 2, 3, 4, 5}));
        QCOMPARE(got.widths, QList<int>({99, 98, 97}));
    } else {
        // When the account is turned down, the result must be the one an ordinary read gives,
        // rowids and widths alike.
        QCOMPARE(got.rowids, scanned.rowids);
        QCOMPARE(got.widths, scanned.widths);
    }
}

QTEST_GUILESS_MAIN(tst_RecordSnapshot)
#include "tst_RecordSnapshot.moc"
