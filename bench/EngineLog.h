#pragma once

// The engine lines the benchmarks import: the same line format and the same values in every bench, so
// the figures of import_bench and responsiveness_bench speak of the same files.

#include "common/Kinds.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kv::bench {

// Lines gathered and written to `file` a mebibyte at a time.
class ChunkedWriter final {
public:
    explicit ChunkedWriter(QFile& file)
        : m_file(file) {}
    bool add(const QByteArray& line) {
        m_chunk += line;
        return m_chunk.size() <= (1 << 20) || writeChunk();
    }
    // the rest written and flushed; false when any write fell short
    bool finish() { return writeChunk() && m_file.flush(); }

private:
    bool writeChunk() {
        const bool written = m_file.write(m_chunk) == m_chunk.size();
        m_chunk.clear();
        return written;
    }
    QFile& m_file;
    QByteArray m_chunk;
};

// Writes `lines` engine lines of `kind` into `path`; false when it cannot be written.
inline bool writeEngineLog(const QString& path, Kind kind, int lines) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    static const char* states[] = {"Running", "Stopped", "Paused", "Unknown", "NotChecked"};
    static const char* resources[] = {"Spooler",      "W32Time",  "Dnscache",
                                      "LanmanServer", "EventLog", "Schedule"};
    QByteArray line;
    ChunkedWriter out(f);
    for (int i = 0; i < lines; ++i) {
        const int s = i % 60, m = (i / 60) % 60, h = (i / 3600) % 24;
        line = QByteArray("2026-12-") + QByteArray::number(1 + (i / 86400) % 28).rightJustified(2, '0') +
               ' ' + QByteArray::number(h).rightJustified(2, '0') + ':' +
               QByteArray::number(m).rightJustified(2, '0') + ':' +
               QByteArray::number(s).rightJustified(2, '0') + " Customer" + QByteArray::number(i % 7) +
               " Site" + QByteArray::number(i % 5) + " Manager" + QByteArray::number(i % 3) + " Severity" +
               QByteArray::number(i % 4) + " Dashboard" + QByteArray::number(i % 2) + " KESTROVA SERVER" +
               QByteArray::number(i % 97).rightJustified(3, '0') + ' ' + resources[i % 6];
        if (kind == Kind::Perfmon)
            line += ' ' + QByteArray::number((i * 37) % 10000 / 100.0, 'f', 2);
        else if (kind != Kind::Action)
            line += ' ' + QByteArray(states[i % 5]);
        line += " mail " + QByteArray::number(i % 2) + '\n';
        if (!out.add(line))
            return false;
    }
    return out.finish();
}

} // namespace kv::bench
