#include "admin/WinMod.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace kv::WinMod {

QString FormatThousands(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    const QString text = value.toString();
    QString out;
    int n = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        out.prepend(text.at(i));
        if (++n % 3 == 0)
            out.prepend(QLatin1Char(','));
    }
    if (out.startsWith(QLatin1Char(',')))
        out.remove(0, 1);
    return out;
}

QString ValueOrNotAvailable(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return QStringLiteral("Not Available");
    return value.toString();
}

QString InsertAt(const QString& text, const QString& insert, int position, const QString& separator) {
    if (position < 1)
        return text;
    if (separator.isEmpty()) {
        if (position > text.size() + 1)
            return text;
        QString out = text;
        out.insert(position - 1, insert);
        return out;
    }
    qsizetype at = -1;
    for (int n = 0; n < position; ++n) {
        at = text.indexOf(separator, at + 1);
        if (at < 0)
            return text;
    }
    QString out = text;
    out.insert(at, insert);
    return out;
}

int StripUtcOffset(QString& dateTime) {
    qsizetype sign = dateTime.indexOf(QLatin1Char('-'));
    if (sign < 0)
        sign = dateTime.indexOf(QLatin1Char('+'));
    if (sign < 0)
        return 0;
    const QString tail = dateTime.mid(sign);
    dateTime.truncate(sign);
    return tail.toInt(); // "+060" reads as 60
}

int SplitWmiDateTime(const QString& dateTime, QString& date, QString& time) {
    const qsizetype p = dateTime.indexOf(QLatin1Char('.'));
    if (p < 0)
        return 0;
    QString text = dateTime;
    const int offset = StripUtcOffset(text);
    const QString day = text.left(8);
    date = InsertAt(InsertAt(day, QStringLiteral("-"), 5, {}), QStringLiteral("-"), 8, {});
    const QString clock = text.mid(8, p - 8);
    time = InsertAt(InsertAt(clock, QStringLiteral(":"), 3, {}), QStringLiteral(":"), 6, {});
    return offset;
}

QString FormatWmiDateTime(const QVariant& value, const QLocale& locale) {
    if (value.isNull() || !value.isValid())
        return QStringLiteral("Not Available");
    QString dateText, timeText;
    SplitWmiDateTime(value.toString(), dateText, timeText);
    const QDate date = QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(timeText, QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return {}; // a value that cannot be formatted leaves its cell empty
    return locale.toString(date, QStringLiteral("dddd MMM d, yyyy")) + QStringLiteral(" at ") +
           time.toString(QStringLiteral("HH:mm:ss"));
}

QString CpuTime(const QVariant& kernel, const QVariant& user) {
    bool ok1 = false, ok2 = false;
    const double k = kernel.toDouble(&ok1);
    const double u = user.toDouble(&ok2);
    if (!ok1 || !ok2)
        return {};
    const qint64 s = qint64(std::floor(k / 10000000.0 + u / 10000000.0));
    const qint64 h = s / 3600;
    const qint64 m = (s - 3600 * h) / 60;
    const qint64 r = s - 60 * m - 3600 * h;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(r);
}

} // namespace kv::WinMod
