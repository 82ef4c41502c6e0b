/*
 * Prints charts through PrintGraph and checks what comes out: a PDF read back as bytes, the
 * corrected settings, or the error box. A UiRecorder takes the place of the default printer, so
 * each printing test creates one first; given a file path it lets the print go there, and without
 * one PrintGraph fails. Orientation, quality, frame, margins and copies are passed as variables
 * because PrintGraph writes corrected values back into them. The page geometry is tested apart
 * from this, as plain arithmetic in printLayout.
 */
#include "ChartRequest.h"
#include "reports/libgraph/PrintGraph.h"
#include "tests/support/ui/UiSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kv::graph;
using namespace kv::graph::test;

namespace {

// Every stream of a PDF, inflated where it was deflated.
QByteArray pdfText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    // The raw file comes first in the result, since page dictionaries and /MediaBox can stand
    // outside the streams; inflated text is appended behind it.
    QByteArray out = pdf;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        // Skips the six letters of the keyword and the line end after it. A line end left in front
        // of the data would hide the zlib header and nothing would inflate.
        qsizetype begin = at + 6;
        if (pdf.mid(begin, 2) == "\r\n")
            begin += 2;
        else if (pdf.mid(begin, 1) == "\n")
            begin += 1;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        QByteArray data = pdf.mid(begin, end - begin);
        // qUncompress expects four big-endian bytes with the expected size before the zlib data,
        // which a PDF stream lacks. 64 << 20 gives the bytes 04 00 00 00.
        QByteArray sized(4, '\0');
        const quint32 guess = 64u << 20;
        sized[0] = char(guess >> 24);
        sized[1] = char(guess >> 16);
        sized[2] = char(guess >> 8);
        sized[3] = char(guess);
        // A stream that is not zlib data comes back empty and adds just a newline; its bytes are
        // still in the raw copy.
        const QByteArray inflated = qUncompress(sized + data);
        out += '\n' + inflated;
        // Steps over the nine letters of "endstream", whose tail would otherwise match as the
        // start of another stream.
        at = end + 9;
    }
    return out;
}

// Counts page objects by the character after the name, so that the page tree node, "/Type /Pages",
// is not taken for a page.
int pageCount(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page>") + pdf.count("/Type /Page "));
}

} // namespace

class tst_PrintGraph final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printsToTheDefaultPrinter();
    void refusedPrinter();
    void clamps_data();
    void clamps();
    void layout_data();
    void layout();
};

void tst_PrintGraph::printsToTheDefaultPrinter() {
    kv::test::UiRecorder ui;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    ui.answerDefaultPrinter(pdf);
    ImageSurface s(400, 200);
    Chart(2, 1).set(1, 1, 10).set(2, 1, 20).draw(s, windowRequest(1, 1, 2));
    int orient = 2, quality = 3, frame = 1, copies = 2;
    // Top, bottom, left, right in centimetres. 0 is raised to 1 and 40 lowered to 25, while 20 is
    // kept.
    std::array<float, 4> margins{0, 40, 20, 20};
    QVERIFY(PrintGraph(s, QStringLiteral("service logs on srv1"), orient, quality, frame, margins, copies));
    QCOMPARE(margins, (std::array<float, 4>{1, 25, 20, 20}));
    QCOMPARE(ui.shown().size(), 1);
    QCOMPARE(ui.shown().first().kind, QStringLiteral("defaultPrinter"));
    QVERIFY(QFileInfo(pdf).size() > 0);
    const QByteArray text = pdfText(pdf);
    // Two copies are two pages in the one file.
    QCOMPARE(pageCount(text), 2);
    // The title's glyphs map back to upper-case letters only.
    QVERIFY(text.contains("<0053>") || text.contains("0053"));
    // Matches the codes 0061 to 007A, the letters a to z, in four-digit hexadecimal.
    const QRegularExpression lower(QStringLiteral("<00(6[1-9a-fA-F]|7[0-9aA])>"));
    QVERIFY(!lower.match(QString::fromLatin1(text)).hasMatch());
    // Landscape A4.
    QVERIFY(text.contains("/MediaBox [0 0 841") || text.contains("/MediaBox [0 0 842"));
}

void tst_PrintGraph::refusedPrinter() {
    kv::test::UiRecorder ui;
    ImageSurface s(40, 20);
    int orient = 1, quality = 1, frame = 0, copies = 1;
    std::array<float, 4> margins{2, 2, 2, 2};
    // No answer was given to the recorder, so there is no printer: the call returns false and
    // shows exactly one message.
    QVERIFY(!PrintGraph(s, QStringLiteral("t"), orient, quality, frame, margins, copies));
    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(ui.shown().last().title, QStringLiteral("Graph library"));
    QCOMPARE(ui.shown().last().icon, QMessageBox::Critical);
    QCOMPARE(ui.lastMessage(), QStringLiteral("System Error 482\r\nin  PrintGraph.\r\n") +
                                   QString(80, QLatin1Char('-')) +
                                   QStringLiteral("\r\nRoot cause :\r\n\r\n"));
}

// The columns ending in "Back" hold what the variables must contain after the call. Between them
// the two rows pass both ends of each range: orientation 1 to 2, quality 0 to 3, frame 0 to 1,
// copies 1 to 10.
void tst_PrintGraph::clamps_data() {
    QTest::addColumn<int>("orient");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("orientBack");
    QTest::addColumn<int>("qualityBack");
    QTest::addColumn<int>("frameBack");
    QTest::addColumn<int>("copiesBack");
    QTest::newRow("0 is portrait, -1 draft, 0 copies one") << 0 << -1 << 5 << 0 << 1 << 0 << 1 << 1;
    QTest::newRow("5 is landscape, 15 copies ten") << 5 << 9 << -2 << 15 << 2 << 3 << 0 << 10;
}

void tst_PrintGraph::clamps() {
    QFETCH(int, orient);
    QFETCH(int, quality);
    QFETCH(int, frame);
    QFETCH(int, copies);
    kv::test::UiRecorder ui; // refuses the printer: the clamps are written back all the same
    ImageSurface s(40, 20);
    std::array<float, 4> margins{-3, 26, 1, 24.5};
    PrintGraph(s, QString(), orient, quality, frame, margins, copies);
    QTEST(orient, "orientBack");
    QTEST(quality, "qualityBack");
    QTEST(frame, "frameBack");
    QTEST(copies, "copiesBack");
    QCOMPARE(margins, (std::array<float, 4>{1, 25, 1, 24.5}));
}

void tst_PrintGraph::layout_data() {
    QTest::addColumn<int>("orient");
    QTest::addColumn<QList<float>>("margins");
    QTest::addColumn<double>("titleBottom");
    QTest::addColumn<QList<double>>("rect"); // x1, y1, x2, y2
    QTest::newRow("portrait, 2 cm all round")
        << 1 << QList<float>{2, 2, 2, 2} << 0.0 << QList<double>{2, 2, 19, 27.7};
    QTest::newRow("landscape") << 2 << QList<float>{2, 2, 2, 2} << 0.0 << QList<double>{2, 2, 27.7, 19};
    // The right edge would be 21 - 20 = 1, left of x1 = 20, so the minimum width applies: 20 + 2.5
    // = 22.5. The bottom, 29.7 - 25 = 4.7, is far enough below the top to stay.
    QTest::newRow("20 and 20 on portrait: 2.5 cm wide from 20 cm")
        << 1 << QList<float>{1, 25, 20, 20} << 0.0 << QList<double>{20, 1, 22.5, 4.7};
    QTest::newRow("a title below the top margin pushes the chart down")
        << 2 << QList<float>{2, 2, 2, 2} << 3.25 << QList<double>{2, 3.25, 27.7, 19};
    QTest::newRow("a title above the top margin changes nothing")
        << 2 << QList<float>{4, 2, 2, 2} << 3.25 << QList<double>{2, 4, 27.7, 19};
    // The title moves the top to 3, past which 4.7 leaves only 1.7, so the bottom becomes 3 + 2.5
    // = 5.5.
    QTest::newRow("the chart keeps 2.5 cm under a title")
        << 1 << QList<float>{1, 25, 2, 2} << 3.0 << QList<double>{2, 3, 19, 5.5};
}

void tst_PrintGraph::layout() {
    QFETCH(int, orient);
    QFETCH(QList<float>, margins);
    QFETCH(double, titleBottom);
    QFETCH(QList<double>, rect);
    const PrintLayout l = printLayout(orient, {margins[0], margins[1], margins[2], margins[3]}, titleBottom);
    QCOMPARE(l.x1, rect[0]);
    QCOMPARE(l.y1, rect[1]);
    // The far edges are paper size less margin, so they are compared with a tolerance for
    // rounding.
    QVERIFY(qAbs(l.x2 - rect[2]) < 1e-6);
    QVERIFY(qAbs(l.y2 - rect[3]) < 1e-6);
}

QTEST_MAIN(tst_PrintGraph)
#include "tst_PrintGraph.moc"
