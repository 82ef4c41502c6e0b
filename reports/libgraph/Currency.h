#pragma once

// A chart value: a signed 64-bit count of ten-thousandths, so scales and roundings are exact.

#include <QString>
#include <QtGlobal>
#include <compare>

namespace kv::graph {

class Currency final {
public:
    static constexpr qint64 Unit = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(qint64 units) {
        Currency c;
        c.m_units = units;
        return c;
    }
    static constexpr Currency fromInt(qint64 whole) { return fromUnits(whole * Unit); }
    // Rounded to four decimals, halves to even; saturates at the 64-bit ends.
    static Currency fromDouble(double value);
    // The numeric prefix of `text` (blanks skipped, the longest leading number); none gives 0.
    static Currency fromText(const QString& text);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / Unit; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    constexpr Currency abs() const { return fromUnits(m_units < 0 ? -m_units : m_units); }

    // "#0" with `decimals` zeros after the point, halves to even.
    QString format(int decimals) const;

    constexpr Currency operator-() const { return fromUnits(-m_units); }
    constexpr Currency operator+(Currency o) const { return fromUnits(m_units + o.m_units); }
    constexpr Currency operator-(Currency o) const { return fromUnits(m_units - o.m_units); }
    constexpr Currency& operator+=(Currency o) {
        m_units += o.m_units;
        return *this;
    }
    constexpr Currency& operator-=(Currency o) {
        m_units -= o.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    qint64 m_units = 0;
};

// Integer division rounding halves to even (d > 0).
qint64 divideHalfEven(qint64 n, qint64 d);
// The number's longest leading numeric prefix after blanks, as the toolkit's Val reads it.
double numericPrefix(const QString& text);
// Halves to even, as the toolkit rounds.
double roundHalfEven(double value);

} // namespace kv::graph
