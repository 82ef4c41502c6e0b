#pragma once

// The report parsers: one engine report line in, at most one row of the kind's `Export` out. The
// fourteen parser classes of the engine files (ServiceParser ... ActionParser for alarm files,
// ServiceParserLog ... ActionParserLog for log files) are this one class, told apart by kind and
// flavour. The graph line importers of the report windows (ServiceGraphA ... PrinterGraphA) cut the
// same way and are the Graph flavour. A parser holds no connection: the import that drives it stores
// the row.

#include "common/Schema.h"
#include "importers/LineCutter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace kv {

enum class ParserFlavour { Alarm, Log, Graph };

class ReportParser final {
public:
    ReportParser(Kind kind, ParserFlavour flavour);

    // "ServiceParser", "ServiceParserLog", ..., "ShareParser", "ActionParserLog"; "ServiceGraphA",
    // "WinsockGraphA", ...; empty for a scheduled script's graph, which has none.
    static QString className(Kind kind, ParserFlavour flavour);
    QString className() const { return className(m_kind, m_flavour); }
    Kind kind() const { return m_kind; }
    ParserFlavour flavour() const { return m_flavour; }

    // The separator: only the first character of the value is kept; empty leaves it empty.
    void Parse(const QString& separator);
    QString Parse() const { return m_separator; }

    // Takes one line and cuts it; the row (if any) is then read through HasRow() and Column().
    void Text(const QString& line);
    QString Text() const { return QString::fromUtf8(m_line); }
    // The same for a line already in UTF-8, as the import hands them over.
    void TextUtf8(QByteArrayView line);

    int NumberOfFields() const { return m_cutter.count(); }

    // Entry 0 is the whole line, 1 to NumberOfFields() the fields. Any other index, or any index
    // before the first line, gives no value.
    std::optional<QString> Field(int index) const;

    // Whether the last line gives a row, and its UTF-8 value for column `column` of the kind's
    // `Export` (0 to N - 1, in the table's field order).
    bool HasRow() const { return m_hasLine && m_cutter.givesRow(); }
    QByteArrayView Column(int column) const { return m_cutter.column(QByteArrayView(m_line), column + 1); }
    int columnCount() const { return m_cutter.fieldLimit(); }

private:
    Kind m_kind;
    ParserFlavour m_flavour;
    // Kept as UTF-8: cutting the bytes at the separator's bytes gives the fields of the text, and the
    // database takes UTF-8 as it stands.
    QString m_separator;
    QByteArray m_separatorUtf8;
    QByteArray m_line;
    bool m_hasLine = false;
    LineCutter m_cutter;
};

} // namespace kv
