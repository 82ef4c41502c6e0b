#include "admin/SortKeys.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace kv::sortkeys {

namespace {

constexpr int kIntegerDigits = 30;

QString numberKey(double value, int decimals) {
    // the widest magnitude the key can hold; larger values share it
    const double limit = std::pow(10.0, kIntegerDigits) - 1;
    if (value > limit)
        value = limit;
    QString text = QString::number(value, 'f', decimals);
    const qsizetype point = decimals > 0 ? text.indexOf(QLatin1Char('.')) : text.size();
    return QString(kIntegerDigits - point, QLatin1Char('0')) + text;
}

QString keyOfNumber(double value, int decimals) {
    if (value >= 0)
        return numberKey(value, decimals);
    // "&" sorts before every digit, and the complement puts larger magnitudes first
    return QLatin1Char('&') + InvertDigits(numberKey(-value, decimals));
}

QStringList dateFormats(const QLocale& locale) {
    static const QRegularExpression year(QStringLiteral("y+"));
    QStringList formats;
    for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        QString date = locale.dateFormat(type);
        QString fullYear = date;
        fullYear.replace(year, QStringLiteral("yyyy"));
        for (const QString& d : {date, fullYear})
            for (const QString& t :
                 {locale.timeFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::LongFormat),
                  QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
                formats << d + QLatin1Char(' ') + t;
            }
        formats << date << fullYear;
    }
    formats.removeDuplicates();
    return formats;
}

} // namespace

std::optional<SortType> typeFromTag(const QVariant& tag) {
    if (tag.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString word = tag.toString().toUpper();
    if (word.isEmpty())
        return std::nullopt;
    if (word == QLatin1String("DATE") || word == QLatin1String("DAT"))
        return SortType::Date;
    if (word == QLatin1String("NUMERIC") || word == QLatin1String("NUM") || word == QLatin1String("NUMBER"))
        return SortType::Number;
    if (word == QLatin1String("CURRENCY") || word == QLatin1String("CURENCY") || word == QLatin1String("CUR"))
        return SortType::Currency;
    return SortType::Text;
}

std::optional<double> readNumber(const QString& text, const QLocale& locale) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = locale.toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QDateTime> readDateTime(const QString& text, const QLocale& locale) {
    const QString t = text.trimmed();
    if (t.isEmpty() || readNumber(t, locale))
        return std::nullopt;
    for (const QString& format : dateFormats(locale)) {
        const QDateTime when = locale.toDateTime(t, format);
        if (when.isValid())
            return when;
        const QDate day = locale.toDate(t, format);
        if (day.isValid())
            return day.startOfDay();
    }
    for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QTime time = locale.toTime(t, type);
        if (time.isValid())
            return QDateTime(QDate(1899, 12, 30), time);
    }
    QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (iso.isValid())
        return iso;
    const QDate isoDay = QDate::fromString(t, Qt::ISODate);
    if (isoDay.isValid())
        return isoDay.startOfDay();
    // a bare time holds a colon; "10" alone is a number, not ten o'clock
    const QTime isoTime = QTime::fromString(t, Qt::ISODateWithMs);
    if (isoTime.isValid() && t.contains(QLatin1Char(':')))
        return QDateTime(QDate(1899, 12, 30), isoTime);
    return std::nullopt;
}

SortType typeFromCell(const QString& cell, const QLocale& locale) {
    if (readDateTime(cell, locale))
        return SortType::Date;
    if (cell.endsWith(QChar(0x20AC)))
        return SortType::Currency;
    if (readNumber(cell, locale))
        return SortType::Number;
    return SortType::Text;
}

QString InvertDigits(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('-'))
            c = QLatin1Char(' ');
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar('9' - (c.unicode() - '0'));
    }
    return text;
}

QString key(SortType type, const QString& cell, const QLocale& locale) {
    switch (type) {
    case SortType::Number: {
        const auto value = readNumber(cell, locale);
        return value ? keyOfNumber(*value, kIntegerDigits) : QString();
    }
    case SortType::Currency: {
        QString amount = cell;
        if (!amount.isEmpty())
            amount.chop(1);
        const auto value = readNumber(amount, locale);
        return value ? keyOfNumber(*value, 2) : QString();
    }
    case SortType::Date: {
        const auto when = readDateTime(cell, locale);
        return when ? when->toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
    }
    case SortType::Text:
        break;
    }
    return {};
}

} // namespace kv::sortkeys
