#include "reports/StatusMap.h"

#include <QStringList>
#include <cmath>

namespace kv {

namespace {

// The words of a check that did not run or could not tell.
bool isFailureWord(const QString& text) {
    static const QStringList words{QStringLiteral("Unknown"),           QStringLiteral("UnKnown"),
                                   QStringLiteral("AlarmSent"),         QStringLiteral("Unreachable"),
                                   QStringLiteral("ErrorMailServer"),   QStringLiteral("NotChecked"),
                                   QStringLiteral("NoSufficientRights")};
    return words.contains(text);
}

StatusMap::Mapped value(qint64 whole, int counted = -1) {
    return {true, whole * StatusMap::Unit, counted};
}

} // namespace

StatusMap::StatusMap(StatusMapKind kind, const QLocale& locale)
    : m_kind(kind)
    , m_locale(locale) {}

namespace {

// A plain decimal ("-123.45", the point or the locale's separator) read exactly, so a figure near the
// top of the range keeps its last digits; false for any other form (grouping, an exponent), which the
// double reading takes.
bool readDecimal(const QString& text, QChar point, qint64* units) {
    int at = 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        ++at;
    qint64 whole = 0;
    int digits = 0;
    for (; at < text.size() && text.at(at).isDigit() && text.at(at).unicode() < 128; ++at, ++digits) {
        whole = whole * 10 + (text.at(at).unicode() - '0');
        if (whole >= 900'000'000'000'000) // the currency range of the charts
            return false;
    }
    qint64 fraction = 0; // ten-thousandths
    int places = 0;
    int beyond = -1; // the digit after the fourth place; -1 without one
    bool rest = false;   // a non-zero digit after that one
    if (at < text.size() && (text.at(at) == point || text.at(at) == QLatin1Char('.'))) {
        for (++at; at < text.size() && text.at(at).isDigit() && text.at(at).unicode() < 128; ++at, ++places) {
            const int d = text.at(at).unicode() - '0';
            if (places < 4)
                fraction = fraction * 10 + d;
            else if (places == 4)
                beyond = d;
            else
                rest = rest || d != 0;
        }
        digits += places;
    }
    if (at != text.size() || digits == 0)
        return false;
    for (int p = places; p < 4; ++p)
        fraction *= 10;
    qint64 u = whole * StatusMap::Unit + fraction;
    // halves to even, as the charts round
    if (beyond > 5 || (beyond == 5 && (rest || (u & 1))))
        ++u;
    if (u >= 900'000'000'000'000 * StatusMap::Unit)
        return false;
    *units = negative ? -u : u;
    return true;
}

} // namespace

bool StatusMap::readNumber(const QString& text, const QLocale& locale, qint64* units) {
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    if (readDecimal(text, locale.decimalPoint().front(), units))
        return true;
    bool ok = false;
    double v = QLocale::c().toDouble(text, &ok);
    if (!ok)
        v = locale.toDouble(text, &ok);
    // the currency range of the charts
    if (!ok || !std::isfinite(v) || std::fabs(v) >= 9.0e14)
        return false;
    *units = qint64(std::nearbyint(v * double(Unit))); // halves to even, as the charts round
    return true;
}

StatusMap::Mapped StatusMap::map(const QString& text) const {
    const bool blank = text == QLatin1String(" ");
    switch (m_kind) {
    case StatusMapKind::Service:
        if (text == QLatin1String("Running"))
            return value(100, 0);
        if (text == QLatin1String("Paused"))
            return value(50, 1);
        if (text == QLatin1String("Stopped"))
            return value(0, 2);
        if (isFailureWord(text))
            return value(Missing);
        break;
    case StatusMapKind::Process:
    case StatusMapKind::Socket: {
        const bool socket = m_kind == StatusMapKind::Socket;
        if (isFailureWord(text))
            return value(Missing);
        if (text == (socket ? QLatin1String("True") : QLatin1String("Running")))
            return value(100, 0);
        if (text == (socket ? QLatin1String("False") : QLatin1String("Stopped")))
            return value(0, 1);
        break;
    }
    case StatusMapKind::Printer:
        if (blank)
            return value(50);
        if (isFailureWord(text) || text == QLatin1String("Idle"))
            return value(Missing);
        if (text == QLatin1String("Running"))
            return value(100, 0);
        if (text == QLatin1String("Stopped"))
            return value(0, 1);
        break;
    case StatusMapKind::Share:
        if (blank)
            return value(50);
        if (text == QLatin1String("Running"))
            return value(100, 0);
        if (text == QLatin1String("Stopped"))
            return value(0, 1);
        return value(Missing);
    case StatusMapKind::Counter:
        if (text == QLatin1String("Unknown") || text == QLatin1String("NotChecked"))
            return value(Missing);
        break;
    }
    Mapped m;
    m.ok = readNumber(text, m_locale, &m.units);
    return m;
}

} // namespace kv
