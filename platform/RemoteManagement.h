#pragma once

// The connection to another machine: the same requests as the local computer's, answered by the
// same tools run there over one ssh master connection (SshTransport.h):
//   Win32_Service          systemctl (list, start, stop, start modes), loginctl/systemctl for power
//   Win32_Process          ps, cat and find, kill and setsid (RemoteProcesses.h)
//   Win32_Printer          lpstat -p and -v (pause and resume: cupsdisable, cupsenable)
//   Win32_Share            net usershare (list, info, add, delete)
//   Win32_OperatingSystem  /proc/sys/kernel and /etc/os-release read with cat
// A tool missing there gives what it gives here: an empty collection, or "Service manager not
// available". The connection ends with the object.

#include "platform/Management.h"
#include "platform/ServiceControl.h"
#include "platform/SshTransport.h"
#include "platform/SystemdServices.h"

namespace kv::platform {

// The ssh road of ConnectServer for a machine other than this one. The account's user name is the
// part after the backslash; the domain never reaches ssh.
std::unique_ptr<Services> connectRemote(const ConnectRequest& request, QString* error);

// The service control manager of another machine over its systemctl, and the service tool ("start"
// or "stop", the service) run there: both on one connection to that machine with the current logon,
// made at first use and kept until endServiceConnections().
std::unique_ptr<ServiceManagerHandle> openRemoteServiceManager(const QString& machine, quint32* lastError);
void startRemoteServiceTool(const QString& machine, const QStringList& verbAndService, QObject* context,
                            std::function<void(const ToolResult&)> finished);
void endServiceConnections();

} // namespace kv::platform
