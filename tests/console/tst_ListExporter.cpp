/*
 * Compares the bytes ListExporter writes as HTML, CSV and text with literal expectations, so
 * spacing, CRLF line ends and escapes are all pinned. TextList stands in for the console's list,
 * and the helpers html(), csv() and text() run one export each into a memory buffer and hand back
 * its bytes. FullDisk replaces the buffer where writing must fail. The later tests pass callbacks
 * to see how often an export of many rows calls out and that a false answer ends it.
 */
#include "console/ListExporter.h"

#include <QAbstractTableModel>
#include <QBuffer>
#include <QTest>

using namespace kv;

namespace {

// A list of texts as the console shows it.
class TextList final : public QAbstractTableModel {
public:
    // The headers alone set the column count, so a row needs at least as many cells as there are
    // headers: data() indexes with at(), which does no padding.
    TextList(QStringList headers, QList<QStringList> rows)
        : m_headers(std::move(headers))
        , m_rows(std::move(rows)) {}
    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(m_headers.size()); }
    QVariant data(const QModelIndex& i, int role) const override {
        return role == Qt::DisplayRole ? QVariant(m_rows.at(i.row()).at(i.column())) : QVariant();
    }
    // Vertical headers and roles other than the display text give an invalid QVariant, so only
    // column titles come out of here.
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        return role == Qt::DisplayRole && o == Qt::Horizontal ? QVariant(m_headers.at(s)) : QVariant();
    }

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
};

// Refuses every write, as a full disk does.
class FullDisk final : public QIODevice {
public:
    // The device has to be open, since QIODevice refuses a write on a closed one itself and
    // writeData() would not be reached.
    FullDisk() {
        open(QIODevice::WriteOnly);
        setErrorString("No space left on device");
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // -1 is QIODevice's sign for an error. The error text set in the constructor stays as it is,
    // and failingDevice() reads it back afterwards.
    qint64 writeData(const char*, qint64) override { return -1; }
};

// The second row's empty name makes each format show how it writes an empty cell: blanks in text,
// nothing or an enclosed nothing in CSV, one &nbsp; in HTML.
const TextList& example() {
    static const TextList list({"ID", "Name"}, {{"1", "Alpha"}, {"22", ""}});
    return list;
}

QByteArray html(const QAbstractItemModel& list) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    // A false return becomes a marker text, so the byte comparison in the test fails visibly
    // instead of comparing half an export.
    if (!ListExporter::writeHtml(&b, list, "Kestrova Suite", "regular.css"))
        return "<failed>";
    return b.data();
}

QByteArray csv(const QAbstractItemModel& list, const QString& separator = ";", const QString& enclose = {}) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    ListExporter::CsvOptions o;
    o.separator = separator;
    o.enclose = enclose;
    if (!ListExporter::writeCsv(&b, list, o))
        return "<failed>";
    return b.data();
}

QByteArray text(const QAbstractItemModel& list, int maxChar = 250) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    if (!ListExporter::writeText(&b, list, maxChar, QLatin1Char('*'), true))
        return "<failed>";
    return b.data();
}

} // namespace

class tst_ListExporter final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileNames();
    void twoRowExample();
    void htmlEscapes();
    void csvQuoting_data();
    void csvQuoting();
    void longTexts();
    void servesEventsOnLongLists();
    void failingDevice();
};

// The date comes first as month, day and four-digit year with leading zeros, so 5 January 2027
// gives 01052027. The CSV name alone has a further dash before its extension.
void tst_ListExporter::fileNames() {
    const QDate d(2026, 12, 24);
    QCOMPARE(ListExporter::fileName(ListExporter::Format::Html, "Alert", d), QString("12242026-Alert.html"));
    QCOMPARE(ListExporter::fileName(ListExporter::Format::Text, "Alert", d), QString("12242026-Alert.txt"));
    QCOMPARE(ListExporter::fileName(ListExporter::Format::Csv, "Export", QDate(2027, 1, 5)),
             QString("01052027-Export-.csv"));
}

void tst_ListExporter::twoRowExample() {
    // A column is as wide as its longest value or title, plus two blanks: "Alpha" beats "Name", so
    // 5 + 2 = 7 characters, and "ID" gives 2 + 2 = 4. The row of asterisks covers the width
    // without the two blanks.
    QCOMPARE(text(example()), QByteArray("ID  Name   \r\n"
                                         "**  *****  \r\n"
                                         "1   Alpha  \r\n"
                                         "22         \r\n"));
    // The separator closes each cell, the last one included, and an empty line ends the file.
    QCOMPARE(csv(example()), QByteArray("ID;Name;\r\n1;Alpha;\r\n22;;\r\n\r\n"));
    QCOMPARE(csv(example(), ";", "\""),
             QByteArray("\"ID\";\"Name\";\r\n\"1\";\"Alpha\";\r\n\"22\";\"\";\r\n\r\n"));
    // A title shorter than the longest value of its column is filled up with &nbsp;: "Name" has 4
    // characters against 5 in "Alpha", hence one. "ID" and "22" are equally long and get none.
    // Cells are not filled up, apart from the single &nbsp; of an empty one.
    QCOMPARE(html(example()), QByteArray("<html>\r\n<head>\r\n<title>Kestrova Suite</title>\r\n"
                                         "<link href='regular.css' rel='stylesheet' type='Text/css'>\r\n"
                                         "</head>\r\n<body>\r\n"
                                         "<table width='75%' border='1' align='center'>\r\n\r\n"
                                         "<tr>\r\n<th>ID</th>\r\n<th>Name&nbsp;</th>\r\n</tr>\r\n"
                                         "<tr>\r\n<td>1</td>\r\n<td>Alpha</td>\r\n</tr>\r\n"
                                         "<tr>\r\n<td>22</td>\r\n<td>&nbsp;</td>\r\n</tr>\r\n"
                                         "</table>\r\n</body>\r\n</html>\r\n"));
}

void tst_ListExporter::htmlEscapes() {
    // The fill of the title is counted on the raw text, not on the escaped one. The second cell
    // has 6 UTF-16 units, as the emoji takes two, against 4 in the title: two &nbsp;. Yet the
    // emoji must come out as one entity, 128512, and not as two surrogates.
    const TextList list({"<b>", "Nom\u00e9"}, {{"a&b", "\"x\" \U0001F600"}});
    const QByteArray page = html(list);
    QVERIFY(page.contains("<th>&lt;b&gt;</th>\r\n"));
    QVERIFY(page.contains("<th>Nom&#233;&nbsp;&nbsp;</th>\r\n"));
    QVERIFY(page.contains("<td>a&amp;b</td>\r\n<td>&quot;x&quot; &#128512;</td>\r\n"));
}

void tst_ListExporter::csvQuoting_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("enclose");
    QTest::addColumn<QString>("cell");
    // The expected data row without its line end; csvQuoting() puts the title row and the line
    // ends around it.
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << ";"
                           << ""
                           << "abc" << QByteArray("abc;");
    QTest::newRow("separator") << ";"
                               << ""
                               << "a;b" << QByteArray("\"a;b\";");
    QTest::newRow("quote") << ";"
                           << ""
                           << "say \"hi\"" << QByteArray("\"say \"\"hi\"\"\";");
    QTest::newRow("line break") << ";"
                                << ""
                                << "a\r\nb" << QByteArray("\"a\r\nb\";");
    // Only the first character of the separator counts. With the comma in use, the semicolon in
    // the cell is ordinary text and needs no quotes.
    QTest::newRow("comma, then semicolon: the comma") << ",;"
                                                      << ""
                                                      << "a;b" << QByteArray("a;b,");
    // With no separator nothing closes the cell either, and a semicolon is no reason to quote.
    QTest::newRow("no separator") << ""
                                  << ""
                                  << "a;b" << QByteArray("a;b");
    QTest::newRow("enclosure doubled") << ";"
                                       << "'"
                                       << "O'Brien;" << QByteArray("'O''Brien;';");
    // what a spreadsheet would run gets a leading quote; signed numbers stay numbers
    QTest::newRow("formula") << ";"
                             << ""
                             << "=HYPERLINK(\"x\")" << QByteArray("\"'=HYPERLINK(\"\"x\"\")\";");
    // The leading quote and the enclosing are decided separately: this text holds neither
    // separator nor double quote, so it gets the leading quote alone.
    QTest::newRow("at") << ";"
                        << ""
                        << "@SUM(A1)" << QByteArray("'@SUM(A1);");
    QTest::newRow("plus command") << ";"
                                  << ""
                                  << "+cmd|x" << QByteArray("'+cmd|x;");
    QTest::newRow("minus word") << ";"
                                << ""
                                << "-x" << QByteArray("'-x;");
    // A sign followed by digits is not enough to pass as a number; the whole text has to be one.
    QTest::newRow("minus, then a formula") << ";"
                                           << ""
                                           << "-1+1" << QByteArray("'-1+1;");
    QTest::newRow("negative number") << ";"
                                     << ""
                                     << "-2147023174" << QByteArray("-2147023174;");
    QTest::newRow("signed decimal") << ";"
                                    << ""
                                    << "+1.5" << QByteArray("+1.5;");
    QTest::newRow("a dash alone") << ";"
                                  << ""
                                  << "-" << QByteArray("-;");
    // The guarding quote is put in before enclosing, so it is doubled like any other: =1 becomes
    // '=1, then '''=1' with the enclosure around it.
    QTest::newRow("formula enclosed") << ";"
                                      << "'"
                                      << "=1" << QByteArray("'''=1';");
    QTest::newRow("utf-8") << ";"
                           << ""
                           << "\u00e9t\u00e9" << QByteArray("\xc3\xa9t\xc3\xa9;");
}

void tst_ListExporter::csvQuoting() {
    QFETCH(QString, separator);
    QFETCH(QString, enclose);
    QFETCH(QString, cell);
    QFETCH(QByteArray, line);
    const TextList list({"H"}, {{cell}});
    const QByteArray out = csv(list, separator, enclose);
    // left(1) follows the rule that one separator character is used, and gives nothing for an
    // empty separator. With the enclosure ' and the separator ; the title row is 'H';.
    const QByteArray header = enclose.isEmpty() ? "H" + separator.left(1).toUtf8()
                                                : (enclose + "H" + enclose + separator.left(1)).toUtf8();
    QCOMPARE(out, header + "\r\n" + line + "\r\n\r\n");
}

void tst_ListExporter::longTexts() {
    const QString long300(300, QLatin1Char('x'));
    const TextList list({"A", "B"}, {{long300, long300}, {"1", "2"}});
    // Splitting at the line feed leaves the carriage return at the end of each piece. Pieces 0 and
    // 1 are the titles and the asterisks, so the data starts at 2.
    const QList<QByteArray> lines = text(list).split('\n');
    // the first column is cut at 255, the others at the limit; widths follow
    QCOMPARE(lines.at(2), QByteArray(255, 'x') + "  " + QByteArray(250, 'x') + "  \r");
    // The short values are filled up to the cut widths: 1 + 254 characters and 1 + 249, each with
    // the two blanks between columns.
    QCOMPARE(lines.at(3), "1" + QByteArray(254 + 2, ' ') + "2" + QByteArray(249 + 2, ' ') + "\r");
    // The cut belongs to the text format; HTML carries the 300 characters whole.
    QVERIFY(html(list).contains(QByteArray("<td>" + QByteArray(300, 'x') + "</td>")));
}

void tst_ListExporter::servesEventsOnLongLists() {
    QList<QStringList> rows;
    // Three full blocks and five rows over. The rest must not cause a further call, which the
    // exact count below would show.
    for (int i = 0; i < 3 * ListExporter::ServeRows + 5; ++i)
        rows << QStringList{QString::number(i)};
    const TextList list({"N"}, rows);
    int served = 0;
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QVERIFY(ListExporter::writeText(&b, list, 250, QLatin1Char('*'), true, [&] {
        ++served;
        return true;
    }));
    QCOMPARE(served, 6); // three while measuring, three while writing
    // a false answer stops each export where it stands
    const ListExporter::Serve stop = [] { return false; };
    // One buffer serves all three stopped exports. Its content is checked after the CSV only; for
    // the other two the false return is what counts.
    QBuffer stopped;
    stopped.open(QIODevice::WriteOnly);
    QVERIFY(!ListExporter::writeCsv(&stopped, list, {}, stop));
    // At most the title row and one block of rows may be out by the time the callback has answered
    // false.
    QVERIFY(stopped.data().count('\n') <= ListExporter::ServeRows + 1);
    QVERIFY(!ListExporter::writeHtml(&stopped, list, "t", "regular.css", stop));
    QVERIFY(!ListExporter::writeText(&stopped, list, 250, QLatin1Char('*'), true, stop));
}

void tst_ListExporter::failingDevice() {
    FullDisk disk;
    QVERIFY(!ListExporter::writeCsv(&disk, example(), {}));
    QVERIFY(!ListExporter::writeHtml(&disk, example(), "t", "regular.css"));
    QVERIFY(!ListExporter::writeText(&disk, example(), 250, QLatin1Char('*'), true));
    // The reason for the failure must still be the device's own, so that a caller can show it
    // after the false return.
    QCOMPARE(disk.errorString(), QString("No space left on device"));
}

// The exporter needs an item model and a device but no widgets, so a core application without a
// display is enough.
QTEST_GUILESS_MAIN(tst_ListExporter)
#include "tst_ListExporter.moc"
