/*
 * Checks how ReportParser cuts one line into fields and turns the fields into a table row, with no
 * files or database involved. A parser is given its separator through Parse() and then a line
 * through Text(); fields are read with Field(), counted from 1 with 0 for the whole line, and row
 * values with Column(), counted from 0. Field count and row are separate matters: a line can have
 * readable fields without giving a row. The lineToRow cases also go through LineCutter, so both
 * ways of cutting are held to the same table of lines.
 */
#include "common/Schema.h"
#include "importers/LineCutter.h"
#include "importers/ReportParser.h"

#include <QtTest>

using namespace kv;

Q_DECLARE_METATYPE(kv::Kind)

namespace {

// "a b c ..." with `count` one-letter fields.
QString letters(int count) {
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QString(QChar('a' + i));
    return words.join(' ');
}

// Reads the row through Column(), or gives a one-value marker when there is none. A row of empty
// values therefore stays different from no row.
QStringList rowOf(const ReportParser& p) {
    if (!p.HasRow())
        return {QStringLiteral("<no row>")};
    QStringList row;
    for (int c = 0; c < p.columnCount(); ++c)
        row << QString::fromUtf8(p.Column(c));
    return row;
}

// Decodes the literals as UTF-8, so accented and Chinese values compare correctly.
QStringList row(std::initializer_list<const char*> values) {
    QStringList r;
    for (const char* v : values)
        r << QString::fromUtf8(v);
    return r;
}

// Has to match the marker rowOf() returns. It cannot be mistaken for a row in these tests, since
// those have 12 or 13 values.
const QStringList noRow{QStringLiteral("<no row>")};

} // namespace

class tst_ReportParser final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void classNames();

    // Rows are listed in the table's column order: Date Time Customer Site Manager Severity Dashboard
    // domain, then fields 9 to N.
    void lineToRow_data();
    void lineToRow();
    void fieldsOfShortLineStayReadable();
    void separator_data();
    void separator();
    void fieldOutOfRangeIsAnError();
    void textAgainReplacesTheLine();
};

void tst_ReportParser::classNames() {
    QStringList names;
    // The flavour is the outer loop, so the expected list holds the Alarm names of all kinds first
    // and then the Log names in the same order of kinds.
    for (ParserFlavour f : {ParserFlavour::Alarm, ParserFlavour::Log})
        for (Kind k : allKinds())
            names << ReportParser::className(k, f);
    QCOMPARE(names, QStringList({"ServiceParser", "PerfmonParser", "WinsockParser", "ShareParser",
                                 "PrinterParser", "ProcessParser", "ActionParser", "ServiceParserLog",
                                 "PerfmonParserLog", "WinsockParserLog", "ShareParserLog", "PrinterParserLog",
                                 "ProcessParserLog", "ActionParserLog"}));
    // Graph names are checked apart because the last kind has none and gives an empty string.
    names.clear();
    for (Kind k : allKinds())
        names << ReportParser::className(k, ParserFlavour::Graph);
    QCOMPARE(names, QStringList({"ServiceGraphA", "PerfmonGraphA", "WinsockGraphA", "ShareGraphA",
                                 "PrinterGraphA", "ProcessGraphA", ""}));
}

// `fields` is the count after cutting, which stops at the kind's number of columns, so a 15-word
// service line still has 13. `expected` is the row, or noRow when too few fields were found.
void tst_ReportParser::lineToRow_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QStringList>("expected");

    const QStringList full = row({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"});
    QStringList noAlarm = full;
    noAlarm.last() = QString();
    QTest::newRow("13 fields") << Kind::Service << letters(13) << 13 << full;
    // The last column may be missing: one field fewer than the table has still gives a row, with
    // that column empty.
    QTest::newRow("12 fields: alarm empty") << Kind::Service << letters(12) << 12 << noAlarm;
    QTest::newRow("11 fields: no row") << Kind::Service << letters(11) << 11 << noRow;
    QTest::newRow("5 fields: no row") << Kind::Process << letters(5) << 5 << noRow;
    QTest::newRow("14 fields") << Kind::Service << letters(14) << 13 << full;
    QTest::newRow("15 fields") << Kind::Service << letters(15) << 13 << full;
    QTest::newRow("trailing space") << Kind::Service << letters(13) + ' ' << 13 << full;
    // The trailing space opens a 13th, empty field. The row is the same as for plain 12 fields,
    // but the count is not.
    QTest::newRow("12 fields and a trailing space") << Kind::Service << letters(12) + ' ' << 13 << noAlarm;
    // Nothing joins repeated separators, so the gap becomes an empty third field; each later word
    // moves one column right and m falls off the end.
    QTest::newRow("double space after the time")
        << Kind::Service << QStringLiteral("a b  c d e f g h i j k l m") << 13
        << row({"a", "b", "", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    QTest::newRow("double space: empty site, fourth word in Manager")
        << Kind::Service << QStringLiteral("a b c  d e f g h i j k l") << 13
        << row({"a", "b", "c", "", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    QTest::newRow("leading space") << Kind::Service << ' ' + letters(13) << 13
                                   << row({"", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    // An empty line has no fields yet gives a row of empties, while the single space below makes
    // two empty fields and gives no row. The empty line is thus a case of its own and not just a
    // very short line.
    QTest::newRow("empty line") << Kind::Service << QString() << 0 << QStringList(13, QString());
    QTest::newRow("one space") << Kind::Service << QStringLiteral(" ") << 2 << noRow;
    // Twelve separators stand between 13 fields, which is just enough for a full row.
    QTest::newRow("12 spaces: 13 empty fields")
        << Kind::Service << QString(12, ' ') << 13 << QStringList(13, QString());
    // The printer's name takes two columns, so of the 14 words the last, 1, has no column left.
    QTest::newRow("two-word printer moves the rest right")
        << Kind::Printer << QStringLiteral("d t c s m v b DOM SRV HP Laser Idle mail 1") << 13
        << row({"d", "t", "c", "s", "m", "v", "b", "DOM", "SRV", "HP", "Laser", "Idle", "mail"});
    QTest::newRow("counter value") << Kind::Perfmon
                                   << QStringLiteral("d t c s m v b DOM SRV \\Processor(_Total)\\% 12.5 m 0")
                                   << 13
                                   << row({"d", "t", "c", "s", "m", "v", "b", "DOM", "SRV",
                                           "\\Processor(_Total)\\%", "12.5", "m", "0"});
    QTest::newRow("non-ASCII fields")
        << Kind::Share << QStringLiteral("é ü 客户 s m v b D S Partagé OK m a") << 13
        << row({"é", "ü", "客户", "s", "m", "v", "b", "D", "S", "Partagé", "OK", "m", "a"});
    QTest::newRow("script: 12 fields") << Kind::Action << letters(12) << 12
                                       << row({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    // The one-missing rule follows the kind's own column count: with 12 columns, 11 fields are
    // enough and 10 are not.
    QTest::newRow("script: 11 fields, alarm empty")
        << Kind::Action << letters(11) << 11
        << row({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", ""});
    QTest::newRow("script: 10 fields, no row") << Kind::Action << letters(10) << 10 << noRow;
    QTest::newRow("script: 13 fields") << Kind::Action << letters(13) << 12
                                       << row({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    const QString big(40000, 'x');
    QTest::newRow("40,000-character field")
        << Kind::Socket << QStringLiteral("a b c d e f g h i ") + big + QStringLiteral(" k l m") << 13
        << (row({"a", "b", "c", "d", "e", "f", "g", "h", "i"}) << big << "k"
                                                               << "l"
                                                               << "m");
}

// Puts each line through both flavours, which must cut alike, and then through LineCutter. Beside
// the row it checks that the whole line stays readable and that the fields are the line's own text
// in order.
void tst_ReportParser::lineToRow() {
    QFETCH(Kind, kind);
    QFETCH(QString, line);
    QFETCH(int, fields);
    QFETCH(QStringList, expected);
    for (ParserFlavour flavour : {ParserFlavour::Alarm, ParserFlavour::Log}) {
        ReportParser p(kind, flavour);
        p.Parse(QStringLiteral(" "));
        p.Text(line);
        QCOMPARE(p.Text(), line);
        QCOMPARE(p.NumberOfFields(), fields);
        QCOMPARE(p.Field(0), std::optional<QString>(line));
        QCOMPARE(rowOf(p), expected);
        // The first index past the last field gives nothing, also for words cut off by the column
        // limit.
        QCOMPARE(p.Field(fields + 1), std::nullopt);
        // Fields put back together with their separators give the start of the line.
        QStringList parts;
        // value() throws on an empty optional, so a missing field inside the counted range fails
        // the test.
        for (int i = 1; i <= fields; ++i)
            parts << p.Field(i).value();
        // Only a beginning is asked for, because words past the limit are dropped: 15 letters
        // rebuild as "a" to "m". With no fields the joined text is empty and matches too.
        QVERIFY(line.startsWith(parts.join(' ')));

        // The text cutter, as the graph importers use it, cuts the same fields.
        LineCutter cutter(schema::fieldCount(kind));
        cutter.cut(QStringView(line), u" ");
        QCOMPARE(cutter.count(), fields);
        QCOMPARE(cutter.givesRow(), expected != noRow);
        // The cutter's columns count from 1 and the expected list from 0, hence the c + 1.
        if (cutter.givesRow())
            for (int c = 0; c < expected.size(); ++c)
                QCOMPARE(cutter.column(QStringView(line), c + 1).toString(), expected.at(c));
    }
}

// Eleven fields are too few for a service row, yet the first and the last of them can still be
// read one by one.
void tst_ReportParser::fieldsOfShortLineStayReadable() {
    ReportParser p(Kind::Service, ParserFlavour::Alarm);
    p.Parse(QStringLiteral(" "));
    p.Text(letters(11));
    QCOMPARE(p.Field(11), std::optional<QString>("k"));
    QCOMPARE(p.Field(1), std::optional<QString>("a"));
}

void tst_ReportParser::separator_data() {
    QTest::addColumn<bool>("setParse");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QString>("field1");
    QTest::addColumn<bool>("rowOfEmpties");

    // With no separator the whole line is field 1, and the parser still gives a row, but one of
    // empty values. Five fields cut by a space give no row, so this is not the usual minimum at
    // work.
    QTest::newRow("never set: whole line, empty row")
        << false << QString() << letters(13) << 1 << letters(13) << true;
    QTest::newRow("set empty") << true << QString() << letters(13) << 1 << letters(13) << true;
    // Only the semicolon separates; had both characters been needed, this line would be a single
    // field.
    QTest::newRow("two characters: first kept")
        << true << QStringLiteral(";,") << "a;b;c;d;e;f;g;h;i;j;k;l;m" << 13 << "a" << false;
    QTest::newRow("non-ASCII separator")
        << true << QStringLiteral("§x") << "é§b§c§d§e§f§g§h§i§j§k§l§m" << 13 << "é" << false;
    // This character takes two UTF-16 units, and both have to be kept as one separator. Twelve
    // fields come out, so the row's last column is empty.
    QTest::newRow("separator outside the BMP")
        << true << QStringLiteral("😀") << "a😀b😀c😀d😀e😀f😀g😀h😀i😀j😀k😀l" << 12 << "a" << false;
}

void tst_ReportParser::separator() {
    QFETCH(bool, setParse);
    QFETCH(QString, separator);
    QFETCH(QString, line);
    QFETCH(int, fields);
    QFETCH(QString, field1);
    QFETCH(bool, rowOfEmpties);
    ReportParser p(Kind::Service, ParserFlavour::Log);
    if (setParse)
        p.Parse(separator);
    // Parse() gives back what was kept: nothing for an empty separator, two units for a surrogate
    // pair, otherwise one.
    QCOMPARE(p.Parse().size(), separator.isEmpty() ? 0 : separator.at(0).isHighSurrogate() ? 2 : 1);
    p.Text(line);
    QCOMPARE(p.NumberOfFields(), fields);
    QCOMPARE(p.Field(1), std::optional<QString>(field1));
    QVERIFY(p.HasRow());
    QCOMPARE(p.Column(0).isEmpty(), rowOfEmpties);
    // Column 12 is the last one. It is empty for a row of empties, and also when only 12 fields
    // were cut.
    QCOMPARE(p.Column(12).isEmpty(), rowOfEmpties || fields == 12);
}

void tst_ReportParser::fieldOutOfRangeIsAnError() {
    ReportParser p(Kind::Service, ParserFlavour::Alarm);
    // Before any line is given even field 0 is absent. After an empty line it is present and
    // empty, as checked at the end, so the two states can be told apart.
    QCOMPARE(p.Field(0), std::nullopt); // nothing cut yet
    QCOMPARE(p.Text(), QString());
    QVERIFY(!p.HasRow());
    p.Parse(QStringLiteral(" "));
    p.Text(letters(13));
    QCOMPARE(p.Field(-1), std::nullopt);
    QCOMPARE(p.Field(14), std::nullopt);
    QCOMPARE(p.Field(32767), std::nullopt);
    QCOMPARE(p.Field(13), std::optional<QString>("m"));
    p.Text(QString());
    QCOMPARE(p.Field(0), std::optional<QString>(QString()));
    // An empty line has no field 1, although it does give a row.
    QCOMPARE(p.Field(1), std::nullopt);
}

void tst_ReportParser::textAgainReplacesTheLine() {
    ReportParser p(Kind::Service, ParserFlavour::Alarm);
    p.Parse(QStringLiteral(" "));
    p.Text(letters(13));
    // The shorter line must wipe what the first one left: if fields 6 to 13 stayed, the count
    // would be wrong and an old row would still be offered.
    p.Text(letters(5));
    QCOMPARE(p.NumberOfFields(), 5);
    QVERIFY(!p.HasRow());
    QCOMPARE(p.Field(6), std::nullopt);
}

// Runs without an application object, as no test here needs an event loop.
QTEST_APPLESS_MAIN(tst_ReportParser)
#include "tst_ReportParser.moc"
