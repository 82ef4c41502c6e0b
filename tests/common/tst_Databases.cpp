#include "common/AppFolder.h"
#include "common/AppSetup.h"
#include "common/Db.h"
#include "common/Schema.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <unistd.h>

using namespace kv;

class tst_Databases final : public QObject {
    Q_OBJECT

    static QStringList columnsOf(const QString& path, const QString& table) {
        QString error;
        DbConnection c(QStringLiteral("probe"));
        if (!c.open(path, &error))
            return {QStringLiteral("error: ") + error};
        QStringList names;
        const QSqlRecord r = c.database().record(table);
        for (int i = 0; i < r.count(); ++i)
            names << r.fieldName(i);
        return names;
    }

private Q_SLOTS:
    void freshFolderHoldsEveryDatabaseInWal();
    void missingTableIsAddedAndRowsKept();
    // A start that finds a database prepared leaves it alone; one taken out of WAL is prepared again.
    void aDatabaseOutOfWalIsPreparedAgain();
    void openExistingNeverCreates();
    void saveWhileAnotherConnectionHoldsAnUnfinishedSelect();
    void textComparisonsIgnoreCase();

    // A failed look-up is no missing table, and says why in SQLite's words.
    void tableStateTellsAbsentFromUnknown_data();
    void tableStateTellsAbsentFromUnknown();

    // Without rights to write the folder the alerts are still read, and a write says why it cannot be.
    void readOnlyFolderIsReadNotWritten_data();
    void readOnlyFolderIsReadNotWritten();
    void homeFromArgumentsThenEnvironment();
};

void tst_Databases::freshFolderHoldsEveryDatabaseInWal() {
    test::TempAppFolder home;
    QVERIFY2(home.prepareErrors().isEmpty(), qPrintable(home.prepareErrors().join('\n')));
    for (const char* folder : {"Databases/Alert", "Databases/Export", "log", "Alarm", "Inventory/Service",
                               "Captures", "script", "Help"})
        QVERIFY2(QFileInfo(home.path(folder)).isDir(), folder);
    QVERIFY(QFile::exists(home.path("regular.css")));
    QVERIFY(QFile::exists(home.path("Databases/Export/regular.css")));
    QVERIFY(!QFile::exists(home.path("SMTPServer.txt")));

    QCOMPARE(schema::allDatabases().size(), 14);
    for (const schema::Database& db : schema::allDatabases()) {
        const QString path = AppFolder::path(db.file);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(columnsOf(path, db.tables.first().name), db.tables.first().columnNames());
        DbConnection c(QStringLiteral("wal"));
        QVERIFY(c.open(path, nullptr));
        QSqlQuery q(c.database());
        QVERIFY(q.exec("PRAGMA journal_mode") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
    }
    QCOMPARE(columnsOf(AppFolder::path(Known::ScheduleDb), "Alert").first(), QStringLiteral("domains"));
    QCOMPARE(columnsOf(AppFolder::path(Known::ScheduleDb), "Alert").last(), QStringLiteral("SQL_Push"));
    QCOMPARE(columnsOf(AppFolder::path(Known::ReportActionDb), "Export").size(), 12);
}

void tst_Databases::missingTableIsAddedAndRowsKept() {
    test::TempAppFolder home;
    const QString path = AppFolder::path(Known::ScheduleDb);
    {
        DbConnection c(QStringLiteral("t"));
        QVERIFY(c.open(path, nullptr));
        QSqlQuery q(c.database());
        QVERIFY(q.exec("CREATE TABLE Keep (x TEXT)"));
        QVERIFY(q.exec("INSERT INTO Keep VALUES ('kept')"));
        QVERIFY(q.exec("DROP TABLE Alert"));
    }
    QVERIFY(PrepareApplicationFolder().isEmpty());
    DbConnection c(QStringLiteral("t"));
    QVERIFY(c.open(path, nullptr));
    QVERIFY(Db::hasTable(c.database(), "Alert"));
    QSqlQuery q(c.database());
    QVERIFY(q.exec("SELECT x FROM Keep") && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("kept"));
}

void tst_Databases::aDatabaseOutOfWalIsPreparedAgain() {
    test::TempAppFolder home;
    const QString path = AppFolder::path(Known::ReportServiceDb);
    {
        DbConnection c(QStringLiteral("t"));
        QVERIFY(c.open(path, nullptr));
        QSqlQuery q(c.database());
        QVERIFY(q.exec("PRAGMA journal_mode=DELETE") && q.next());
    }
    QVERIFY(PrepareApplicationFolder().isEmpty());
    DbConnection c(QStringLiteral("t"));
    QVERIFY(c.open(path, nullptr));
    QSqlQuery q(c.database());
    QVERIFY(q.exec("PRAGMA journal_mode") && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
}

void tst_Databases::openExistingNeverCreates() {
    test::TempAppFolder home(false);
    const QString path = home.path("Databases/Nothing.mdb");
    QString error;
    DbConnection c(QStringLiteral("missing"));
    QVERIFY(!c.open(path, &error));
    QVERIFY(error.contains("Nothing.mdb"));
    QVERIFY(!QFile::exists(path));
    QVERIFY(!c.isOpen());
}

void tst_Databases::saveWhileAnotherConnectionHoldsAnUnfinishedSelect() {
    test::TempAppFolder home;
    const QString path = AppFolder::path(Known::ScheduleDb);
    DbConnection reader(QStringLiteral("reader")), writer(QStringLiteral("writer"));
    QVERIFY(reader.open(path, nullptr) && writer.open(path, nullptr));
    QSqlQuery w(writer.database());
    for (int i = 0; i < 3; ++i)
        QVERIFY(w.exec("INSERT INTO Alert (server) VALUES ('a')"));
    QSqlQuery r(reader.database());
    r.setForwardOnly(true);
    QVERIFY(r.exec("SELECT server FROM Alert"));
    QVERIFY(r.next()); // statement still open
    QVERIFY2(w.exec("INSERT INTO Alert (server) VALUES ('b')"), qPrintable(w.lastError().text()));
    QSqlQuery count(writer.database());
    QVERIFY(count.exec("SELECT COUNT(*) FROM Alert") && count.next());
    QCOMPARE(count.value(0).toInt(), 4);
}

void tst_Databases::textComparisonsIgnoreCase() {
    test::TempAppFolder home;
    DbConnection c(QStringLiteral("nocase"));
    QVERIFY(c.open(AppFolder::path(Known::ScheduleDb), nullptr));
    QSqlQuery q(c.database());
    QVERIFY(q.exec("INSERT INTO Alert (SystemControl) VALUES ('SystemService')"));
    QVERIFY(q.prepare("SELECT COUNT(*) FROM Alert WHERE SystemControl = ?"));
    q.addBindValue(QStringLiteral("systemservice"));
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void tst_Databases::tableStateTellsAbsentFromUnknown_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("cause");
    QByteArray words;
    while (words.size() < 4096)
        words += "these are words, not a database\n";
    QByteArray noise(8192, Qt::Uninitialized);
    QRandomGenerator gen(20261231);
    for (char& c : noise)
        c = char(gen.bounded(256));
    QTest::newRow("empty file: a database without tables")
        << QByteArray() << int(Db::TableState::Absent) << "The table Alert is missing in the database";
    QTest::newRow("a text file") << words << int(Db::TableState::Unknown) << "file is not a database";
    QTest::newRow("random bytes") << noise << int(Db::TableState::Unknown) << "file is not a database";
}

void tst_Databases::tableStateTellsAbsentFromUnknown() {
    QFETCH(QByteArray, content);
    QFETCH(int, state);
    QFETCH(QString, cause);
    test::TempAppFolder home(false);
    const QString path = home.path("Spoilt.mdb");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QString name = QStringLiteral("spoilt");
    {
        // a plain connection: SQLite opens lazily, so only the look-up meets the content
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QString error;
        QCOMPARE(int(Db::tableState(db, "Alert", &error)), state);
        QVERIFY(!Db::hasTable(db, "Alert"));
        QVERIFY(!Db::requireTable(db, "Alert", path, &error));
        QVERIFY2(error.contains(cause) && error.contains(path), qPrintable(error));
        QVERIFY2(!error.contains("Unable to"), qPrintable(error));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // the working windows' open says the same at once
    QString error;
    DbConnection c(QStringLiteral("spoilt"));
    if (state == int(Db::TableState::Unknown)) {
        QVERIFY(!c.open(path, &error));
        QVERIFY2(error.contains(cause) && !error.contains("Unable to"), qPrintable(error));
    }
}

void tst_Databases::readOnlyFolderIsReadNotWritten_data() {
    QTest::addColumn<bool>("journalBeside");
    QTest::newRow("nothing beside: immutable") << false;
    QTest::newRow("-wal and -shm beside") << true;
}

void tst_Databases::readOnlyFolderIsReadNotWritten() {
    QFETCH(bool, journalBeside);
    if (::geteuid() == 0)
        QSKIP("root may write any folder: run as a user without root rights");
    test::TempAppFolder home;
    const QString path = AppFolder::path(Known::ScheduleDb);
    const QString folder = AppFolder::path(Known::Databases);
    DbConnection keeper(QStringLiteral("keeper"));
    {
        DbConnection c(QStringLiteral("seed"));
        QVERIFY(c.open(path, nullptr));
        QSqlQuery q(c.database());
        QVERIFY(q.exec("INSERT INTO Alert (server) VALUES ('srv01')"));
    }
    if (journalBeside) {
        // an open connection that has written keeps its -wal and -shm files
        QVERIFY(keeper.open(path, nullptr));
        QSqlQuery q(keeper.database());
        QVERIFY(q.exec("INSERT INTO Alert (server) VALUES ('srv02')"));
        QVERIFY(QFile::exists(path + "-wal") && QFile::exists(path + "-shm"));
    }
    const auto permissions = QFile::permissions(folder);
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    QFile::setPermissions(path, QFile::ReadOwner);
    auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, permissions);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    });

    QString error;
    DbConnection c(QStringLiteral("readonly"));
    QVERIFY2(c.open(path, &error), qPrintable(error));
    QCOMPARE(int(Db::tableState(c.database(), "Alert", &error)), int(Db::TableState::Present));
    QSqlQuery q(c.database());
    QVERIFY2(q.exec("SELECT COUNT(*) FROM Alert") && q.next(), qPrintable(q.lastError().text()));
    QCOMPARE(q.value(0).toInt(), journalBeside ? 2 : 1);
    const QString reason = Db::readOnlyReason(c.database());
    QVERIFY2(reason.contains("read-only") && reason.contains(folder), qPrintable(reason));
}

void tst_Databases::homeFromArgumentsThenEnvironment() {
    qputenv("KESTROVA_HOME", "/tmp/kv-env-home");
    QCOMPARE(AppFolder::resolve(QStringLiteral("/tmp/kv-arg")), QStringLiteral("/tmp/kv-arg"));
    QCOMPARE(AppFolder::resolve(QString()), QStringLiteral("/tmp/kv-env-home"));
    qunsetenv("KESTROVA_HOME");
    QVERIFY(!AppFolder::resolve(QString()).isEmpty());
}

QTEST_GUILESS_MAIN(tst_Databases)
#include "tst_Databases.moc"
