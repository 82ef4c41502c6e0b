#include "admin/Inventory.h"
#include "admin/Parser.h"
#include "tests/support/ScriptedDevice.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

using namespace kv;

namespace {

const QDateTime kWhen(QDate(2026, 12, 26), QTime(10, 41, 15));

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

QStringList pageLines(const QByteArray& page) {
    const QString text = QString::fromUtf8(page);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A page that takes `room` bytes and refuses the rest.
class FullDevice final : public QIODevice {
public:
    explicit FullDevice(qint64 room)
        : m_room(room) {
        open(WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override {
        if (len > m_room)
            return -1;
        m_room -= len;
        return len;
    }

private:
    qint64 m_room;
};

} // namespace

class tst_Inventory final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void lineKeepsDateServerAndFieldsApart();

    // Read back, a process line has the twelve fields its header names, whatever the locale.
    void lineHasItsTwelveFields_data();
    void lineHasItsTwelveFields();
    void fileNameOfServerAndDay_data();
    void fileNameOfServerAndDay();
    void dayFileIsReplacedOnlyByAListingThatEnds();
    void parserWritesOneCellAField_data();
    void parserWritesOneCellAField();
    void pageHasHeadRowsAndFoot();
    void pageFailsOnAFailingFile();
    void exportPutsThePageInTheKindsFolder_data();
    void exportPutsThePageInTheKindsFolder();

private:
    std::unique_ptr<test::TempAppFolder> m_app;
};

void tst_Inventory::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_Inventory::init() {
    m_app = std::make_unique<test::TempAppFolder>();
}

void tst_Inventory::cleanup() {
    m_app.reset();
}

void tst_Inventory::lineKeepsDateServerAndFieldsApart() {
    const QString line = InventoryLog::line(kWhen, QStringLiteral("CORP"), QStringLiteral("SRV01"),
                                            {"Print Spooler, old", "Running", "Spooler", "Auto", "", ""});
    QCOMPARE(line,
             QStringLiteral("12/26/2026 10:41:15 CORP SRV01 Print_Spooler/_old Running Spooler Auto  "));
}

void tst_Inventory::lineHasItsTwelveFields_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C.UTF-8") << QLocale::c();
    QTest::newRow("en_US.UTF-8") << QLocale(QLocale::English, QLocale::UnitedStates);
}

void tst_Inventory::lineHasItsTwelveFields() {
    QFETCH(QLocale, locale);
    const QString line =
        InventoryLog::line(kWhen, QStringLiteral("CORP"), QStringLiteral("SRV01"),
                           {"init", "1", "\\", "/sbin/init", "Not Available", "", "", ""}, locale);
    QBuffer page;
    page.open(QIODevice::WriteOnly);
    Parser row(&page);
    row.setParse(QStringLiteral(" "));
    QVERIFY(row.setText(line));
    QCOMPARE(row.NumberOfFields(), 12);
    QCOMPARE(row.Field(5), QStringLiteral("init"));
}

void tst_Inventory::fileNameOfServerAndDay_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "SRV01"
                           << "SRV01-12262026Services.log";
    QTest::newRow("dots, dash, underscore") << "srv-1.corp_x"
                                            << "srv-1.corp_x-12262026Services.log";
    QTest::newRow("path characters") << "../etc/x y"
                                     << ".._etc_x_y-12262026Services.log";
    QTest::newRow("backslash and colon") << "CORP\\C:"
                                         << "CORP_C_-12262026Services.log";
}

void tst_Inventory::fileNameOfServerAndDay() {
    QFETCH(QString, server);
    QFETCH(QString, name);
    QCOMPARE(InventoryLog::fileName(server, kWhen.date(), QStringLiteral("Services.log")), name);
}

void tst_Inventory::dayFileIsReplacedOnlyByAListingThatEnds() {
    const QString folder = AppFolder::path(Known::InventoryService);
    {
        InventoryLog log;
        QVERIFY(log.begin(folder, QStringLiteral("SRV01"), kWhen.date(), QStringLiteral("Services.log")));
        log.write(QStringLiteral("first"));
        QVERIFY(log.commit());
    }
    const QString path = QDir(folder).filePath(QStringLiteral("SRV01-12262026Services.log"));
    QCOMPARE(readAll(path), QStringLiteral("first\r\n"));
    {
        InventoryLog log; // broken off: the first listing's file stays
        QVERIFY(log.begin(folder, QStringLiteral("SRV01"), kWhen.date(), QStringLiteral("Services.log")));
        log.write(QStringLiteral("half"));
    }
    QCOMPARE(readAll(path), QStringLiteral("first\r\n"));
    {
        InventoryLog log; // nothing listed: an empty file
        QVERIFY(log.begin(folder, QStringLiteral("SRV01"), kWhen.date(), QStringLiteral("Services.log")));
        QVERIFY(log.commit());
    }
    QCOMPARE(readAll(path), QString());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("SRV01-12262026Services.log")});

    InventoryLog missing;
    QVERIFY(!missing.begin(m_app->path("no/such/folder"), QStringLiteral("SRV01"), kWhen.date(),
                           QStringLiteral("Services.log")));
    QVERIFY(!missing.commit());
    QCOMPARE(missing.error(),
             QStringLiteral("The inventory log %1 cannot be written: its folder does not exist")
                 .arg(QDir::toNativeSeparators(m_app->path("no/such/folder/SRV01-12262026Services.log"))));
    InventoryLog fine;
    QVERIFY(fine.begin(folder, QStringLiteral("SRV01"), kWhen.date(), QStringLiteral("Services.log")));
    QVERIFY(fine.commit());
    QCOMPARE(fine.error(), QString());
}

void tst_Inventory::parserWritesOneCellAField_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("empty field") << " "
                                 << "abc  x"
                                 << QStringList{"<td valign=top>abc</td>", "<td valign=top> Empty </td>",
                                                "<td valign=top>x</td>", "</tr>", "<tr>"}
                                 << QStringList{"abc", "", "x"};
    QTest::newRow("trailing blanks") << " "
                                     << "Auto  "
                                     << QStringList{"<td valign=top>Auto</td>", "<td valign=top> Empty </td>",
                                                    "<td valign=top> Empty </td>", "</tr>", "<tr>"}
                                     << QStringList{"Auto", "", ""};
    QTest::newRow("escaped, ASCII out")
        << " " << QString::fromUtf8("<b>&'\"\xC3\xA9\xE2\x82\xAC")
        << QStringList{"<td valign=top>&lt;b&gt;&amp;&#39;&quot;&#233;&#8364;</td>", "</tr>", "<tr>"}
        << QStringList{QString::fromUtf8("<b>&'\"\xC3\xA9\xE2\x82\xAC")};
    QTest::newRow("empty text") << " "
                                << "" << QStringList{"</tr>", "<tr>"} << QStringList{};
    QTest::newRow("first character only")
        << ";x"
        << "a;b" << QStringList{"<td valign=top>a</td>", "<td valign=top>b</td>", "</tr>", "<tr>"}
        << QStringList{"a", "b"};
}

void tst_Inventory::parserWritesOneCellAField() {
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, fields);
    QBuffer page;
    page.open(QIODevice::WriteOnly);
    Parser row(&page);
    row.setParse(separator);
    QVERIFY(row.setText(text));
    QCOMPARE(pageLines(page.data()), lines);
    QCOMPARE(row.NumberOfFields(), fields.size());
    QCOMPARE(row.Field(0), text);
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(row.Field(i + 1), fields.at(i));
    bool ok = true;
    row.Field(fields.size() + 1, &ok);
    QVERIFY(!ok);
}

void tst_Inventory::pageHasHeadRowsAndFoot() {
    QBuffer log;
    log.setData("12/26/2026 10:41:15 CORP SRV01 Print_Spooler Running Spooler Auto  \r\n\r\nx<y\r\n");
    log.open(QIODevice::ReadOnly);
    QBuffer page;
    page.open(QIODevice::WriteOnly);
    QVERIFY(inventory::writePage(&page, &log, serviceInventory(), QStringLiteral("A&B-12262026Services"),
                                 QStringLiteral("/app/regular.css"),
                                 QStringLiteral("/app/Inventory/Top_footer.gif"), kWhen));
    QVERIFY(page.data().startsWith("<html>\r\n"));
    const QStringList lines = pageLines(page.data());
    const QStringList head{
        "<html>",
        "</head>",
        "<body>",
        "<link href='/app/regular.css' rel='stylesheet' type='Text/css'>",
        "<table width='100%' border='1' align='center'>",
        "<img src='/app/Inventory/Top_footer.gif' height = '45' width = 100%>",
        "</table>",
        "<table border=0 width = 100%>",
        "<tr>",
        "<br><br>",
        "<td align=left>12/26/2026 10:41:15 File: A&amp;B-12262026Services<td align=center> "
        "Listing for services",
        "<br><br>",
        "</tr>",
        "</table>",
        "<table border=0 >",
        "<th> Date </th>",
        "<th> Time </th>",
        "<th> Domain </th>",
        "<th> Server </th>",
        "<th> Display_Name </th>",
        "<th> State </th>",
        "<th> Service_Name </th>",
        "<th> Start_Mode </th>",
        "</tr>",
        "<tr>"};
    QCOMPARE(lines.mid(0, head.size()), head);
    QStringList rows;
    for (const char* cell :
         {"12/26/2026", "10:41:15", "CORP", "SRV01", "Print_Spooler", "Running", "Spooler", "Auto"})
        rows << QStringLiteral("<td valign=top>%1</td>").arg(QLatin1String(cell));
    rows << "<td valign=top> Empty </td>"
         << "<td valign=top> Empty </td>"
         << "</tr>"
         << "<tr>";
    rows << "</tr>"
         << "<tr>"; // the empty line: a row break, no cell
    rows << "<td valign=top>x&lt;y</td>"
         << "</tr>"
         << "<tr>";
    QCOMPARE(lines.mid(head.size(), rows.size()), rows);
    QCOMPARE(lines.mid(head.size() + rows.size()),
             (QStringList{"</table>", "<p>", "<div align='center'>", "Kestrova Vuduzur inventory", "</div>",
                          "</body>", "</html>"}));
}

void tst_Inventory::pageFailsOnAFailingFile() {
    QBuffer log;
    log.setData("a b\r\n");
    log.open(QIODevice::ReadOnly);
    FullDevice full(200);
    QVERIFY(!inventory::writePage(&full, &log, serviceInventory(), "x", "c", "b", kWhen));

    test::ScriptedDevice broken("a b\r\nc d\r\n", 0, 3);
    broken.open(QIODevice::ReadOnly);
    QBuffer page;
    page.open(QIODevice::WriteOnly);
    QVERIFY(!inventory::writePage(&page, &broken, serviceInventory(), "x", "c", "b", kWhen));
}

void tst_Inventory::exportPutsThePageInTheKindsFolder_data() {
    QTest::addColumn<QString>("logName");
    QTest::addColumn<QString>("pageName");
    QTest::newRow("lower case") << "SRV01-12262026Services.log"
                                << "SRV01-12262026Services.htm";
    QTest::newRow("upper case") << "SRV01-12262026SERVICES.LOG"
                                << "SRV01-12262026SERVICES.htm";
    QTest::newRow("no .log") << "notes.txt"
                             << "notes.txt.htm";
}

void tst_Inventory::exportPutsThePageInTheKindsFolder() {
    QFETCH(QString, logName);
    QFETCH(QString, pageName);
    // chosen outside the kind's folder: the page still goes into it
    const QString logPath = m_app->path(logName);
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("12/26/2026 10:41:15 CORP SRV01 Fax Stopped Fax Manual  \r\n");
    log.close();
    const QString page = inventory::exportPage(logPath, serviceInventory(), kWhen);
    QCOMPARE(page, QDir(AppFolder::path(Known::InventoryService)).filePath(pageName));
    QVERIFY(readAll(page).contains(QStringLiteral("<td valign=top>Fax</td>")));
    QVERIFY(readAll(page).contains(AppFolder::path(Known::StyleSheet)));

    QCOMPARE(inventory::exportPage(QString(), serviceInventory(), kWhen), QString());
    QCOMPARE(inventory::exportPage(m_app->path("missing.log"), serviceInventory(), kWhen), QString());
}

QTEST_MAIN(tst_Inventory)
#include "tst_Inventory.moc"
