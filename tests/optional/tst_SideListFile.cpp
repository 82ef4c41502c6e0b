/*
 * Checks how a `SideListFile` turns a text file into a list of values and how it adds one value at
 * the end. Loading is tested from raw bytes to strings, appending from bytes before to bytes
 * after, and one test goes round both. Failures are produced by a folder in the file's place and
 * by `FullDiskFile`, a file that runs out of room at a chosen byte. The tests that use a list
 * first set up a temporary application folder, in which the list's path then lies.
 */
#include "optional/SideListFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace kv;

namespace {

// A file that cannot be opened reads as empty, the same as one with no bytes. A test that needs to
// tell the two apart asks `QFileInfo::exists`.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file on a disk with room for `room` more bytes: a write beyond it stores what fits, and the next
// write fails as a full disk does.
class FullDiskFile final : public QFile {
public:
    FullDiskFile(const QString& name, qint64 room)
        : QFile(name)
        , m_room(room) {}

protected:
    // With room for 3 bytes, a write of 8 stores 3 and returns 3, a short write and not an error.
    // The next call finds no room, sets the error text and returns -1.
    qint64 writeData(const char* data, qint64 len) override {
        if (m_room == 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 n = qMin(len, m_room);
        const qint64 written = QFile::writeData(data, n);
        // A failed write returns -1; subtracting that would add room, so the count changes only
        // for bytes really taken.
        if (written > 0)
            m_room -= written;
        return written;
    }

private:
    // Bytes the file still accepts. It cannot fall below zero, because no write passes on more
    // than this number.
    qint64 m_room;
};

} // namespace

class tst_SideListFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsLines_data();
    void loadsLines();
    void missingFileIsEmptyAndNotCreated();
    void appends_data();
    void appends();
    void emptyValueWritesNothing();
    void appendRoundTrips();
    void failedAppendNamesTheFile();
    void fullDiskLeavesNoCutOffValue_data();
    void fullDiskLeavesNoCutOffValue();
};

// A line end closes a line and does not open another: "a\r\n" is one value, "a\r\n\r\n" is "a" and
// an empty one, and a file with no bytes has no values at all.
void tst_SideListFile::loadsLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("one line end") << QByteArray("\r\n") << QStringList{QString()};
    QTest::newRow("blanks and empty line")
        << QByteArray("alpha\r\n\r\n beta \r\n") << QStringList{"alpha", "", " beta "};
    QTest::newRow("cr alone ends lines") << QByteArray("a\rb\rc") << QStringList{"a", "b", "c"};
    QTest::newRow("lf alone ends lines") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    // CR LF counts as one end, not two; otherwise an empty value would appear between "a" and "b".
    QTest::newRow("mixed ends") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("last line without end") << QByteArray("a\r\nlast") << QStringList{"a", "last"};
    QTest::newRow("empty last line") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
    QTest::newRow("repeats kept") << QByteArray("x\r\nx\r\n") << QStringList{"x", "x"};
    QTest::newRow("utf-8") << QByteArray("Z\xC3\xBCrich\r\n")
                           << QStringList{QString::fromUtf8("Z\xC3\xBCrich")};
    // The byte FC followed by "r" is not valid UTF-8, so these bytes have to be read as
    // Windows-1252, where 80 is the euro sign. The row above holds the same name in UTF-8.
    QTest::newRow("windows-1252") << QByteArray("Z\xFCrich \x80\r\n")
                                  << QStringList{QString::fromUtf8("Z\xC3\xBCrich \xE2\x82\xAC")};
}

void tst_SideListFile::loadsLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, values);
    test::TempAppFolder folder;
    const SideListFile list(Known::SideListSite);
    writeAll(list.path(), bytes);
    QCOMPARE(list.load(), values);
}

void tst_SideListFile::missingFileIsEmptyAndNotCreated() {
    test::TempAppFolder folder;
    const SideListFile list(Known::SideListCustomer);
    QVERIFY(list.load().isEmpty());
    QVERIFY(!QFileInfo::exists(list.path()));
    // The name comes from the `Known` entry and the directory from the temporary folder, which
    // therefore has to be set up before the list is used.
    QCOMPARE(list.path(), folder.path("Customer.txt"));
}

// The new value is always followed by CR LF, whatever ends the file already uses. Existing bytes
// are kept as they are, and an end is added to the old last line only if it has none.
void tst_SideListFile::appends_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("missing file is created")
        << false << QByteArray() << "smtp.example.com" << QByteArray("smtp.example.com\r\n");
    QTest::newRow("empty file") << true << QByteArray() << "a" << QByteArray("a\r\n");
    QTest::newRow("after crlf") << true << QByteArray("a\r\n") << "b" << QByteArray("a\r\nb\r\n");
    QTest::newRow("last line without end gets one")
        << true << QByteArray("a\r\nold") << "new" << QByteArray("a\r\nold\r\nnew\r\n");
    QTest::newRow("after lf alone") << true << QByteArray("a\n") << "b" << QByteArray("a\nb\r\n");
    // A lone CR or LF already ends the last line. Adding CR LF there would put an empty value
    // before "b".
    QTest::newRow("after cr alone") << true << QByteArray("a\r") << "b" << QByteArray("a\rb\r\n");
    // One blank is a value and is written; nothing but the empty string counts as nothing to save.
    QTest::newRow("one blank") << true << QByteArray() << " " << QByteArray(" \r\n");
    QTest::newRow("repeat written again") << true << QByteArray("x\r\n") << "x" << QByteArray("x\r\nx\r\n");
    QTest::newRow("written as utf-8")
        << true << QByteArray() << QString::fromUtf8("\xE2\x82\xAC") << QByteArray("\xE2\x82\xAC\r\n");
}

void tst_SideListFile::appends() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    test::TempAppFolder folder;
    const SideListFile list(Known::SideListSmtpServer);
    if (exists)
        writeAll(list.path(), before);
    QString error;
    QCOMPARE(list.append(value, &error), SideListFile::AppendResult::Appended);
    // A successful append leaves the caller's error text empty.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readAll(list.path()), after);
}

void tst_SideListFile::emptyValueWritesNothing() {
    test::TempAppFolder folder;
    const SideListFile list(Known::SideListManager);
    // Called without an error pointer, which is allowed. The result differs from `Failed`, so a
    // caller can stay quiet here and report a real failure.
    QCOMPARE(list.append(QString()), SideListFile::AppendResult::NothingToSave);
    QVERIFY(!QFileInfo::exists(list.path()));
}

void tst_SideListFile::appendRoundTrips() {
    test::TempAppFolder folder;
    const SideListFile list(Known::SideListSmtpAddress);
    // The file starts without a line end, so the first append has to finish "first" before adding
    // its own line. The last value repeats "first" and must come back as a separate entry.
    writeAll(list.path(), "first");
    const QStringList values{" padded ", QString::fromUtf8("M\xC3\xBCller"), "first"};
    for (const QString& v : values)
        QCOMPARE(list.append(v), SideListFile::AppendResult::Appended);
    QCOMPARE(list.load(), QStringList{"first"} + values);
}

void tst_SideListFile::failedAppendNamesTheFile() {
    test::TempAppFolder folder;
    const SideListFile list(Known::SideListDashboard);
    QVERIFY(QDir().mkpath(list.path())); // a folder where the file should be
    QString error;
    QCOMPARE(list.append(QStringLiteral("x"), &error), SideListFile::AppendResult::Failed);
    QVERIFY2(error.contains(QLatin1String("Dashboard.txt")), qPrintable(error));
}

// "branch" with its CR LF needs 8 bytes. Room for 3 stops inside the word, and room for 6 stops
// just before the line end. With "old" unfinished, room for 2 is used up by the end of that line
// before the value begins.
void tst_SideListFile::fullDiskLeavesNoCutOffValue_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<qint64>("room");
    QTest::newRow("no room at all") << QByteArray("a\r\n") << qint64(0);
    QTest::newRow("room for half the value") << QByteArray("a\r\n") << qint64(3);
    QTest::newRow("room for the line end of the last line only") << QByteArray("a\r\nold") << qint64(2);
    QTest::newRow("all but the line end") << QByteArray("") << qint64(6);
}

void tst_SideListFile::fullDiskLeavesNoCutOffValue() {
    QFETCH(QByteArray, before);
    QFETCH(qint64, room);
    test::TempAppFolder folder;
    const SideListFile list(Known::SideListSite);
    writeAll(list.path(), before);
    // This overload of `append` takes the file to write through, so the test can hand it one that
    // fills up.
    FullDiskFile file(list.path(), room);
    QString error;
    QCOMPARE(list.append(file, QStringLiteral("branch"), &error), SideListFile::AppendResult::Failed);
    QVERIFY2(error.contains(QLatin1String("Site.txt")) &&
                 error.contains(QLatin1String("No space left on device")),
             qPrintable(error));
    // A failed append has to take back what it had already written, down to the end it gave to
    // "old". `file` is still in scope here, so the old content must be on disk by the time
    // `append` returns.
    QCOMPARE(readAll(list.path()), before);
}

// The tests use no widgets, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_SideListFile)
#include "tst_SideListFile.moc"
