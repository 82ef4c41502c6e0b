#include "common/DateTimeText.h"

#include <QRegularExpression>

namespace kv {

QString GeneralDateTimeText(const QDateTime& when, const QLocale& locale) {
    // short formats often keep two year digits ("M/d/yy"); the year is always written in full
    static const QRegularExpression year(QStringLiteral("y+"));
    // a short date of words and blanks ("d MMM yyyy" of the C locale) would split a line's date
    // field: such a locale gets the numeric ISO date
    static const QRegularExpression words(QStringLiteral("\\s|MMM|ddd"));
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (format.contains(words))
        format = QStringLiteral("yyyy-MM-dd");
    format.replace(year, QStringLiteral("yyyy"));
    return locale.toString(when.date(), format) + QLatin1Char(' ') +
           locale.toString(when.time(), QStringLiteral("HH:mm:ss"));
}

} // namespace kv
