#pragma once

// Cuts one engine report line into its fields. Every reader of report lines (the report importers and
// the graph importers) cuts by these rules, so they live here once, apart from any window or database.
// A line may be cut as text or as its UTF-8 bytes; both give the same fields.

#include <QByteArrayView>
#include <QStringView>
#include <QVarLengthArray>

namespace kv {

class LineCutter final {
public:
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    // `fieldLimit` is the kind's field count N (13, or 12 for scheduled scripts).
    explicit LineCutter(int fieldLimit);

    // Cuts `line` at `separator` (one character; empty for none). Every separator ends a field, a
    // separator is appended to the line, fields after N are not looked for. A non-empty line of fewer
    // than N - 1 fields gives no row; an empty line, or an empty separator, gives a row of empty columns.
    void cut(QStringView line, QStringView separator);
    void cut(QByteArrayView line, QByteArrayView separator); // UTF-8 line, UTF-8 separator

    int fieldLimit() const { return m_limit; }
    int count() const { return int(m_spans.size()); } // fields cut, 0 to N
    bool givesRow() const { return m_row; }

    // Field k (1 to count()) of the line last cut, in units of that line.
    Span field(int k) const { return m_spans[k - 1]; }

    // The row's value at field position k (1 to N) of the line last cut; empty where nothing was cut.
    QStringView column(QStringView line, int k) const;
    // inline: an import asks for every column of a million lines
    QByteArrayView column(QByteArrayView line, int k) const {
        if (!fillsColumn(k))
            return {};
        const Span s = m_spans[k - 1];
        return line.sliced(s.start, s.length);
    }

private:
    template <typename View> void cutView(View line, View separator);
    bool fillsColumn(int k) const { return m_fieldsFillColumns && k >= 1 && k <= m_spans.size(); }

    int m_limit;
    bool m_row = false;
    bool m_fieldsFillColumns = false;
    QVarLengthArray<Span, 16> m_spans;
};

} // namespace kv
