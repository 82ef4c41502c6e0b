/*
 * Checks the decoding of single lines and the splitting of a device's bytes into lines. The
 * decoding rows call decodeLine directly; the others drive LineReader over scripted devices, a
 * buffer or an endless file. A reader is asked for lines until next() returns false, and only then
 * do failed() and tooLong() tell a plain end from a read error or a line over the cap.
 */
#include "common/TextDecoder.h"
#include "tests/support/ScriptedDevice.h"

#include <QBuffer>
#include <QFile>
#include <QtTest>

using namespace kv;

namespace {

// Collects the lines that next() hands out. The failure flag is taken after the loop, because
// false from next() does not say by itself whether the data ended or a read failed.
QStringList readAll(QIODevice* device, bool* failed = nullptr) {
    LineReader reader(device);
    QStringList lines;
    QString line;
    while (reader.next(line))
        lines << line;
    if (failed)
        *failed = reader.failed();
    return lines;
}

} // namespace

class tst_TextDecoder final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesUtf8ElseWindows1252_data();
    void decodesUtf8ElseWindows1252();
    void lineEndsAcrossReads_data();
    void lineEndsAcrossReads();

    // The reader reads 1 MiB at a time: a CR LF split by that edge is still one line end.
    void crlfSplitAtTheReadersBuffer();

    // A line over the cap stops the reading at that line; the lines before it are read.
    void lineOverTheCapStops_data();
    void lineOverTheCapStops();

    // Endless data without a line end: the reader gives up after about the cap, not after the memory.
    void endlessLineEndsAtTheCap();
    void readErrorIsAFailureNotAnEnd();
};

void tst_TextDecoder::decodesUtf8ElseWindows1252_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("SRV01 Spooler") << QStringLiteral("SRV01 Spooler");
    QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC") << QStringLiteral("café €");
    QTest::newRow("utf-8 four bytes") << QByteArray("\xF0\x9F\x98\x80") << QString::fromUcs4(U"\U0001F600");
    QTest::newRow("1252 accents") << QByteArray("caf\xE9 M\xFCnchen") << QStringLiteral("café München");
    QTest::newRow("1252 high block") << QByteArray("\x80 \x93q\x94 \x9F")
                                     << QStringLiteral("€ \u201Cq\u201D \u0178");
    // These five bytes have no character in Windows-1252; each becomes the code point of the same
    // number, so 0x81 gives U+0081 and nothing is lost or replaced.
    QTest::newRow("1252 unassigned") << QByteArray("\x81\x8D\x8F\x90\x9D")
                                     << QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
    // one bad sequence makes the whole line Windows-1252
    QTest::newRow("mixed") << QByteArray("\xC3\xA9 \xE9") << QStringLiteral("Ã© é");
    // C0 AF is a two-byte form of the slash, which UTF-8 forbids, so the line falls back to
    // Windows-1252 instead of yielding a slash.
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << QStringLiteral("À¯");
    // ED A0 80 would be U+D800, half of a surrogate pair and not valid in UTF-8. Read as
    // Windows-1252 it is í, a no-break space and €.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QStringLiteral("í\u00A0€");
    // E2 opens a three-byte sequence, but only two bytes are there. The incomplete tail sends the
    // whole line to Windows-1252.
    QTest::newRow("cut at end") << QByteArray("ok \xE2\x82") << QStringLiteral("ok â‚");
    QTest::newRow("empty") << QByteArray() << QString();
}

void tst_TextDecoder::decodesUtf8ElseWindows1252() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeLine(bytes), text);
}

void tst_TextDecoder::lineEndsAcrossReads_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("lf") << QByteArray("a\nbb\nccc\n") << QStringList{"a", "bb", "ccc"};
    QTest::newRow("cr") << QByteArray("a\rbb\rccc") << QStringList{"a", "bb", "ccc"};
    QTest::newRow("crlf") << QByteArray("a\r\nbb\r\nccc\r\n") << QStringList{"a", "bb", "ccc"};
    QTest::newRow("mixed ends") << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
    // After "a" and its LF come LF, CR LF, CR and CR: four more ends, hence four empty lines
    // before "b".
    QTest::newRow("empty lines") << QByteArray("a\n\n\r\n\r\rb") << QStringList{"a", "", "", "", "", "b"};
    QTest::newRow("cr then crlf") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("lf cr is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    // An end at the very end of the data closes the last line and does not open another, empty
    // one.
    QTest::newRow("final cr") << QByteArray("a\r") << QStringList{"a"};
    QTest::newRow("only ends") << QByteArray("\r\n\r\n") << QStringList{"", ""};
    QTest::newRow("nothing") << QByteArray() << QStringList{};
    QTest::newRow("decoded per line")
        << QByteArray("\xE9t\xE9\r\n\xC3\xA9t\xC3\xA9") << QStringList{"été", "été"};
}

void tst_TextDecoder::lineEndsAcrossReads() {
    QFETCH(QByteArray, data);
    QFETCH(QStringList, lines);
    // The lines must not depend on the chunk size. Small chunks matter most for CR LF, whose two
    // bytes may then arrive in different reads.
    for (qint64 chunk : {1, 2, 3, 5, 64}) {
        test::ScriptedDevice device(data, chunk);
        // Starts as true, so the check below also shows that the helper wrote the flag.
        bool failed = true;
        QCOMPARE(readAll(&device, &failed), lines);
        QVERIFY(!failed);
    }
}

void tst_TextDecoder::crlfSplitAtTheReadersBuffer() {
    constexpr qsizetype read = qsizetype(1) << 20;
    // The CR falls on the last byte before the edge with the LF just after it, then both lie after
    // the edge, then both just before it.
    for (qsizetype crAt : {read - 1, read, read - 2}) {
        QByteArray data(crAt, 'x');
        data += "\r\nnext\r\n";
        QBuffer buffer(&data);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        LineReader reader(&buffer);
        QByteArray line;
        QVERIFY(reader.next(line));
        QCOMPARE(line.size(), crAt);
        QVERIFY(reader.next(line));
        QCOMPARE(line, QByteArray("next"));
        QVERIFY(!reader.next(line));
        // The count includes the line ends: crAt + 2 for the first line and 4 + 2 for "next",
        // which is the size of the data.
        QCOMPARE(reader.bytesConsumed(), qint64(data.size()));
    }
}

void tst_TextDecoder::lineOverTheCapStops_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("tooLong");
    QTest::newRow("at the cap") << QByteArray("12345678\nabc") << QStringList{"12345678", "abc"} << false;
    QTest::newRow("over, first line") << QByteArray("123456789\nabc") << QStringList{} << true;
    QTest::newRow("over, last line without end")
        << QByteArray("ab\r\n123456789") << QStringList{"ab"} << true;
    QTest::newRow("over, ended by cr") << QByteArray("ab\r123456789\rcd") << QStringList{"ab"} << true;
}

void tst_TextDecoder::lineOverTheCapStops() {
    QFETCH(QByteArray, data);
    QFETCH(QStringList, lines);
    QFETCH(bool, tooLong);
    for (qint64 chunk : {1, 3, 64}) {
        test::ScriptedDevice device(data, chunk);
        // The cap of 8 counts the bytes of the line without its end: "12345678" passes and
        // "123456789" does not.
        LineReader reader(&device, 8);
        QStringList got;
        QString line;
        while (reader.next(line))
            got << line;
        QCOMPARE(got, lines);
        QCOMPARE(reader.tooLong(), tooLong);
        // The stop is final. Another call must not go on with "abc" or "cd" behind the line that
        // was too long.
        QVERIFY(!reader.next(line));
    }
}

void tst_TextDecoder::endlessLineEndsAtTheCap() {
    QFile zero(QStringLiteral("/dev/zero"));
    if (!zero.open(QIODevice::ReadOnly))
        QSKIP("no /dev/zero here");
    LineReader reader(&zero);
    QByteArray line;
    QVERIFY(!reader.next(line));
    QVERIFY(reader.tooLong());
    QVERIFY(!reader.failed());
    // Twice the cap leaves room for what the reader fetched ahead, yet still proves that it
    // stopped.
    QVERIFY(zero.pos() <= 2 * LineReader::DefaultMaxLine);
}

void tst_TextDecoder::readErrorIsAFailureNotAnEnd() {
    // The first two lines with their ends take 4 + 4 = 8 bytes, the same as the last argument.
    test::ScriptedDevice device("one\ntwo\nthree\n", 4, 8);
    bool failed = false;
    const QStringList lines = readAll(&device, &failed);
    QVERIFY(failed);
    const QStringList before{"one", "two"};
    // How many whole lines come out before the error is left open. Those that do must be the first
    // ones, in order, and "three" must never be among them.
    QVERIFY(lines.size() <= before.size());
    QCOMPARE(lines, before.mid(0, lines.size()));
}

QTEST_GUILESS_MAIN(tst_TextDecoder)
#include "tst_TextDecoder.moc"
