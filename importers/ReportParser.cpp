#include "importers/ReportParser.h"

#include <cstring>

namespace kv {

ReportParser::ReportParser(Kind kind, ParserFlavour flavour)
    : m_kind(kind)
    , m_flavour(flavour)
    , m_cutter(schema::fieldCount(kind)) {}

QString ReportParser::className(Kind kind, ParserFlavour flavour) {
    // The share parsers are named after the database ("Share"), not the file word ("ShareMS").
    const QString word = kind == Kind::Share ? QStringLiteral("Share") : engineWord(kind);
    if (flavour == ParserFlavour::Graph)
        return kind == Kind::Action ? QString() : word + QStringLiteral("GraphA");
    return word + QStringLiteral("Parser") +
           (flavour == ParserFlavour::Log ? QStringLiteral("Log") : QString());
}

void ReportParser::Parse(const QString& separator) {
    // One character, which may take two UTF-16 units.
    const bool pair =
        separator.size() >= 2 && separator.at(0).isHighSurrogate() && separator.at(1).isLowSurrogate();
    m_separator = separator.left(pair ? 2 : 1);
    m_separatorUtf8 = m_separator.toUtf8();
}

void ReportParser::Text(const QString& line) {
    TextUtf8(line.toUtf8());
}

void ReportParser::TextUtf8(QByteArrayView line) {
    // Keeps the buffer of the line before: an import hands over a million lines.
    m_line.resize(line.size());
    if (!line.isEmpty())
        std::memcpy(m_line.data(), line.data(), size_t(line.size()));
    m_hasLine = true;
    m_cutter.cut(QByteArrayView(m_line), QByteArrayView(m_separatorUtf8));
}

std::optional<QString> ReportParser::Field(int index) const {
    if (!m_hasLine || index < 0 || index > m_cutter.count())
        return std::nullopt;
    if (index == 0)
        return m_line;
    const LineCutter::Span s = m_cutter.field(index);
    return QString::fromUtf8(m_line.constData() + s.start, s.length);
}

} // namespace kv
