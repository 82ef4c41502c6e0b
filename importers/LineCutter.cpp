#include "importers/LineCutter.h"

#include <cstring>

namespace kv {

namespace {

qsizetype find(QStringView line, QStringView separator, qsizetype from) {
    return line.indexOf(separator.front(), from);
}

qsizetype find(QByteArrayView line, QByteArrayView separator, qsizetype from) {
    if (separator.size() == 1) {
        const void* hit = std::memchr(line.data() + from, separator.front(), size_t(line.size() - from));
        return hit ? static_cast<const char*>(hit) - line.data() : -1;
    }
    return line.indexOf(separator, from);
}

} // namespace

LineCutter::LineCutter(int fieldLimit)
    : m_limit(fieldLimit < 1 ? 1 : fieldLimit) {}

template <typename View> void LineCutter::cutView(View line, View separator) {
    m_spans.clear();
    m_row = false;
    m_fieldsFillColumns = false;
    if (line.isEmpty()) {
        m_row = true;
        return;
    }
    if (separator.isEmpty()) {
        // Nothing to cut at: the whole line is the one field, and the row holds nothing of it.
        m_spans.append({0, line.size()});
        m_row = true;
        return;
    }
    const qsizetype size = line.size();
    qsizetype start = 0;
    for (int k = 1; k <= m_limit; ++k) {
        if (start > size) {
            // The separator appended to the line ended the field before: the line has no field k.
            if (k < m_limit)
                return;
            break;
        }
        qsizetype end = start < size ? find(line, separator, start) : -1;
        if (end < 0)
            end = size;
        m_spans.append({start, end - start});
        start = end + separator.size();
    }
    m_row = true;
    m_fieldsFillColumns = true;
}

void LineCutter::cut(QStringView line, QStringView separator) {
    cutView(line, separator.left(1));
}

void LineCutter::cut(QByteArrayView line, QByteArrayView separator) {
    cutView(line, separator);
}

QStringView LineCutter::column(QStringView line, int k) const {
    if (!fillsColumn(k))
        return {};
    const Span s = m_spans[k - 1];
    return line.sliced(s.start, s.length);
}

} // namespace kv
