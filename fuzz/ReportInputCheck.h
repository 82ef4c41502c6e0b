#pragma once

// What must hold for any bytes handed to the line cutter and the report parsers. The fuzz target
// runs it on every input it makes; the corpus test replays the inputs kept.
//
// The first byte of an input picks the kind (low three bits) and the separator (next two bits: one
// space, none, the second byte as a Windows-1252 character, or "§"); the rest is the file.

#include "common/Schema.h"
#include "common/TextDecoder.h"
#include "importers/LineCutter.h"
#include "importers/ReportParser.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

namespace kv::fuzz {

struct ReportInput {
    Kind kind = Kind::Service;
    QString separator;
    QByteArray file;
};

inline ReportInput splitInput(QByteArrayView data) {
    ReportInput in;
    if (data.isEmpty())
        return in;
    const auto head = static_cast<unsigned char>(data.front());
    // this order, not the enum's, so the kept corpus keeps meaning the kinds it was found with
    const QList<Kind> kinds{Kind::Service, Kind::Perfmon, Kind::Process, Kind::Socket,
                            Kind::Share,   Kind::Printer, Kind::Action};
    in.kind = kinds.at((head & 7) % kinds.size());
    qsizetype skip = 1;
    switch ((head >> 3) & 3) {
    case 0:
        in.separator = QStringLiteral(" ");
        break;
    case 1:
        break;
    case 2:
        if (data.size() > 1) {
            in.separator = decodeLine(data.sliced(1, 1));
            skip = 2;
        }
        break;
    case 3:
        in.separator = QStringLiteral("§");
        break;
    }
    in.file = data.sliced(qMin(skip, data.size())).toByteArray();
    return in;
}

// Empty when every line of the input behaves; else what went wrong, first line first.
inline QString checkReportInput(QByteArrayView data) {
    const ReportInput in = splitInput(data);
    const int n = schema::fieldCount(in.kind);
    QBuffer buffer;
    buffer.setData(in.file);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(&buffer);
    QByteArray bytes;
    ReportParser text(in.kind, ParserFlavour::Log);
    ReportParser utf8(in.kind, ParserFlavour::Alarm);
    text.Parse(in.separator);
    utf8.Parse(in.separator);
    LineCutter cutter(n);
    qint64 lineNo = 0;
    while (reader.next(bytes)) {
        ++lineNo;
        auto fail = [&](const char* what) { return QStringLiteral("line %1: %2").arg(lineNo).arg(what); };
        if (bytes.contains('\n') || bytes.contains('\r'))
            return fail("a line holds a line end");
        const QString line = decodeLine(bytes);
        text.Text(line);
        utf8.TextUtf8(line.toUtf8());
        cutter.cut(QStringView(line), QStringView(text.Parse()));
        const int count = text.NumberOfFields();
        if (text.Text() != line)
            return fail("Text does not give the line back");
        if (count < 0 || count > n)
            return fail("field count out of bounds");
        if (utf8.NumberOfFields() != count || cutter.count() != count)
            return fail("the text, UTF-8 and cutter counts differ");
        if (utf8.HasRow() != text.HasRow() || cutter.givesRow() != text.HasRow())
            return fail("the text, UTF-8 and cutter rows differ");
        if (text.Field(0) != line || text.Field(-1) || text.Field(count + 1))
            return fail("Field range");
        const bool cutting = !line.isEmpty() && !text.Parse().isEmpty();
        if (cutting && text.HasRow() != (count >= n - 1))
            return fail("short-line rule");
        if (!cutting && !text.HasRow())
            return fail("an empty line or separator gives no row");
        if (cutting) {
            QStringList fields;
            for (int i = 1; i <= count; ++i)
                fields << text.Field(i).value();
            const QString joined = fields.join(text.Parse());
            if (!line.startsWith(joined))
                return fail("the fields do not give the line back");
            if (count < n && joined.size() != line.size())
                return fail("fields were lost before the last");
        }
        for (int c = 0; c < n; ++c) {
            const QByteArrayView v = text.Column(c);
            if (v != utf8.Column(c) || v != cutter.column(QStringView(line), c + 1).toUtf8())
                return fail("the text, UTF-8 and cutter columns differ");
            if (text.HasRow() && cutting && c < count && QString::fromUtf8(v) != text.Field(c + 1))
                return fail("a column is not its field");
            if (!cutting && !v.isEmpty())
                return fail("a row without cutting holds a value");
        }
    }
    return {};
}

} // namespace kv::fuzz
