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

bool StatusMap::readNumber(const QString& text, const QLocale& locale, qint64* units) {
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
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
