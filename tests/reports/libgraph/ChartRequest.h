#pragma once

// The request the graph windows send (values drawn as they are, the marker 9999), with helpers to
// change it and to pick things out of a recorded chart.

#include "reports/libgraph/DrawGraph.h"
#include "reports/libgraph/RecordingSurface.h"

#include <QList>
#include <QStringList>

namespace kv::graph::test {

inline GraphParam windowRequest(int kind, int series, int points) {
    GraphParam p;
    const char* texts[] = {"1", "1", "",  "",  "Time", "",     "0",        "Tahoma", "1", "0",
                           "8", "8", "8", "0", "0",    "0",    "2",        "2",      "0", "0",
                           "0", "0", "0", "0", "1",    "0",    "16777215", "0",      "0", "0",
                           "1", "1", "0", "",  "100",  "1000", "9999"};
    for (int i = 0; i < 37; ++i)
        p.setSlot(i + 1, QString::fromLatin1(texts[i]));
    p.setSlot(1, QString::number(series));
    p.setSlot(2, QString::number(points));
    p.setSlot(25, QString::number(kind));
    return p;
}

struct Chart {
    ChartValues values;
    QStringList labels, names;
    QList<WinColour> colours{rgb(255, 0, 0),   rgb(0, 160, 0),   rgb(0, 0, 255),
                             rgb(200, 200, 0), rgb(0, 200, 200), rgb(200, 0, 200)};
    Chart(int points, int series)
        : values(points, series) {
        for (int k = 1; k <= points; ++k)
            labels << QStringLiteral("P%1").arg(k);
        for (int i = 1; i <= series; ++i)
            names << QStringLiteral("S%1").arg(i);
    }
    Chart& set(int point, int series, double v) {
        values.set(point, series, Currency::fromDouble(v));
        return *this;
    }
    int draw(PictureSurface& s, const GraphParam& p) const {
        return DrawGraph(s, p, values, labels, names, colours);
    }
};

using Kind = RecordingSurface::Kind;

// The texts that read as numbers: the value-axis labels when no other text is a number.
inline QStringList numberTexts(const RecordingSurface& s) {
    QStringList list;
    for (const auto& t : s.texts()) {
        bool ok = false;
        t.text.toDouble(&ok);
        if (ok)
            list << t.text;
    }
    return list;
}

inline QList<RecordingSurface::Drawn> inColour(const QList<RecordingSurface::Drawn>& list, WinColour colour) {
    QList<RecordingSurface::Drawn> out;
    for (const auto& d : list)
        if (d.colour == colour)
            out << d;
    return out;
}

} // namespace kv::graph::test
