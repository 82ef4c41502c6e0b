#include "common/MachineFacts.h"

#include "platform/LocalComputer.h"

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
    platform::hostNameSource() =
        facts ? std::function<QString()>([facts] { return facts->hostName(); }) : std::function<QString()>();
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
    return platform::isLocalComputer(name);
}

} // namespace kv
