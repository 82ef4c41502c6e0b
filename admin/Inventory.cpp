#include "admin/Inventory.h"

#include "admin/Parser.h"
#include "common/DateTimeText.h"
#include "common/HtmlText.h"
#include "common/TextDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv {

InventoryKind serviceInventory() {
    return {Known::InventoryService,
            QStringLiteral("Services.log"),
            QStringLiteral("*Services.log"),
            QStringLiteral("<td align=center> Listing for services"),
            {QStringLiteral("<th> Display_Name </th>"), QStringLiteral("<th> State </th>"),
             QStringLiteral("<th> Service_Name </th>"), QStringLiteral("<th> Start_Mode </th>")}};
}

InventoryLog::~InventoryLog() {
    discard();
}

QString InventoryLog::sanitisedServer(const QString& server) {
    QString out = server;
    for (QChar& c : out) {
        const ushort u = c.unicode();
        const bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                          u == '.' || u == '-' || u == '_';
        if (!keep)
            c = QLatin1Char('_');
    }
    return out;
}

QString InventoryLog::fileName(const QString& server, const QDate& day, const QString& suffix) {
    return sanitisedServer(server) + QLatin1Char('-') + day.toString(QStringLiteral("MMddyyyy")) + suffix;
}

QString InventoryLog::fieldText(const QString& value) {
    QString out = value;
    out.replace(QLatin1Char(' '), QLatin1Char('_'));
    out.replace(QLatin1Char(','), QLatin1Char('/'));
    return out;
}

QString InventoryLog::line(const QDateTime& when, const QString& domain, const QString& server,
                           const QStringList& fields, const QLocale& locale) {
    QString out = GeneralDateTimeText(when, locale) + QLatin1Char(' ') + domain + QLatin1Char(' ') + server;
    for (const QString& field : fields)
        out += QLatin1Char(' ') + fieldText(field);
    return out;
}

bool InventoryLog::begin(const QString& folder, const QString& server, const QDate& day,
                         const QString& suffix) {
    discard();
    m_error.clear();
    m_path = QDir(folder).filePath(fileName(server, day, suffix));
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        fail();
        return false;
    }
    return true;
}

void InventoryLog::fail() {
    const QFileInfo at(m_path);
    // QSaveFile names no cause when the folder is missing or a folder stands in the file's place
    QString cause = m_file->errorString();
    if (at.isDir())
        cause = QStringLiteral("a folder of that name is in its place");
    else if (!at.dir().exists())
        cause = QStringLiteral("its folder does not exist");
    m_error = QStringLiteral("The inventory log %1 cannot be written: %2")
                  .arg(QDir::toNativeSeparators(m_path), cause);
    m_file.reset();
}

void InventoryLog::write(const QString& line) {
    if (m_file)
        m_file->write(line.toUtf8() + "\r\n");
}

bool InventoryLog::commit() {
    if (!m_file)
        return false;
    if (!m_file->commit()) {
        fail();
        return false;
    }
    m_file.reset();
    return true;
}

void InventoryLog::discard() {
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}

namespace inventory {

QString baseName(const QString& chosenPath) {
    QString name = QFileInfo(chosenPath).fileName();
    if (name.endsWith(QLatin1String(".log"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

bool writePage(QIODevice* page, QIODevice* log, const InventoryKind& kind, const QString& baseName,
               const QString& cssPath, const QString& bannerPath, const QDateTime& now,
               const QLocale& locale) {
    QStringList head{QStringLiteral("<html>"),
                     QStringLiteral("</head>"),
                     QStringLiteral("<body>"),
                     QLatin1String("<link href='") + htmlAttributeEscaped(cssPath) +
                         QLatin1String("' rel='stylesheet' type='Text/css'>"),
                     QStringLiteral("<table width='100%' border='1' align='center'>"),
                     QLatin1String("<img src='") + htmlAttributeEscaped(bannerPath) +
                         QLatin1String("' height = '45' width = 100%>"),
                     QStringLiteral("</table>"),
                     QStringLiteral("<table border=0 width = 100%>"),
                     QStringLiteral("<tr>"),
                     QStringLiteral("<br><br>"),
                     QLatin1String("<td align=left>") + GeneralDateTimeText(now, locale) +
                         QLatin1String(" File: ") + htmlAttributeEscaped(baseName) + kind.headingCell,
                     QStringLiteral("<br><br>"),
                     QStringLiteral("</tr>"),
                     QStringLiteral("</table>"),
                     QStringLiteral("<table border=0 >"),
                     QStringLiteral("<th> Date </th>"),
                     QStringLiteral("<th> Time </th>"),
                     QStringLiteral("<th> Domain </th>"),
                     QStringLiteral("<th> Server </th>")};
    if (kind.tableTwice)
        head.insert(5, QStringLiteral("<table border=0 width = 100%>"));
    head << kind.columnCells << QStringLiteral("</tr>") << QStringLiteral("<tr>");
    for (const QString& line : std::as_const(head))
        if (!writePageLine(page, line))
            return false;

    LineReader reader(log);
    QString record;
    while (reader.next(record)) {
        Parser row(page);
        row.setParse(QStringLiteral(" "));
        if (!row.setText(record))
            return false;
    }
    if (reader.failed())
        return false;

    for (const QString& line :
         {QStringLiteral("</table>"), QStringLiteral("<p>"), QStringLiteral("<div align='center'>"),
          QStringLiteral("Kestrova Vuduzur inventory"), QStringLiteral("</div>"), QStringLiteral("</body>"),
          QStringLiteral("</html>")})
        if (!writePageLine(page, line))
            return false;
    return true;
}

QString exportPage(const QString& chosenLog, const InventoryKind& kind, const QDateTime& now) {
    const QString base = baseName(chosenLog);
    if (base.isEmpty())
        return {};
    QFile log(chosenLog);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QString pagePath = QDir(AppFolder::path(kind.folder)).filePath(base + QLatin1String(".htm"));
    QSaveFile page(pagePath);
    if (!page.open(QIODevice::WriteOnly))
        return {};
    const QString banner = QDir(AppFolder::path(Known::Inventory)).filePath(QStringLiteral("Top_footer.gif"));
    if (!writePage(&page, &log, kind, base, AppFolder::path(Known::StyleSheet), banner, now) ||
        !page.commit())
        return {};
    return pagePath;
}

} // namespace inventory
} // namespace kv
