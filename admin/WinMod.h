#pragma once

// The value formatting of the process listing: thousands, "Not Available", and the CIM date-time
// ("yyyymmddHHMMSS.mmmmmm+UUU") as "Friday Dec 5, 2014 at 09:30:07" in the locale's names.

#include <QLocale>
#include <QString>
#include <QVariant>

namespace kv::WinMod {

// A "," before every third character from the right: 1234567 -> 1,234,567. Null gives "".
QString FormatThousands(const QVariant& value);
QString ValueOrNotAvailable(const QVariant& value);
QString FormatWmiDateTime(const QVariant& value, const QLocale& locale = QLocale());
// Fills date "yyyy-mm-dd" and time "HH:MM:SS"; returns the offset in minutes. Without a "." the
// text is no date-time: 0, date and time untouched.
int SplitWmiDateTime(const QString& dateTime, QString& date, QString& time);
// Cuts a trailing "-mmm" (else "+mmm") off `dateTime` and returns it as minutes; 0 without either.
int StripUtcOffset(QString& dateTime);
// `insert` in front of the position-th occurrence of `separator` (1-based); with an empty separator
// in front of character number `position`.
QString InsertAt(const QString& text, const QString& insert, int position, const QString& separator);

// "hh:mm:ss" of the two times in 100 ns units (hours may have more digits).
QString CpuTime(const QVariant& kernel, const QVariant& user);

} // namespace kv::WinMod
