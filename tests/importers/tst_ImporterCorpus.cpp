// Replays the inputs the fuzz target kept: the cutter and parsers hold their rules on every one, and
// importing one as an engine file stores exactly the parser's rows.

#include "common/AppFolder.h"
#include "fuzz/ReportInputCheck.h"
#include "importers/ReportImporter.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

using namespace kv;
using Rows = QList<QStringList>;

namespace {

// Cuts and parses the bytes by hand with the reader and parser alone, giving the rows the import
// is later held to. `lines` counts the lines read, whether or not they give a row.
Rows expectedRows(const fuzz::ReportInput& in, qint64* lines) {
    QBuffer buffer;
    buffer.setData(in.file);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(&buffer);
    ReportParser parser(in.kind, ParserFlavour::Log);
    // The separator has to be set before the first line is cut; without one a whole line counts as
    // a single field.
    parser.Parse(QStringLiteral(" "));
    QString line;
    Rows rows;
    *lines = 0;
    while (reader.next(line)) {
        // Counted before the row test, because a line too short for a row still counts in
        // linesRead.
        ++*lines;
        parser.Text(line);
        if (!parser.HasRow())
            continue;
        QStringList row;
        for (int c = 0; c < parser.columnCount(); ++c)
            row << QString::fromUtf8(parser.Column(c));
        rows << row;
    }
    return rows;
}

Rows storedRows(Kind kind) {
    return test::tableTexts(AppFolder::path(reportDatabase(kind)), QStringLiteral("Export"));
}

} // namespace

class tst_ImporterCorpus final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void replay_data();
    void replay();
};

void tst_ImporterCorpus::initTestCase() {
    // One folder serves the whole corpus, so a replay can find rows of an earlier input of the
    // same kind. The last comparison in replay() holds only if the import replaces them.
    m_home = std::make_unique<test::TempAppFolder>();
}

void tst_ImporterCorpus::cleanupTestCase() {
    m_home.reset();
}

void tst_ImporterCorpus::replay_data() {
    QTest::addColumn<QByteArray>("input");
    const QDir corpus(test::fixture(QStringLiteral("importers_corpus")));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    // An empty or misplaced corpus folder has to fail here, or the test would have nothing to
    // replay.
    QVERIFY2(!names.isEmpty(), qPrintable(corpus.path()));
    for (const QString& name : names) {
        QFile f(corpus.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << f.readAll();
    }
}

void tst_ImporterCorpus::replay() {
    QFETCH(QByteArray, input);
    const QString failure = fuzz::checkReportInput(input);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    const fuzz::ReportInput in = fuzz::splitInput(input);
    const QString path = AppFolder::path(Known::Log) + QStringLiteral("/corpus.log");
    QFile f(path);
    // Each input reuses this path; truncating keeps the tail of a longer earlier input out.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(in.file), qint64(in.file.size()));
    // Closing flushes the buffered bytes before the importer opens the same path.
    f.close();
    qint64 lines = 0;
    const Rows expected = expectedRows(in, &lines);
    const ImportResult r = ReportImporter(in.kind, ParserFlavour::Log).importFile(path);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.linesRead, lines);
    QCOMPARE(r.rowsStored, qint64(expected.size()));
    QCOMPARE(storedRows(in.kind), expected);
}

QTEST_GUILESS_MAIN(tst_ImporterCorpus)
#include "tst_ImporterCorpus.moc"
