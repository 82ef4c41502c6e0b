#pragma once

// The console's three exports of the list it shows: an HTML page, a CSV file and a fixed-width text
// file, written from the list's display texts onto a device, every line ending in CR LF.

#include <QDate>
#include <QString>
#include <functional>

class QAbstractItemModel;
class QIODevice;

namespace kv {

class ListExporter final {
public:
    enum class Format { Html, Csv, Text };
    // Called every ServeRows rows read from the list; false stops the export, which then fails.
    using Serve = std::function<bool()>;
    static constexpr int ServeRows = 2048;

    struct CsvOptions {
        QString separator = QStringLiteral(";"); // only its first character counts
        QString enclose;                         // likewise; empty: cells are quoted only when needed
        bool header = true;
    };

    // "mmddyyyy-Table.html", "mmddyyyy-Table.txt", "mmddyyyy-Table-.csv".
    static QString fileName(Format format, const QString& table, const QDate& date);

    // Each returns false when the device refused a write (the device's errorString() tells why) or
    // `serve` said stop.
    // Headers and cells: &, <, >, " escaped, characters past ASCII as character references.
    static bool writeHtml(QIODevice* out, const QAbstractItemModel& list, const QString& title,
                          const QString& styleSheet, const Serve& serve = {});
    // UTF-8. Without an enclosure a cell holding the separator, a double quote, CR or LF stands
    // between double quotes with its quotes doubled; with one, the enclosure inside a cell is doubled.
    static bool writeCsv(QIODevice* out, const QAbstractItemModel& list, const CsvOptions& options,
                         const Serve& serve = {});
    // UTF-8. Columns padded to their widest text (the first cut at 255 characters, the others at
    // `maxCharForFields`), two blanks after each; with `header`, the names and a rule of `ruleChar`.
    static bool writeText(QIODevice* out, const QAbstractItemModel& list, int maxCharForFields,
                          QChar ruleChar, bool header, const Serve& serve = {});
};

} // namespace kv
