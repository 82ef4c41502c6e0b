#pragma once

#include <QByteArray>
#include <QIODevice>

namespace kv::test {

// A read-only device that hands out `data` in pieces of at most `chunk` bytes (0: no limit), waits
// `delayMs` before each read, and fails with "the disk went away" once `failAt` bytes are read
// (-1: never), so line ends fall across reads and a read error comes half-way.
class ScriptedDevice final : public QIODevice {
public:
    explicit ScriptedDevice(QByteArray data, qint64 chunk = 0, qint64 failAt = -1, int delayMs = 0);
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* out, qint64 max) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_chunk;
    qint64 m_failAt;
    int m_delayMs;
    qint64 m_pos = 0;
};

} // namespace kv::test
