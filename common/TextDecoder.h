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

// The characters SQLite's LENGTH() counts in a UTF-8 text: up to the first NUL, a stray continuation
// byte counting as one.
int textLength(QByteArrayView utf8);

QString decodeLine(QByteArrayView bytes);

// Reads a device line by line; CR LF, CR and LF each end a line, and the end itself is not part of
// the line. A last line without an end is still a line; nothing follows a final line end. A line
// longer than the cap stops the reading (tooLong()), so no input can make the buffer grow unbounded.
class LineReader final {
public:
    static constexpr qsizetype DefaultMaxLine = qsizetype(1) << 20; // 1 MiB

    explicit LineReader(QIODevice* device, qsizetype maxLine = DefaultMaxLine);

    // false at the end of the data, on a read error (failed()) or at a line over the cap (tooLong()).
    bool next(QByteArray& line);
    bool next(QString& line);
    // The same without a copy: the view holds until the next call.
    bool next(QByteArrayView& line);

    bool failed() const { return m_failed; }
    // The line after the last one returned holds more than maxLine bytes; nothing of it was returned.
    bool tooLong() const { return m_tooLong; }
    qint64 linesRead() const { return m_lines; }
    QString errorString() const;
    qint64 bytesConsumed() const { return m_consumed; }

private:
    bool fill();

    QIODevice* m_device;
    qsizetype m_maxLine;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_consumed = 0;
    bool m_eof = false;
    bool m_failed = false;
    bool m_tooLong = false;
    qint64 m_lines = 0;
};

} // namespace kv
