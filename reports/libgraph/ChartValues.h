#pragma once

// The values of a chart, indexed (point, series) from 1 as the graph windows fill them.

#include "reports/libgraph/Currency.h"

#include <QList>

namespace kv::graph {

class ChartValues final {
public:
    ChartValues() = default;
    ChartValues(int points, int series)
        : m_points(qMax(0, points))
        , m_series(qMax(0, series))
        , m_data(qsizetype(m_points) * m_series) {}

    int points() const { return m_points; }
    int series() const { return m_series; }
    // Outside the array reads 0, so a request larger than its arrays still draws.
    Currency at(int point, int series) const {
        if (point < 1 || point > m_points || series < 1 || series > m_series)
            return {};
        return m_data[index(point, series)];
    }
    // The values of one point, series 1 first; nullptr outside the array.
    const Currency* row(int point) const {
        return point >= 1 && point <= m_points && m_series > 0 ? m_data.constData() + index(point, 1)
                                                               : nullptr;
    }
    void set(int point, int series, Currency value) {
        if (point >= 1 && point <= m_points && series >= 1 && series <= m_series)
            m_data[index(point, series)] = value;
    }

private:
    qsizetype index(int point, int series) const { return qsizetype(point - 1) * m_series + (series - 1); }
    int m_points = 0;
    int m_series = 0;
    QList<Currency> m_data;
};

} // namespace kv::graph
