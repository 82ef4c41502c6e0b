#include "common/MachineFacts.h"

#include <QFileInfo>
#include <QSysInfo>

namespace kv {

namespace {

QString existingFolder(const char* path) {
    const QString p = QString::fromLatin1(path);
    return QFileInfo(p).isDir() ? p : QString();
}

class ThisMachine final : public MachineFactsSource {
public:
    QString hostName() const override { return QSysInfo::machineHostName().trimmed(); }
    QString systemFolder() const override { return existingFolder("/usr/bin"); }
    QString windowsFolder() const override { return existingFolder("/usr"); }
};

const MachineFactsSource* g_source = nullptr;

const MachineFactsSource& source() {
    static const ThisMachine machine;
    return g_source ? *g_source : machine;
}

} // namespace

void setMachineFactsSource(const MachineFactsSource* facts) {
    g_source = facts;
}

QString GetComputerNameText() {
    const QString host = GetFullHostName();
    return host.left(host.indexOf(QLatin1Char('.')));
}

QString GetFullHostName() {
    return source().hostName().trimmed();
}

QString GetSystemFolder() {
    return source().systemFolder();
}

QString GetWindowsFolder() {
    return source().windowsFolder();
}

bool IsLocalComputer(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") ||
        name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QString host = GetFullHostName();
    if (host.isEmpty())
        return false;
    return name.compare(GetComputerNameText(), Qt::CaseInsensitive) == 0 ||
           name.compare(host, Qt::CaseInsensitive) == 0;
}

} // namespace kv
