#pragma once

// The keys of a typed sort: every key of one column has the same form, so comparing keys as plain
// text orders them as the values they stand for.

#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

class QDateTime;

namespace kv {

enum class SortType { Text = 0, Number = 1, Currency = 2, Date = 3 };

namespace sortkeys {

// A column header's tag decides when it is a non-empty text ("DATE", "NUM", "CUR", ...; any other
// text: Text). nullopt when the tag says nothing and the first non-empty cell must decide.
std::optional<SortType> typeFromTag(const QVariant& tag);

// The type a first non-empty cell gives its column.
SortType typeFromCell(const QString& cell, const QLocale& locale = QLocale());

// A text read as a date or a time in the locale's formats or ISO 8601; a plain number is none.
std::optional<QDateTime> readDateTime(const QString& text, const QLocale& locale = QLocale());
std::optional<double> readNumber(const QString& text, const QLocale& locale = QLocale());

// Each digit d becomes 9 - d and a minus a blank; everything else stays.
QString InvertDigits(QString text);

// The key of a cell for a keyed type (Number, Currency, Date); empty when the cell is no such value.
QString key(SortType type, const QString& cell, const QLocale& locale = QLocale());

} // namespace sortkeys
} // namespace kv
