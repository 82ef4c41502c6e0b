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
    QFile file(path());
    return append(file, value, error);
}

SideListFile::AppendResult SideListFile::append(QFile& file, const QString& value, QString* error) const {
    if (value.isEmpty())
        return AppendResult::NothingToSave;
    const QString name = file.fileName();
    auto fail = [&](const QString& cause) {
        if (error)
            *error = QStringLiteral("Cannot save to %1: %2").arg(QDir::toNativeSeparators(name), cause);
        return AppendResult::Failed;
    };
    // unbuffered: a short write shows at once, while the old size is still known
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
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
    if (!file.seek(size))
        return fail(file.errorString());
    // A short write is no error to Qt; writing the rest again makes the system say why it stopped.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written != bytes.size() || !file.flush()) {
        QString cause = file.errorString();
        if (file.error() == QFileDevice::NoError && cause == QFile().errorString())
            cause = QStringLiteral("only %1 of %2 bytes were written").arg(written).arg(bytes.size());
        // a cut-off value would be read back as a value: cut the file back to what it was
        if (!file.resize(size))
            cause +=
                QStringLiteral("; the file could not be cut back to its old size: ") + file.errorString();
        return fail(cause);
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return AppendResult::Appended;
}

} // namespace kv
