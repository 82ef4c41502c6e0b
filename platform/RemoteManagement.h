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
#include "platform/SshTransport.h"
#include "platform/SystemdServices.h"

namespace kv::platform {

// The ssh road of ConnectServer for a machine other than this one. The account's user name is the
// part after the backslash; the domain never reaches ssh.
std::unique_ptr<Services> connectRemote(const ConnectRequest& request, QString* error);

// The runner of the tools of `transport`'s machine, with LC_ALL=C.
ToolRun runnerOf(const SshTransport* transport);
// The same for several tools sent as one remote command: one session channel, where each tool would
// cost the sshd one of its own.
ToolRuns batchOf(const SshTransport* transport);

} // namespace kv::platform
