#include "console/ListExporter.h"

#include "common/HtmlText.h"

#include <QAbstractItemModel>
#include <QIODevice>
#include <QRegularExpression>
#include <optional>

namespace kv {

namespace {

constexpr int kFirstColumnLimit = 255;
constexpr int kHtmlLimit = 255;

// Gathers the output and hands it to the device in large pieces; remembers the first failure.
class Sink final {
public:
    explicit Sink(QIODevice* out)
        : m_out(out) {}
    void line(const QString& text) {
        m_buffer += text.toUtf8();
        m_buffer += "\r\n";
        if (m_buffer.size() >= (1 << 16))
            flush();
    }
    bool flush() {
        if (m_ok && !m_buffer.isEmpty())
            m_ok = m_out->write(m_buffer) == m_buffer.size();
        m_buffer.clear();
        return m_ok;
    }
    bool ok() const { return m_ok; }

private:
    QIODevice* m_out;
    QByteArray m_buffer;
    bool m_ok = true;
};

QString cell(const QAbstractItemModel& list, int row, int column) {
    return list.data(list.index(row, column), Qt::DisplayRole).toString();
}

QString header(const QAbstractItemModel& list, int column) {
    return list.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// False when the caller asked to stop.
bool serveAt(int row, const ListExporter::Serve& serve) {
    return !serve || row == 0 || row % ListExporter::ServeRows != 0 || serve();
}

// The widest text of each column, from its header on; a text at least `limit` long makes it `limit`.
// Empty when stopped.
std::optional<QList<int>> measure(const QAbstractItemModel& list, int firstLimit, int otherLimit,
                                  const ListExporter::Serve& serve) {
    const int columns = list.columnCount();
    QList<int> widths(columns);
    for (int c = 0; c < columns; ++c)
        widths[c] = int(header(list, c).size());
    for (int r = 0; r < list.rowCount(); ++r) {
        if (!serveAt(r, serve))
            return std::nullopt;
        for (int c = 0; c < columns; ++c) {
            const int limit = c == 0 ? firstLimit : otherLimit;
            const int length = int(cell(list, r, c).size());
            if (length >= limit)
                widths[c] = limit;
            else if (widths[c] < length)
                widths[c] = length;
        }
    }
    return widths;
}

// A spreadsheet that opens the file runs a cell beginning with one of these as a formula; a signed
// number ("-2147023174", "+1.5") stays a number.
bool readAsFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first == QLatin1Char('=') || first == QLatin1Char('@'))
        return true;
    if (first != QLatin1Char('+') && first != QLatin1Char('-'))
        return false;
    static const QRegularExpression number(QStringLiteral("^[+-][0-9]+([.,][0-9]+)?$"));
    return text.size() > 1 && !number.match(text).hasMatch();
}

QString csvCell(const QString& cell, const QString& separator, const QString& enclose) {
    const QString text = readAsFormula(cell) ? QLatin1Char('\'') + cell : cell;
    if (!enclose.isEmpty()) {
        QString t = text;
        return enclose + t.replace(enclose, enclose + enclose) + enclose;
    }
    const bool quote = (!separator.isEmpty() && text.contains(separator)) ||
                       text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r')) ||
                       text.contains(QLatin1Char('\n'));
    if (!quote)
        return text;
    QString t = text;
    return QLatin1Char('"') + t.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

QString ListExporter::fileName(Format format, const QString& table, const QDate& date) {
    const QString stamp = date.toString(QStringLiteral("MMddyyyy"));
    switch (format) {
    case Format::Html:
        return stamp + QLatin1Char('-') + table + QStringLiteral(".html");
    case Format::Text:
        return stamp + QLatin1Char('-') + table + QStringLiteral(".txt");
    case Format::Csv:
        return stamp + QLatin1Char('-') + table + QStringLiteral("-.csv");
    }
    return {};
}

bool ListExporter::writeHtml(QIODevice* out, const QAbstractItemModel& list, const QString& title,
                             const QString& styleSheet, const Serve& serve) {
    Sink sink(out);
    sink.line(QStringLiteral("<html>"));
    sink.line(QStringLiteral("<head>"));
    sink.line(QStringLiteral("<title>") + htmlEscaped(title) + QStringLiteral("</title>"));
    sink.line(QStringLiteral("<link href='") + htmlEscaped(styleSheet) +
              QStringLiteral("' rel='stylesheet' type='Text/css'>"));
    sink.line(QStringLiteral("</head>"));
    sink.line(QStringLiteral("<body>"));
    sink.line(QStringLiteral("<table width='75%' border='1' align='center'>"));
    sink.line({});
    const std::optional<QList<int>> measured = measure(list, kFirstColumnLimit, kHtmlLimit, serve);
    if (!measured)
        return false;
    const QList<int>& widths = *measured;
    const int columns = list.columnCount();
    sink.line(QStringLiteral("<tr>"));
    for (int c = 0; c < columns; ++c) {
        const QString name = header(list, c);
        const int pad = c == 0 ? 0 : widths.at(c) - int(name.size());
        sink.line(QStringLiteral("<th>") + htmlEscaped(name) +
                  QStringLiteral("&nbsp;").repeated(qMax(pad, 0)) + QStringLiteral("</th>"));
    }
    sink.line(QStringLiteral("</tr>"));
    for (int r = 0; r < list.rowCount() && sink.ok(); ++r) {
        if (!serveAt(r, serve))
            return false;
        sink.line(QStringLiteral("<tr>"));
        for (int c = 0; c < columns; ++c) {
            const QString text = cell(list, r, c);
            sink.line(c > 0 && text.isEmpty()
                          ? QStringLiteral("<td>&nbsp;</td>")
                          : QStringLiteral("<td>") + htmlEscaped(text) + QStringLiteral("</td>"));
        }
        sink.line(QStringLiteral("</tr>"));
    }
    sink.line(QStringLiteral("</table>"));
    sink.line(QStringLiteral("</body>"));
    sink.line(QStringLiteral("</html>"));
    return sink.flush();
}

bool ListExporter::writeCsv(QIODevice* out, const QAbstractItemModel& list, const CsvOptions& options,
                            const Serve& serve) {
    const QString separator = options.separator.left(1);
    const QString enclose = options.enclose.left(1);
    Sink sink(out);
    const int columns = list.columnCount();
    auto writeRow = [&](auto&& textAt) {
        QString line;
        for (int c = 0; c < columns; ++c)
            line += csvCell(textAt(c), separator, enclose) + separator;
        sink.line(line);
    };
    if (options.header)
        writeRow([&](int c) { return header(list, c); });
    for (int r = 0; r < list.rowCount() && sink.ok(); ++r) {
        if (!serveAt(r, serve))
            return false;
        writeRow([&](int c) { return cell(list, r, c); });
    }
    sink.line({});
    return sink.flush();
}

bool ListExporter::writeText(QIODevice* out, const QAbstractItemModel& list, int maxCharForFields,
                             QChar ruleChar, bool header_, const Serve& serve) {
    const std::optional<QList<int>> measured = measure(list, kFirstColumnLimit, maxCharForFields, serve);
    if (!measured)
        return false;
    const QList<int>& widths = *measured;
    const int columns = list.columnCount();
    const QString gap(2, QLatin1Char(' '));
    Sink sink(out);
    if (header_) {
        QString names;
        QString rule;
        for (int c = 0; c < columns; ++c) {
            names += header(list, c).leftJustified(widths.at(c)) + gap;
            rule += QString(qMax(widths.at(c), 1), ruleChar) + gap;
        }
        sink.line(names);
        sink.line(rule);
    }
    for (int r = 0; r < list.rowCount() && sink.ok(); ++r) {
        if (!serveAt(r, serve))
            return false;
        QString line;
        for (int c = 0; c < columns; ++c) {
            const QString text = cell(list, r, c);
            const int w = widths.at(c);
            if (c == 0)
                line += text.left(kFirstColumnLimit).leftJustified(w) + gap;
            else if (text.isEmpty())
                line += QString(w + 2, QLatin1Char(' '));
            else if (text.size() >= maxCharForFields)
                line += text.left(maxCharForFields) + gap;
            else
                line += text.leftJustified(w) + gap;
        }
        sink.line(line);
    }
    return sink.flush();
}

} // namespace kv
