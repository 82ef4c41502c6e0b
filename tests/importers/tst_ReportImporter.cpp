/*
 * Runs imports into database files in a temporary application folder and checks both the returned
 * ImportResult and what the table holds afterwards. Most tests write a log file or script a
 * device, import it, and read the Export table back; several store two old rows first to see
 * whether they are replaced or kept. A good import replaces the table's content, while a failed,
 * stopped or refused one must leave it as it was. Each test function creates its own TempAppFolder
 * before asking for a path, so no rows pass from one data row to the next.
 */
#include "common/AppFolder.h"
#include "common/Db.h"
#include "common/Schema.h"
#include "common/TextDecoder.h"
#include "importers/ReportImporter.h"
#include "tests/support/ScriptedDevice.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <optional>

using namespace kv;

// Lets the enum travel through QTest's data columns, which addColumn and QFETCH handle as
// meta-types.
Q_DECLARE_METATYPE(kv::Kind)
Q_DECLARE_METATYPE(kv::ImportFailure)
using Rows = QList<QStringList>;

namespace {

// Gives one-letter words in character order from `first`: letters(3) is "a b c" and letters(13,
// 'n') runs from n to z. Going past z would yield punctuation, so count has to stay within the
// alphabet.
QByteArray letters(int count, char first = 'a') {
    QByteArrayList words;
    for (int i = 0; i < count; ++i)
        words << QByteArray(1, char(first + i));
    return words.join(' ');
}

// Empty parts are kept, so an expected empty column is written as a doubled, leading or trailing
// space: "a b " gives three values, the last one empty.
QStringList split(const QString& values) {
    return values.split(' ');
}

QString dbPath(Kind kind) {
    return AppFolder::path(reportDatabase(kind));
}

Rows rowsOf(Kind kind) {
    return test::tableTexts(dbPath(kind), QStringLiteral("Export"));
}

// Changes the database outside the importer, to set up rows, triggers or damage. The query is
// declared after the connection, so it is destroyed first.
bool runSql(Kind kind, const QString& sql) {
    DbConnection c(QStringLiteral("setup"));
    if (!c.open(dbPath(kind), nullptr))
        return false;
    QSqlQuery q(c.database());
    return q.exec(sql);
}

// Stores two rows with the same text in each column, old1 and then old2. The INSERT names no
// columns, so the number of values has to match the table's column count exactly.
bool storeOldRows(Kind kind) {
    const int n = schema::fieldCount(kind);
    for (const char* value : {"'old1'", "'old2'"})
        if (!runSql(kind,
                    QStringLiteral("INSERT INTO Export VALUES (%1)").arg(QStringList(n, value).join(','))))
            return false;
    return true;
}

// Returns an empty path when the file cannot be opened or is written short. The file is closed on
// return, so the importer finds all its bytes on disk.
QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = AppFolder::path(Known::Log) + '/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// Names of files and subfolders alike, so a leftover journal or a newly created database shows up
// when two listings are compared.
QStringList databaseFolder() {
    return QDir(AppFolder::path(Known::Databases)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

class tst_ReportImporter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void importsTheFileRowsInOrder_data();
    void importsTheFileRowsInOrder();
    void alarmThenLogLeavesOnlyTheLogRows();
    void tellsTheLongestValueOfEachColumn();
    void commitsWhileAnotherConnectionReads();
    void failureLeavesEverythingUnchanged_data();
    void failureLeavesEverythingUnchanged();
    void reportsProgress();
    // A raised stop flag ends the import at the next report or line batch and rolls it back.
    void stopFlagRollsBack_data();
    void stopFlagRollsBack();

    // One import at a time into one database file; imports into other files go on meanwhile.
    void secondImportIntoTheSameDatabaseIsRefused();
};

void tst_ReportImporter::importsTheFileRowsInOrder_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("lines");
    QTest::addColumn<Rows>("expected");

    const QStringList full = split("a b c d e f g h i j k l m");
    // Nine lines give eight rows, as only the 11-field line gives none. The empty line gives a row
    // of 13 empty values, and a doubled or leading space makes an empty field that pushes the last
    // word, m, out of the row.
    QTest::newRow("service lines of every shape")
        << Kind::Service
        << QByteArray(letters(13) + "\n" +             // 13 fields
                      letters(12) + "\r\n" +           // 12, CR LF
                      letters(11) + "\n" +             // 11: no row
                      "\n" +                           // empty line
                      letters(15) + "\n" +             // 15
                      letters(13) + " \r\n" +          // trailing space
                      "a b  c d e f g h i j k l m\n" + // double space
                      " " + letters(13) + "\n" +       // leading space
                      letters(13, 'n'))                // no line end at the end
        << 9
        << Rows{full,
                split("a b c d e f g h i j k l "),
                QStringList(13, QString()),
                full,
                full,
                split("a b  c d e f g h i j k l"),
                split(" a b c d e f g h i j k l"),
                split("n o p q r s t u v w x y z")};
    // These bytes are not valid UTF-8: \xE9 is followed by a plain t. Read as Windows-1252, \xE9
    // is é, \xE8 is è and \x80 is the euro sign.
    QTest::newRow("Windows-1252 bytes")
        << Kind::Process << QByteArray("d t Soci\xE9t\xE9 s m v b D S Syst\xE8me \x80uro m a\n") << 1
        << Rows{split("d t Société s m v b D S Système €uro m a")};
    QTest::newRow("UTF-8 bytes") << Kind::Share << QByteArray("d t Société s m v b D S Système €uro m a\n")
                                 << 1 << Rows{split("d t Société s m v b D S Système €uro m a")};
    // The second line has no line end at all and still counts, so one CR makes two lines.
    QTest::newRow("lone CR ends a line")
        << Kind::Printer << QByteArray(letters(13) + "\r" + letters(13)) << 2 << Rows{full, full};
    const QByteArray big(40000, 'x');
    QTest::newRow("40,000-character line")
        << Kind::Socket << QByteArray("a b c d e f g h i " + big + " k l m\r\n") << 1
        << Rows{split("a b c d e f g h i " + QString::fromLatin1(big) + " k l m")};
    // The script table has 12 columns, one fewer than the others here. So 11 fields still give a
    // row with an empty last value, and 10 give none.
    QTest::newRow("script lines of 12, 11 and 10 fields")
        << Kind::Action << QByteArray(letters(12) + "\n" + letters(11) + "\n" + letters(10) + "\n") << 3
        << Rows{split("a b c d e f g h i j k l"), split("a b c d e f g h i j k ")};
    // An empty file is a successful import of nothing: the old rows are still removed.
    QTest::newRow("empty file") << Kind::Perfmon << QByteArray() << 0 << Rows{};
    QTest::newRow("only short lines") << Kind::Perfmon << QByteArray("a b c\nd e\n") << 2 << Rows{};

    QByteArray thousand;
    Rows rows;
    for (int i = 0; i < 1000; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Only i == 2 has five fields, so 1000 lines are read and 999 rows stored. The running
        // number sits in the tenth column, which shows up any lost or swapped row.
        thousand +=
            i == 2 ? QByteArray("a b c d e\n") : QByteArray("d t c s m v b D S " + n + " Running m a\n");
        if (i != 2)
            rows << split("d t c s m v b D S " + QString::number(i) + " Running m a");
    }
    QTest::newRow("1,000 lines, the third short") << Kind::Service << thousand << 1000 << rows;
}

void tst_ReportImporter::importsTheFileRowsInOrder() {
    QFETCH(Kind, kind);
    QFETCH(QByteArray, file);
    QFETCH(int, lines);
    QFETCH(Rows, expected);
    test::TempAppFolder home;
    QVERIFY(storeOldRows(kind));
    const QString path = writeFile(QStringLiteral("test.log"), file);
    // Both flavours import the same file into the same table, one after the other. The second pass
    // finds the first one's rows there, so equal results also show that rows are replaced and not
    // appended.
    for (ParserFlavour flavour : {ParserFlavour::Alarm, ParserFlavour::Log}) {
        ReportImporter importer(kind, flavour);
        const ImportResult r = importer.importFile(path);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.error, QString());
        QCOMPARE(r.linesRead, qint64(lines));
        QCOMPARE(r.rowsStored, qint64(expected.size()));
        QCOMPARE(rowsOf(kind), expected);
    }
}

void tst_ReportImporter::alarmThenLogLeavesOnlyTheLogRows() {
    test::TempAppFolder home;
    const QString alarm = writeFile("AlarmService.log", letters(13) + "\n" + letters(13) + "\n");
    const QString log = writeFile("Service.log", letters(13, 'A') + "\n");
    const ImportResult first = ReportImporter(Kind::Service, ParserFlavour::Alarm).importFile(alarm);
    QVERIFY(first.ok);
    // No old rows were stored here, so the first import has nothing to remove.
    QCOMPARE(first.rowsRemoved, qint64(0));
    QCOMPARE(rowsOf(Kind::Service).size(), 2);
    const ImportResult second = ReportImporter(Kind::Service, ParserFlavour::Log).importFile(log);
    QVERIFY(second.ok);
    QCOMPARE(second.rowsRemoved, qint64(2)); // the emptying tells what it took out
    QCOMPARE(rowsOf(Kind::Service), Rows{split("A B C D E F G H I J K L M")});
    // the rowids stored, as the table has them
    QCOMPARE(first.rowidRange, std::make_optional(std::make_pair(qint64(1), qint64(2))));
    // The rowids start again at 1 once the table has been emptied.
    QCOMPARE(second.rowidRange, std::make_optional(std::make_pair(qint64(1), qint64(1))));
    {
        // a trigger that adds a row after each: the stored rows' rowids have gaps
        DbConnection c("gaps");
        QVERIFY(c.open(AppFolder::path(reportDatabase(Kind::Service)), nullptr));
        QSqlQuery q(c.database());
        // The first row gets rowid 1 and its copy 2, the second row 3 and its copy 4. The imported
        // rows then sit at 1 and 3, which no unbroken range describes. The WHEN clause keeps a
        // copy from making another copy.
        QVERIFY(q.exec("CREATE TRIGGER twice AFTER INSERT ON Export WHEN NEW.Date <> 'copy' "
                       "BEGIN INSERT INTO Export (Date) VALUES ('copy'); END"));
    }
    const ImportResult gaps = ReportImporter(Kind::Service, ParserFlavour::Alarm).importFile(alarm);
    QVERIFY2(gaps.ok, qPrintable(gaps.error));
    // Rows added by the trigger are not counted, although the table now holds four.
    QCOMPARE(gaps.rowsStored, qint64(2));
    // Without a continuous run of rowids the range is left empty, as a range of 1 to 3 would take
    // in a copy.
    QVERIFY(!gaps.rowidRange);
}

// Checks the widths the importer reports against SQLite's own LENGTH, which counts characters and
// not bytes for text. The first line is UTF-8 and the second is not, so the encoding cannot be
// settled once for the whole file: read as Windows-1252, the first value would be 11 characters
// wide instead of 8.
void tst_ReportImporter::tellsTheLongestValueOfEachColumn() {
    test::TempAppFolder home;
    // wider in bytes than in characters (UTF-8, and Windows-1252 stored as UTF-8), then a shorter
    // value after a longer one, and an empty column
    const QString log = writeFile("Service.log", "Z\xC3\xBC\xC3\xBC\xC3\xBCrich b c d e f g h i j k l m\n"
                                                 "\xE9\xE9\xE9\xE9 bbbbbb c d e f g h i j k l m\n"
                                                 "a bb c d e f g h i j k l m\n");
    const ImportResult r = ReportImporter(Kind::Service, ParserFlavour::Log).importFile(log);
    QVERIFY2(r.ok, qPrintable(r.error));
    const QStringList columns = schema::exportTable(Kind::Service).columnNames();
    // One width for each table column, in table order, so the index can be shared below.
    QCOMPARE(r.longest.size(), columns.size());
    DbConnection c("longest");
    QVERIFY(c.open(dbPath(Kind::Service), nullptr));
    for (int i = 0; i < columns.size(); ++i) {
        QSqlQuery q(c.database());
        QVERIFY(q.exec(QStringLiteral("SELECT MAX(LENGTH(\"%1\")) FROM Export").arg(columns.at(i))) && q.next());
        QCOMPARE(r.longest.at(i), q.value(0).toInt());
    }
    QCOMPARE(r.longest.first(), 8); // "Züüürich": 8 characters in 11 bytes
}

// A half-read SELECT keeps its read transaction open during the import. The commit must succeed
// all the same, and the reader must go on seeing the rows as they were when it started.
void tst_ReportImporter::commitsWhileAnotherConnectionReads() {
    test::TempAppFolder home;
    QVERIFY(storeOldRows(Kind::Service));
    DbConnection reader(QStringLiteral("list"));
    QVERIFY(reader.open(dbPath(Kind::Service), nullptr));
    QSqlQuery unfinished(reader.database());
    // Forward-only keeps Qt from caching rows, so the second next() really steps the open
    // statement after the commit.
    unfinished.setForwardOnly(true);
    QVERIFY(unfinished.exec(QStringLiteral("SELECT * FROM Export")));
    QVERIFY(unfinished.next());

    const QString log = writeFile("Service.log", letters(13) + "\n");
    const ImportResult r = ReportImporter(Kind::Service, ParserFlavour::Log).importFile(log);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(unfinished.next()); // the reader still sees its own snapshot
    QCOMPARE(unfinished.value(0).toString(), QStringLiteral("old2"));
    // Ends the old snapshot before the table is read again for the new row.
    unfinished.finish();
    QCOMPARE(rowsOf(Kind::Service), Rows{split("a b c d e f g h i j k l m")});
}

// `what` picks the damage done in the test, `cause` is a part of the expected message, and `side`
// says whether the database or the file is blamed. In `cause`, %1 stands for the file's path and
// %2 for the database's, both filled in once they are known.
void tst_ReportImporter::failureLeavesEverythingUnchanged_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<ImportFailure>("side");
    QTest::newRow("missing database") << "missing database"
                                      << "Database not found" << ImportFailure::Database;
    QTest::newRow("missing table") << "missing table"
                                   << "table Export is missing" << ImportFailure::Database;
    QTest::newRow("missing column") << "missing column"
                                    << "alarm" << ImportFailure::Database;
    // The row is refused after two good ones have gone in, so this case depends on the rollback
    // and not on an early check.
    QTest::newRow("row refused on line 3") << "refused row"
                                           << "Line 3" << ImportFailure::Database;
    QTest::newRow("missing file") << "missing file"
                                  << "Cannot open the file" << ImportFailure::File;
    QTest::newRow("folder for a file") << "folder"
                                       << "No file to import" << ImportFailure::File;
    QTest::newRow("no file chosen") << "empty path"
                                    << "No file to import" << ImportFailure::File;
    QTest::newRow("read error in the middle") << "read error"
                                              << "the disk went away" << ImportFailure::File;
    QTest::newRow("line over 1 MiB") << "long line"
                                     << "Line 3 of %1 is too long (over 1 MiB); nothing was imported"
                                     << ImportFailure::File;
    // SQLite's own words, not the table reported missing
    QTest::newRow("database is garbage")
        << "garbage database"
        << "Cannot open the database %2: file is not a database" << ImportFailure::Database;
}

// Damages one thing, notes the state after the damage, imports, and compares. The result must be a
// failure with the right cause and side, no rows counted, the same files in the database folder
// and the same rows in the table.
void tst_ReportImporter::failureLeavesEverythingUnchanged() {
    QFETCH(QString, what);
    QFETCH(QString, cause);
    QFETCH(ImportFailure, side);
    test::TempAppFolder home;
    const Kind kind = Kind::Service;
    const QString db = dbPath(kind);
    QVERIFY(storeOldRows(kind));
    if (what == "missing database")
        QVERIFY(QFile::remove(db));
    if (what == "missing table")
        QVERIFY(runSql(kind, "DROP TABLE Export"));
    if (what == "missing column")
        QVERIFY(runSql(kind, "ALTER TABLE Export DROP COLUMN alarm"));
    // Fires for the third line only, whose first field is "bad"; ABORT makes that INSERT fail with
    // the trigger's message.
    if (what == "refused row")
        QVERIFY(runSql(kind, "CREATE TRIGGER refuse BEFORE INSERT ON Export WHEN NEW.Date = 'bad' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The rows are read after the damage, so a dropped table or column is part of the expected
    // state. A garbage file has no rows to read and is left out here and in the final comparison.
    const Rows before = what == "garbage database" ? Rows{} : rowsOf(kind);
    if (what == "garbage database") {
        QFile garbage(db);
        QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Repeated bytes carry no SQLite header, so SQLite itself turns the file down.
        garbage.write(QByteArray(4096, '\x5a'));
    }
    // Taken after the damage too: a removed database is missing from this list and must still be
    // missing afterwards.
    const QStringList filesBefore = databaseFolder();

    QByteArray lines = letters(13) + "\n" + letters(13) + "\nbad b c d e f g h i j k l m\n" + letters(13);
    if (what == "long line")
        lines = letters(13) + "\n" + letters(13) + "\n" + QByteArray(LineReader::DefaultMaxLine + 1, 'x') +
                "\n" + letters(13);
    QString file = writeFile("Service.log", lines);
    if (what == "missing file")
        file = AppFolder::path(Known::Log) + "/Nothing.log";
    if (what == "folder")
        file = AppFolder::path(Known::Log);
    if (what == "empty path")
        file.clear();
    ReportImporter importer(kind, ParserFlavour::Log);
    ImportResult r;
    // A read error half-way is hard to get from a real file, so a scripted device goes in through
    // importDevice, with the path passed along beside it.
    if (what == "read error") {
        test::ScriptedDevice device(lines, 0, lines.size());
        r = importer.importDevice(&device, file);
    } else {
        r = importer.importFile(file);
    }
    QVERIFY(!r.ok);
    cause.replace("%1", QDir::toNativeSeparators(file)).replace("%2", QDir::toNativeSeparators(db));
    QVERIFY2(r.error.contains(cause), qPrintable(r.error));
    QCOMPARE(r.failure, side);
    // Qt's SQLite driver puts general words such as "Unable to execute statement" in front of the
    // cause; the message should carry the cause alone.
    QVERIFY2(!r.error.contains("Unable to"), qPrintable(r.error));
    QCOMPARE(r.rowsStored, qint64(0));
    QCOMPARE(databaseFolder(), filesBefore);
    if (what != "garbage database")
        QCOMPARE(rowsOf(kind), before);
    // Opening a missing SQLite file normally creates an empty one, so the import must not leave a
    // new database behind.
    if (what == "missing database") {
        QVERIFY(r.error.contains(db));
        QVERIFY(!QFile::exists(db));
    }
}

// Feeds 2000 lines through a device and checks the row observer, the order and content of the
// progress reports, and that the import call does not run the event loop.
void tst_ReportImporter::reportsProgress() {
    test::TempAppFolder home;
    QByteArray lines;
    for (int i = 0; i < 2000; ++i)
        lines += letters(13) + "\n";
    bool timerFired = false;
    // A zero timer fires as soon as events are processed, so it is still pending after the import
    // only if none were.
    QTimer::singleShot(0, this, [&] { timerFired = true; });
    QList<ImportProgress> reports;
    ReportImporter importer(Kind::Service, ParserFlavour::Log);
    int observed = 0;
    // Called once for each row. Columns count from 0, so index 9 is the tenth letter, j, and all
    // 2000 rows should match.
    importer.setRowObserver([&](const ReportParser& row) {
        observed += row.Column(9) == QByteArrayView("j") ? 1 : 0; // the resource column
    });
    importer.setProgress([&](const ImportProgress& p) { reports << p; });
    test::ScriptedDevice device(lines, 2048, -1, 4);
    const ImportResult r = importer.importDevice(&device, QStringLiteral("slow"));
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(!timerFired); // no events served: a window imports on a worker thread
    // At least the opening report, one on the way and the closing one.
    QVERIFY(reports.size() >= 3);
    QCOMPARE(reports.first().linesRead, qint64(0)); // the table emptied, before the first line
    QCOMPARE(reports.last().linesRead, qint64(2000));
    QCOMPARE(reports.last().rowsStored, qint64(2000));
    QCOMPARE(observed, 2000);
    QCOMPARE(reports.last().bytesRead, qint64(lines.size()));
    // Neighbouring reports may repeat a line count but never go back.
    for (qsizetype i = 1; i < reports.size(); ++i)
        QVERIFY(reports.at(i).linesRead >= reports.at(i - 1).linesRead);
}

// The number is the index of the progress report that raises the flag; -1 raises it before the
// import starts.
void tst_ReportImporter::stopFlagRollsBack_data() {
    QTest::addColumn<int>("stopAtReport");
    QTest::newRow("raised before the import") << -1;
    QTest::newRow("at the first report") << 0;
    QTest::newRow("half-way") << 1;
}

void tst_ReportImporter::stopFlagRollsBack() {
    QFETCH(int, stopAtReport);
    test::TempAppFolder home;
    QVERIFY(storeOldRows(Kind::Service));
    const Rows before = rowsOf(Kind::Service);
    QByteArray lines;
    for (int i = 0; i < 2000; ++i)
        lines += letters(13) + "\n";
    // Already true for -1. In the other cases the progress callback raises it from inside the
    // running import.
    std::atomic_bool stop = stopAtReport < 0;
    int reports = 0;
    qint64 linesAtStop = -1;
    ReportImporter importer(Kind::Service, ParserFlavour::Log);
    importer.setStopFlag(&stop);
    importer.setProgress([&](const ImportProgress& p) {
        // Compares the count before this report, so 0 matches the first report and 1 the second;
        // -1 never matches.
        if (reports++ == stopAtReport) {
            stop = true;
            linesAtStop = p.linesRead;
        }
    });
    test::ScriptedDevice device(lines, 2048, -1, 4);
    const ImportResult r = importer.importDevice(&device, QStringLiteral("slow"));
    QVERIFY(!r.ok);
    QCOMPARE(r.failure, ImportFailure::Stopped);
    QCOMPARE(r.rowsStored, qint64(0));
    QVERIFY(r.error.contains("slow"));
    QVERIFY(r.linesRead < 2000);
    // When the flag was up from the start, linesAtStop is still -1 and counts as 0, so at most 64
    // lines may be read. Otherwise the allowance starts at the line count of the stopping report.
    QVERIFY(r.linesRead <= qMax<qint64>(linesAtStop, 0) + 64); // within one batch of lines
    // For -1 this means no report at all, for 0 one and for 1 two.
    QCOMPARE(reports, stopAtReport + 1);                       // no report after the stop
    QCOMPARE(rowsOf(Kind::Service), before);
    // A stopped import must also give up its claim on the database, or the next one would be
    // refused as running.
    QVERIFY(!importRunningInto(dbPath(Kind::Service)));
    // the database takes the next import
    test::ScriptedDevice again(lines);
    // The importer still points at this flag, so it has to be lowered before the same importer is
    // used again. The callback cannot raise it a second time, because `reports` is already past
    // stopAtReport.
    stop = false;
    QVERIFY(importer.importDevice(&again, QStringLiteral("again")).ok);
    QCOMPARE(rowsOf(Kind::Service).size(), 2000);
}

// Starts two further imports from the progress callback of a running one. That makes the overlap
// certain without threads or timing: the one aimed at the same database must be refused, while the
// one into another database must finish.
void tst_ReportImporter::secondImportIntoTheSameDatabaseIsRefused() {
    test::TempAppFolder home;
    QByteArray lines;
    for (int i = 0; i < 2000; ++i)
        lines += letters(13) + "\n";
    const QString other = writeFile("Process.log", letters(13) + "\n");
    // Empty until the first report, which lets the callback start the inner imports only once and
    // lets the end of the test tell that they ran.
    std::optional<ImportResult> sameFile, otherFile;
    bool runningSeen = false;
    ReportImporter importer(Kind::Service, ParserFlavour::Log);
    importer.setProgress([&](const ImportProgress&) {
        runningSeen = runningSeen || importRunningInto(dbPath(Kind::Service));
        if (!sameFile) {
            // the same file spelt another way
            ReportImporter same(Kind::Service, ParserFlavour::Log);
            // Going up and back into the folder gives a different string for the same file, so a
            // plain comparison of the path texts would miss the clash.
            same.setDatabasePath(AppFolder::path(Known::Databases) + "/../Databases/" +
                                 QFileInfo(dbPath(Kind::Service)).fileName());
            sameFile = same.importFile(other);
            otherFile = ReportImporter(Kind::Process, ParserFlavour::Log).importFile(other);
        }
    });
    test::ScriptedDevice device(lines, 2048, -1, 4);
    QVERIFY(importer.importDevice(&device, QStringLiteral("slow")).ok);
    QVERIFY(runningSeen);
    QVERIFY(!importRunningInto(dbPath(Kind::Service)));
    // The refusal is returned as a result at once, without waiting for the outer import to end.
    QVERIFY(sameFile && !sameFile->ok);
    QCOMPARE(sameFile->failure, ImportFailure::Running);
    QVERIFY(otherFile && otherFile->ok);
    QCOMPARE(rowsOf(Kind::Process).size(), 1);
    // The outer import's rows are all there and the refused one added none.
    QCOMPARE(rowsOf(Kind::Service).size(), 2000);
}

QTEST_GUILESS_MAIN(tst_ReportImporter)
#include "tst_ReportImporter.moc"
