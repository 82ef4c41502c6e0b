#pragma once

// Engine files and side lists come from Windows machines: a line is UTF-8 when it is valid UTF-8,
// else Windows-1252.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace kv {

// True when no byte is above 0x7F: the line reads the same in every encoding.
bool isAscii(QByteArrayView bytes);

QString decodeLine(QByteArrayView bytes);

// Reads a device line by line; CR LF, CR and LF each end a line, and the end itself is not part of
// the line. A last line without an end is still a line; nothing follows a final line end.
class LineReader final {
public:
    explicit LineReader(QIODevice* device);

    // false at the end of the data or on a read error (see error()).
    bool next(QByteArray& line);
    bool next(QString& line);

    bool failed() const { return m_failed; }
    QString errorString() const;
    qint64 bytesConsumed() const { return m_consumed; }

private:
    bool fill();

    QIODevice* m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_consumed = 0;
    bool m_eof = false;
    bool m_failed = false;
};

} // namespace kv
