#pragma once

// The date and time of event lines and print titles: the locale's short date with a four-digit
// year, one blank, then "HH:mm:ss".

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kv {

QString GeneralDateTimeText(const QDateTime& when, const QLocale& locale = QLocale());

} // namespace kv
