#include "common/DateTimeText.h"

#include <QRegularExpression>

namespace kv {

QString GeneralDateTimeText(const QDateTime& when, const QLocale& locale) {
    // short formats often keep two year digits ("M/d/yy"); the year is always written in full
    static const QRegularExpression year(QStringLiteral("y+"));
    QString format = locale.dateFormat(QLocale::ShortFormat);
    format.replace(year, QStringLiteral("yyyy"));
    return locale.toString(when.date(), format) + QLatin1Char(' ') +
           locale.toString(when.time(), QStringLiteral("HH:mm:ss"));
}

} // namespace kv
