#pragma once

// The date and time of event lines, inventory lines and print titles: the locale's short date with
// a four-digit year (yyyy-MM-dd where that date holds words or blanks), one blank, then "HH:mm:ss".

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kv {

QString GeneralDateTimeText(const QDateTime& when, const QLocale& locale = QLocale());

} // namespace kv
