#pragma once

// Facts about the local machine. On Linux the system folder is the folder of the system's programs
// (/usr/bin) and the Windows folder is the root of the installed system (/usr). A failing look-up
// gives the empty text.

#include <QString>

namespace kv {

// Where the facts come from: the machine itself, unless a test installed a fake.
class MachineFactsSource {
public:
    virtual ~MachineFactsSource() = default;
    virtual QString hostName() const = 0; // the full host name; empty when the look-up fails
    virtual QString systemFolder() const = 0;
    virtual QString windowsFolder() const = 0;
};

// nullptr restores the machine itself. The source is not owned.
void setMachineFactsSource(const MachineFactsSource* source);

// The host name up to its first dot: the name scheduled scripts and the browse list use.
QString GetComputerNameText();
QString GetFullHostName();
QString GetSystemFolder();
QString GetWindowsFolder();

// Whether `name` names this computer: its computer name, its full host name, "", "." or
// "localhost", in any case.
bool IsLocalComputer(const QString& name);

} // namespace kv
