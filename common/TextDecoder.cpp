#include "common/TextDecoder.h"

#include <QIODevice>
#include <QStringDecoder>
#include <cstring>

namespace kv {

namespace {

// Windows-1252 for 0x80..0x9F; the five unassigned bytes keep their C1 code points, as Windows does.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // overlong forms, surrogates and values past U+10FFFF are not UTF-8
        static constexpr char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

} // namespace

bool isAscii(QByteArrayView bytes) {
    // no early exit: the loop stays branch-free, which the import's hot path wants
    unsigned char any = 0;
    for (char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

int textLength(QByteArrayView utf8) {
    int length = 0;
    qsizetype i = 0;
    while (i < utf8.size() && utf8.at(i) != '\0') {
        const auto lead = static_cast<unsigned char>(utf8.at(i++));
        if (lead >= 0xC0)
            while (i < utf8.size() && (static_cast<unsigned char>(utf8.at(i)) & 0xC0) == 0x80)
                ++i;
        ++length;
    }
    return length;
}

QString decodeLine(QByteArrayView bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), bytes.size());
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), bytes.size());
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *dst++ = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

LineReader::LineReader(QIODevice* device, qsizetype maxLine)
    : m_device(device)
    , m_maxLine(maxLine) {}

bool LineReader::fill() {
    if (m_eof || m_failed)
        return false;
    constexpr qint64 chunk = 1 << 20; // as the line cap: few reads, and the buffer stays near 2 MiB
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + chunk);
    const qint64 got = m_device->read(m_buffer.data() + old, chunk);
    if (got < 0) {
        m_buffer.resize(old);
        m_failed = true;
        return false;
    }
    m_buffer.resize(old + got);
    if (got == 0)
        m_eof = true;
    return got > 0;
}

bool LineReader::next(QByteArrayView& line) {
    if (m_tooLong)
        return false;
    qsizetype scanned = m_pos; // bytes before this hold no line end
    for (;;) {
        const qsizetype size = m_buffer.size();
        const char* data = m_buffer.constData();
        // the first CR or LF: two vector scans rather than a test a byte
        const char* lf = static_cast<const char*>(std::memchr(data + scanned, '\n', size_t(size - scanned)));
        const qsizetype upto = lf ? lf - data : size;
        const char* cr = static_cast<const char*>(std::memchr(data + scanned, '\r', size_t(upto - scanned)));
        const qsizetype i = cr ? cr - data : upto;
        // a CR at the end of the buffer may be the first half of a CR LF
        const bool needMore = i == size || (data[i] == '\r' && i + 1 == size && !m_eof);
        if (!needMore || m_eof || m_failed) {
            if (i == size && m_pos == size)
                return false; // nothing left
            if (i - m_pos > m_maxLine) {
                m_tooLong = true;
                return false;
            }
            qsizetype end = i;
            if (i < size) {
                ++end;
                if (data[i] == '\r' && end < size && data[end] == '\n')
                    ++end;
            }
            line = QByteArrayView(data + m_pos, i - m_pos);
            m_consumed += end - m_pos;
            m_pos = end;
            ++m_lines;
            return true;
        }
        const qsizetype offset = i - m_pos;
        if (offset > m_maxLine) {
            m_tooLong = true; // no end in sight: stop before the buffer grows further
            return false;
        }
        fill(); // compacts the buffer: positions restart at m_pos == 0
        if (m_failed)
            return false;
        scanned = m_pos + offset;
    }
}

bool LineReader::next(QByteArray& line) {
    QByteArrayView view;
    if (!next(view))
        return false;
    line = view.toByteArray();
    return true;
}

bool LineReader::next(QString& line) {
    QByteArray bytes;
    if (!next(bytes))
        return false;
    line = decodeLine(bytes);
    return true;
}

QString LineReader::errorString() const {
    return m_device ? m_device->errorString() : QString();
}

} // namespace kv
