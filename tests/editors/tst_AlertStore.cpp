/*
 * Checks that AlertStore::append writes composed rows to the Alert table of the schedule database
 * and explains itself when it cannot. Each test creates a TempAppFolder before it asks AppFolder
 * for a path, then hands a DbConnection to the store. Results are read back through alertRows(),
 * apart from the store's own connection. The failure cases take away the file, the table or the
 * write permission and look for the matching words in the error text.
 */
#include "common/Db.h"
#include "editors/AlertStore.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>
#include <unistd.h>

using namespace kv;

namespace {

// Builds a share row of the log family, which leaves the columns of other kinds unset. The subject
// is the one thing callers vary.
AlertRow shareLogRow(const QString& subject) {
    AlertInput in;
    in.family = AlertFamily::Log;
    in.kind = Kind::Share;
    in.domain = "CORP";
    in.server = "srv01";
    in.resource = "Public";
    in.subject = subject;
    in.status = "Stopped";
    in.month = in.day = in.hour = "all";
    in.minute = "0,";
    return AlertRow::compose(in);
}

// Looks the path up on each call, so it reads the database of the folder the running test has set
// up.
QList<QVariantMap> alertRows() {
    return test::tableRows(AppFolder::path(Known::ScheduleDb), QStringLiteral("Alert"));
}

} // namespace

class tst_AlertStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void appendsOneRowWithNulls();
    void missingFileIsReportedNotCreated();
    void missingTableIsReported();
    void savesWhileAnotherConnectionReads();
    void readOnlyFolderIsSaid();
};

void tst_AlertStore::appendsOneRowWithNulls() {
    test::TempAppFolder folder;
    QVERIFY(folder.prepareErrors().isEmpty());
    DbConnection connection(QStringLiteral("editor"));
    AlertStore store(connection);
    QString error;
    QVERIFY2(store.append(shareLogRow("a"), &error), qPrintable(error));
    QVERIFY2(store.append(shareLogRow("a"), &error), qPrintable(error));
    // append must leave the connection closed, even after two saves in a row through the same
    // store.
    QVERIFY(!connection.isOpen());
    const auto rows = alertRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), rows.at(1)); // no key: equal rows repeat
    const QVariantMap& r = rows.first();
    QCOMPARE(r.value("Share").toString(), QString("Public"));
    QCOMPARE(r.value("EmailRcpt").toString(), QString("ShareLog"));
    QCOMPARE(r.value("Site").toString(), QString("None"));
    QCOMPARE(r.value("SQL_Push").toInt(), 0);
    // A null would also convert to 0 above, so this proves that a real number was stored.
    QVERIFY(r.value("SQL_Push").isValid() && !r.value("SQL_Push").isNull());
    // Columns that compose left unset must arrive as SQL nulls, not as empty texts.
    for (const char* unset : {"Service", "counter", "Port", "Program", "SMTPControl"})
        QVERIFY2(r.value(unset).isNull(), unset);
}

void tst_AlertStore::missingFileIsReportedNotCreated() {
    test::TempAppFolder folder;
    const QString path = AppFolder::path(Known::ScheduleDb);
    // Renaming keeps the prepared database, so the same file can come back for the second attempt.
    QVERIFY(QFile::rename(path, path + ".away"));
    DbConnection connection(QStringLiteral("editor"));
    AlertStore store(connection);
    QString error;
    QVERIFY(!store.append(shareLogRow("a"), &error));
    QVERIFY2(error.contains(QLatin1String("Schedule.mdb")), qPrintable(error));
    // A failed save must not leave a new, empty database at this path; the rename back also relies
    // on the name being free.
    QVERIFY(!QFileInfo::exists(path));
    // the next attempt starts afresh
    QVERIFY(QFile::rename(path + ".away", path));
    // The same store and connection are used again, so the earlier failure must not stick to
    // either. One row afterwards shows that the refused "a" was not kept for later.
    QVERIFY2(store.append(shareLogRow("b"), &error), qPrintable(error));
    QCOMPARE(alertRows().size(), 1);
}

void tst_AlertStore::missingTableIsReported() {
    test::TempAppFolder folder;
    {
        // The block ends the query before its connection, since locals are destroyed in reverse
        // order, and both are gone before the store opens the file.
        DbConnection c(QStringLiteral("drop"));
        QVERIFY(c.open(AppFolder::path(Known::ScheduleDb), nullptr));
        QSqlQuery q(c.database());
        QVERIFY(q.exec(QStringLiteral("DROP TABLE Alert")));
    }
    DbConnection connection(QStringLiteral("editor"));
    QString error;
    QVERIFY(!AlertStore(connection).append(shareLogRow("a"), &error));
    QVERIFY2(error.contains(QLatin1String("Alert")) && error.contains(QLatin1String("missing")),
             qPrintable(error));
}

void tst_AlertStore::savesWhileAnotherConnectionReads() {
    test::TempAppFolder folder;
    DbConnection connection(QStringLiteral("editor"));
    QString error;
    QVERIFY(AlertStore(connection).append(shareLogRow("first"), &error));
    QVERIFY(AlertStore(connection).append(shareLogRow("second"), &error));

    // A second connection under its own name, open at the same time as the one the store uses.
    DbConnection reader(QStringLiteral("reader"));
    QVERIFY(reader.open(AppFolder::path(Known::ScheduleDb), &error));
    {
        QSqlQuery open(reader.database());
        open.setForwardOnly(true);
        QVERIFY(open.exec(QStringLiteral("SELECT * FROM Alert")));
        // Two rows were saved and one has been fetched, so the SELECT is still in the middle of
        // its result.
        QVERIFY(open.next()); // the statement stays unfinished while the editor saves
        QElapsedTimer timer;
        timer.start();
        QVERIFY2(AlertStore(connection).append(shareLogRow("third"), &error), qPrintable(error));
        // A save that had to sit out the busy timeout would take at least this long, so success
        // alone is not enough.
        QVERIFY(timer.elapsed() < Db::BusyTimeoutMs);
    }
    QCOMPARE(alertRows().size(), 3);
}

void tst_AlertStore::readOnlyFolderIsSaid() {
    // Permission bits do not hold root back, so the save would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0)
        QSKIP("root may write any folder: run as a user without root rights");
    test::TempAppFolder folder;
    const QString databases = AppFolder::path(Known::Databases);
    const auto permissions = QFile::permissions(databases);
    // Read and execute let the owner list and enter the folder, but not create files in it.
    QVERIFY(QFile::setPermissions(databases, QFile::ReadOwner | QFile::ExeOwner));
    // A failing QVERIFY returns at once, so the guard gives the permissions back on that path. It
    // is declared after folder and therefore runs before folder is destroyed.
    auto restore = qScopeGuard([&] { QFile::setPermissions(databases, permissions); });
    DbConnection connection(QStringLiteral("editor"));
    QString error;
    QVERIFY(!AlertStore(connection).append(shareLogRow("a"), &error));
    QVERIFY2(error.contains(QStringLiteral("The folder %1 is read-only").arg(databases)), qPrintable(error));
    // The permissions are needed now, for reading the table below, so the guard is released and
    // its work done by hand.
    restore.dismiss();
    QFile::setPermissions(databases, permissions);
    QVERIFY(alertRows().isEmpty());
}

QTEST_GUILESS_MAIN(tst_AlertStore)
#include "tst_AlertStore.moc"
