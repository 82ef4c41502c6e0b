#include "admin/Parser.h"

#include "common/HtmlText.h"

#include <QIODevice>

namespace kv {

bool writePageLine(QIODevice* page, const QString& line) {
    const QByteArray bytes = line.toUtf8() + "\r\n";
    return page && page->write(bytes) == bytes.size();
}

Parser::Parser(QIODevice* page)
    : m_page(page) {}

void Parser::setParse(const QString& value) {
    m_separator = value.left(1);
}

bool Parser::setText(const QString& value) {
    m_text = value;
    m_fields.clear();
    bool ok = true;
    if (!value.isEmpty()) {
        if (m_separator.isEmpty()) {
            // no separator: the whole text is one field and no cell is written
            m_fields << value;
            ok = writePageLine(m_page, QStringLiteral("</tr>")) &&
                 writePageLine(m_page, QStringLiteral("<tr>"));
        } else {
            m_fields = value.split(m_separator.at(0), Qt::KeepEmptyParts, Qt::CaseSensitive);
            for (const QString& field : std::as_const(m_fields))
                ok = writePageLine(m_page, QLatin1String("<td valign=top>") +
                                               (field.isEmpty() ? QStringLiteral(" Empty ")
                                                                : htmlAttributeEscaped(field)) +
                                               QLatin1String("</td>")) &&
                     ok;
        }
    }
    ok = writePageLine(m_page, QStringLiteral("</tr>")) && ok;
    ok = writePageLine(m_page, QStringLiteral("<tr>")) && ok;
    return ok;
}

QString Parser::Field(int index, bool* ok) const {
    const bool inside = index == 0 || (index >= 1 && index <= m_fields.size());
    if (ok)
        *ok = inside;
    if (!inside)
        return {};
    return index == 0 ? m_text : m_fields.at(index - 1);
}

} // namespace kv
