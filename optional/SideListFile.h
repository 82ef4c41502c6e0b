#pragma once

// One side list on disk: a plain text file of the application folder, one value per line. The file is
// only ever appended to; a missing file is an empty list and comes into being with the first value.

#include "common/AppFolder.h"

#include <QString>
#include <QStringList>

class QFile;

namespace kv {

class SideListFile final {
public:
    explicit SideListFile(Known file);

    QString path() const;

    // Every line in file order, empty lines and repeats included. A missing or unreadable file gives
    // what could be read (nothing when it does not open); no file is created.
    QStringList load() const;

    enum class AppendResult { Appended, NothingToSave, Failed };

    // Appends `value` as one UTF-8 line ended by CR LF. A last line left without a line end gets one
    // first, so the new value never runs into it. An empty value writes nothing. On failure `error`
    // names the file and the system's cause, and the file is cut back to its old size, so no fragment of
    // the value is left to be read as a value.
    AppendResult append(const QString& value, QString* error = nullptr) const;
    // The same through `file`, not yet open, named after this list's file (a test hands a failing one).
    AppendResult append(QFile& file, const QString& value, QString* error) const;

private:
    Known m_file;
};

} // namespace kv
