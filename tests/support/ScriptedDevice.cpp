#include "tests/support/ScriptedDevice.h"

#include <QThread>
#include <cstring>

namespace kv::test {

ScriptedDevice::ScriptedDevice(QByteArray data, qint64 chunk, qint64 failAt, int delayMs)
    : m_data(std::move(data))
    , m_chunk(chunk)
    , m_failAt(failAt)
    , m_delayMs(delayMs) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 ScriptedDevice::readData(char* out, qint64 max) {
    if (m_delayMs > 0)
        QThread::msleep(m_delayMs);
    if (m_failAt >= 0 && m_pos >= m_failAt) {
        setErrorString(QStringLiteral("the disk went away"));
        return -1;
    }
    qint64 n = qMin(max, qint64(m_data.size()) - m_pos);
    if (m_chunk > 0)
        n = qMin(n, m_chunk);
    std::memcpy(out, m_data.constData() + m_pos, size_t(n));
    m_pos += n;
    return n;
}

} // namespace kv::test
