#include "optional/SideListFile.h"

#include "common/TextDecoder.h"

#include <QDir>
#include <QFile>

namespace kv {

SideListFile::SideListFile(Known file)
    : m_file(file) {}

QString SideListFile::path() const {
    return AppFolder::path(m_file);
}

QStringList SideListFile::load() const {
    QStringList values;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return values;
    LineReader reader(&file);
    QString line;
    while (reader.next(line))
        values << line;
    return values;
}

SideListFile::AppendResult SideListFile::append(const QString& value, QString* error) const {
    if (value.isEmpty())
        return AppendResult::NothingToSave;
    const QString name = path();
    auto fail = [&](const QString& cause) {
        if (error)
            *error = QStringLiteral("Cannot save to %1: %2").arg(QDir::toNativeSeparators(name), cause);
        return AppendResult::Failed;
    };
    QFile file(name);
    if (!file.open(QIODevice::ReadWrite))
        return fail(file.errorString());
    QByteArray bytes;
    const qint64 size = file.size();
    if (size > 0) {
        char last = 0;
        if (!file.seek(size - 1) || !file.getChar(&last))
            return fail(file.errorString());
        if (last != '\n' && last != '\r')
            bytes += "\r\n";
    }
    bytes += value.toUtf8();
    bytes += "\r\n";
    // one write at the end, so a failure leaves no half line behind on the usual file systems
    if (!file.seek(size) || file.write(bytes) != bytes.size() || !file.flush())
        return fail(file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return AppendResult::Appended;
}

} // namespace kv
