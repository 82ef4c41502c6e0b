#pragma once

// The row writer of the inventory pages: given a separator (`Parse`) and a record (`Text`), cuts the
// record into fields and writes one table cell a field, then the row break, into the open page.

#include <QString>
#include <QStringList>

class QIODevice;

namespace kv {

// One line of a page, CR LF.
bool writePageLine(QIODevice* page, const QString& line);

class Parser final {
public:
    // `page` is the page being written; it must stay open while the object is used.
    explicit Parser(QIODevice* page);

    void setParse(const QString& value); // the first character is the separator
    QString Parse() const { return m_separator; }

    // Keeps the text, cuts it and writes its cells ("<td valign=top>" field "</td>", " Empty " for an
    // empty field), then "</tr>" and "<tr>". False when the page refused a line.
    bool setText(const QString& value);
    QString Text() const { return m_text; }

    int NumberOfFields() const { return int(m_fields.size()); }
    // Field(0) is the whole text, 1..NumberOfFields() the fields; `ok` false outside that range.
    QString Field(int index, bool* ok = nullptr) const;

private:
    QIODevice* m_page;
    QString m_separator;
    QString m_text;
    QStringList m_fields;
};

} // namespace kv
