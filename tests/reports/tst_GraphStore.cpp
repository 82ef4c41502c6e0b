/*
 * Writes rows into the Export table of a kind's database and checks what GraphStore reads back,
 * empties or reports as locked. Every test that touches a database first creates a TempAppFolder,
 * because graphDb resolves the file through AppFolder, and then seeds it with store. The last test
 * compares two routes to the first chart: rows gathered in memory by FirstPairRows and rows
 * queried from the file.
 */
#include "common/AppFolder.h"
#include "common/Db.h"
#include "reports/GraphStore.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace kv;

namespace {

// The kind must have a database, as the result of graphDatabase is dereferenced without a test.
QString graphDb(Kind kind) {
    return AppFolder::path(*graphDatabase(kind));
}

// Rows of (host, key, time, value) into the graph table, in this order.
bool store(Kind kind, const QList<QVariantList>& rows) {
    DbConnection c(QStringLiteral("seed"));
    if (!c.open(graphDb(kind), nullptr))
        return false;
    const GraphStore g(kind);
    QSqlQuery q(c.database());
    // Column names differ by kind and cannot be bound, so they are put into the text as quoted
    // identifiers. The values are bound, which lets keys such as it's arrive unchanged.
    q.prepare(QStringLiteral("INSERT INTO Export (\"%1\", \"%2\", \"Time\", \"%3\") VALUES (?, ?, ?, ?)")
                  .arg(g.hostColumn(), g.keyColumn(), g.valueColumn()));
    for (const QVariantList& r : rows) {
        for (const QVariant& v : r)
            q.addBindValue(v);
        if (!q.exec())
            return false;
    }
    return true;
}

// Joins each row as "time=value", so that one list comparison covers content and order.
QStringList times(const QList<GraphRow>& rows) {
    QStringList t;
    for (const GraphRow& r : rows)
        t << r.time + '=' + r.value;
    return t;
}

} // namespace

class tst_GraphStore final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnsOfEveryKind();

    // Sorted, one entry per value whatever the case of its letters, neither NULL nor an empty text.
    void distinctValues();

    // File order, not the order of the time texts; quotes are values like any other.
    void rowsOfOneKey();
    void emptyingAndBusy();

    // The first chart's rows gathered from an import are the rows the query reads for the pair the
    // lists show first, or nothing where a value differs from that pair's only in case.
    void firstPairRows_data();
    void firstPairRows();
};

void tst_GraphStore::columnsOfEveryKind() {
    // For sockets the host column is the one named Socket, and the key is the port.
    QCOMPARE(GraphStore(Kind::Socket).hostColumn(), QStringLiteral("Socket"));
    QCOMPARE(GraphStore(Kind::Socket).keyColumn(), QStringLiteral("Port"));
    QCOMPARE(GraphStore(Kind::Perfmon).valueColumn(), QStringLiteral("Value"));
    QCOMPARE(GraphStore(Kind::Share).keyColumn(), QStringLiteral("Share"));
}

void tst_GraphStore::distinctValues() {
    test::TempAppFolder home;
    QVERIFY(store(Kind::Process, {{"srv2", "b.exe", "1", "Running"},
                                  {"srv1", "a.exe", "2", "Running"},
                                  {"srv1", QVariant(), "3", "Running"},
                                  {"srv1", "", "4", "Running"},
                                  {"srv1", "b.exe", "5", "Running"},
                                  {"srv1", "c.exe", "6", "Running"},
                                  {"srv1", "B.exe", "7", "Running"}}));
    DbConnection c(QStringLiteral("t"));
    QVERIFY(c.open(graphDb(Kind::Process), nullptr));
    const GraphStore g(Kind::Process);
    QStringList keys, hosts, alone;
    QVERIFY(g.lists(c.database(), &keys, &hosts, nullptr));
    // b.exe and B.exe make one entry, shown as B.exe although b.exe was stored first. The NULL and
    // the empty key are missing.
    QCOMPARE(keys, QStringList({"a.exe", "B.exe", "c.exe"}));
    QCOMPARE(hosts, QStringList({"srv1", "srv2"}));
    // Either list can be left out with a null pointer, without changing the other.
    QVERIFY(g.lists(c.database(), &alone, nullptr, nullptr));
    QCOMPARE(alone, keys);
}

void tst_GraphStore::rowsOfOneKey() {
    test::TempAppFolder home;
    QVERIFY(store(Kind::Service, {{"srv", "it's", "23:59:00", "Running"},
                                  {"srv", "it's", "00:01:00", "Stopped"},
                                  {"srv", "its", "00:02:00", "Running"},
                                  {"srv", "it\"s", "00:03:00", "Paused"},
                                  {"other", "it's", "00:04:00", "Paused"},
                                  {"srv", "x' OR '1'='1", "00:05:00", "Paused"}}));
    DbConnection c(QStringLiteral("t"));
    QVERIFY(c.open(graphDb(Kind::Service), nullptr));
    const GraphStore g(Kind::Service);
    QList<GraphRow> rows;
    QVERIFY(g.rows(c.database(), "it's", QString("srv"), &rows, nullptr));
    // The chart runs past midnight: 23:59 was stored first and must stay first, which sorting by
    // time would undo.
    QCOMPARE(times(rows), QStringList({"23:59:00=Running", "00:01:00=Stopped"}));
    QVERIFY(g.rows(c.database(), "it\"s", QString("srv"), &rows, nullptr));
    QCOMPARE(times(rows), QStringList({"00:03:00=Paused"}));
    // Without a host the key is matched on all hosts: two rows from srv and one from other.
    QVERIFY(g.rows(c.database(), "it's", std::nullopt, &rows, nullptr));
    QCOMPARE(rows.size(), 3);
    // The stored key that begins with x and a quote must not match, as keys are compared whole.
    // Finding nothing is still a success, and the three rows from the call before are cleared from
    // the list.
    QVERIFY(g.rows(c.database(), "x", QString("srv"), &rows, nullptr));
    QVERIFY(rows.isEmpty());
}

void tst_GraphStore::emptyingAndBusy() {
    test::TempAppFolder home;
    QVERIFY(store(Kind::Share, {{"srv", "data", "1", "Running"}}));
    const GraphStore g(Kind::Share);
    DbConnection c(QStringLiteral("t"));
    QVERIFY(c.open(graphDb(Kind::Share), nullptr));
    QVERIFY(g.probe(c.database(), nullptr));
    // Closed so that the holder below can get its exclusive lock.
    c.close();

    {
        // Another connection holds the file: it has written in exclusive locking mode.
        DbConnection holder(QStringLiteral("holder"));
        QVERIFY(holder.open(graphDb(Kind::Share), nullptr));
        QSqlQuery q(holder.database());
        QVERIFY(q.exec("PRAGMA locking_mode=EXCLUSIVE"));
        q.finish();
        QVERIFY2(q.exec("INSERT INTO Export (Share) VALUES ('held')"), qPrintable(q.lastError().text()));
        // Keeps the expected failure short; the normal timeout is put back after it.
        Db::setBusyTimeoutMs(50);
        DbConnection late(QStringLiteral("late"));
        bool busy = false;
        QVERIFY(!late.open(graphDb(Kind::Share), nullptr, &busy));
        QVERIFY(busy);
        Db::setBusyTimeoutMs(Db::BusyTimeoutMs);
    }
    // The holder went out of scope with the block and its lock with it, so the same file opens
    // again.
    QVERIFY(c.open(graphDb(Kind::Share), nullptr));
    QVERIFY(g.empty(c.database(), nullptr));
    // Both the seeded row and the one written by the holder are gone, while the table remains.
    QCOMPARE(test::tableRows(graphDb(Kind::Share), "Export").size(), 0);
    QVERIFY(!GraphStore::isBusy(QSqlError()));
    // Starts as true so that the check below proves open sets it to false. A missing file makes
    // open fail; it is not created.
    bool busy = true;
    QVERIFY(QFile::remove(graphDb(Kind::Share)));
    QVERIFY(!DbConnection(QStringLiteral("gone")).open(graphDb(Kind::Share), nullptr, &busy));
    QVERIFY(!busy); // missing, not held
}

QTEST_GUILESS_MAIN(tst_GraphStore)
#include "tst_GraphStore.moc"

void tst_GraphStore::firstPairRows_data() {
    QTest::addColumn<bool>("withHosts");
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<bool>("gathered");
    QTest::newRow("the lowest key comes late")
        << true
        << QList<QVariantList>{{"srv", "b", "1", "Running"}, {"srv", "a", "2", "Stopped"},
                               {"srv", "b", "3", "Running"}, {"srv", "a", "4", "Running"}}
        << true;
    // The pair is a on srv1, so rows 4 and 6 count. Rows for a on srv2 come first and must be
    // dropped when the lower host appears.
    QTest::newRow("the lowest host comes late")
        << true
        << QList<QVariantList>{{"srv2", "a", "1", "Running"}, {"srv2", "a", "2", "Stopped"},
                               {"srv1", "b", "3", "Running"}, {"srv1", "a", "4", "Paused"},
                               {"srv2", "a", "5", "Running"}, {"srv1", "a", "6", "Stopped"}}
        << true;
    // By bytes B would precede a, and SRV0 would precede srv. With case folded the pair is a on
    // srv, rows 2 and 4.
    QTest::newRow("letters folded before bytes")
        << true
        << QList<QVariantList>{{"srv", "B", "1", "Running"}, {"srv", "a", "2", "Stopped"},
                               {"SRV0", "a", "3", "Paused"}, {"srv", "a", "4", "Running"}}
        << true;
    QTest::newRow("empty values are never drawn")
        << true
        << QList<QVariantList>{{"", "a", "1", "Running"}, {"srv", "", "2", "Stopped"},
                               {"srv", "b", "3", "Running"}, {"srv", "a", "4", "Paused"}}
        << true;
    // The first key, a, occurs only with an empty host, and the only host, srv, only with key b.
    // No row has both.
    QTest::newRow("the first pair has no row")
        << true << QList<QVariantList>{{"", "a", "1", "Running"}, {"srv", "b", "2", "Stopped"}} << false;
    // Hosts are ignored, so key a collects rows 2 and 3 from two different hosts.
    QTest::newRow("without hosts")
        << false
        << QList<QVariantList>{{"srv1", "b", "1", "Running"}, {"srv2", "a", "2", "Stopped"},
                               {"srv1", "a", "3", "Paused"}}
        << true;
    QTest::newRow("the key in two cases")
        << true
        << QList<QVariantList>{{"srv", "spooler", "1", "Running"}, {"srv", "Spooler", "2", "Stopped"}}
        << false;
    QTest::newRow("the host in two cases")
        << true
        << QList<QVariantList>{{"SRV", "a", "1", "Running"}, {"srv", "a", "2", "Stopped"}}
        << false;
}

void tst_GraphStore::firstPairRows() {
    QFETCH(bool, withHosts);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(bool, gathered);
    test::TempAppFolder home;
    QVERIFY(store(Kind::Service, rows));
    FirstPairRows first(withHosts);
    // All distinct non-empty values, in their exact spelling. take receives them along with the
    // pair, and they show whether the file holds the same value in another case.
    QSet<QByteArray> keys, hosts;
    for (const QVariantList& r : rows) {
        const QByteArray host = r.at(0).toByteArray(), key = r.at(1).toByteArray();
        if (!key.isEmpty())
            keys.insert(key);
        if (!host.isEmpty())
            hosts.insert(host);
        // Rows are added in the order they were stored, which is the order the query returns them
        // in.
        first.add(key, withHosts ? QByteArrayView(host) : QByteArrayView(), r.at(2).toByteArray(),
                  r.at(3).toByteArray());
    }
    const GraphStore g(Kind::Service);
    DbConnection c(QStringLiteral("t"));
    QVERIFY(c.open(graphDb(Kind::Service), nullptr));
    QStringList keyList, hostList;
    QVERIFY(g.lists(c.database(), &keyList, withHosts ? &hostList : nullptr, nullptr));
    // The order worked out in memory must equal the database's, or the two routes would choose
    // different first pairs.
    QCOMPARE(GraphStore::ordered(keys), keyList);
    // Every data row set has at least one key, and one host where hosts are used, so first() has
    // something to return.
    const std::optional<QString> host = withHosts ? std::optional<QString>(hostList.first()) : std::nullopt;
    QList<GraphRow> expected;
    QVERIFY(g.rows(c.database(), keyList.first(), host, &expected, nullptr));
    const std::optional<QList<GraphRow>> got = first.take(keyList.first(), host, keys, hosts);
    QCOMPARE(got.has_value(), gathered);
    if (got)
        QCOMPARE(times(*got), times(expected));
}
