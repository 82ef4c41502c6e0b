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

// Like a Windows computer name: the host name without its DNS domain.
QString GetComputerNameText() {
    return QSysInfo::machineHostName().trimmed().section(QLatin1Char('.'), 0, 0);
}

QString GetSystemFolder() {
    return existingFolder("/usr/bin");
}

QString GetWindowsFolder() {
    return existingFolder("/usr");
}

} // namespace kv
