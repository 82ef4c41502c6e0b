#include "common/MachineFacts.h"

#include <QFileInfo>
#include <QSysInfo>

namespace kv {

namespace {
QString existingFolder(const char* path) {
    const QString p = QString::fromLatin1(path);
    return QFileInfo(p).isDir() ? p : QString();
}
} // namespace

QString GetComputerNameText() {
    return QSysInfo::machineHostName().trimmed();
}

QString GetSystemFolder() {
    return existingFolder("/usr/bin");
}

QString GetWindowsFolder() {
    return existingFolder("/usr");
}

} // namespace kv
