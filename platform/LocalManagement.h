#pragma once

// The locator of this machine. The local computer (the empty name, ".", "localhost", the host name
// whole or up to its first dot, in any case) is served from Linux:
//   Win32_Process  from /proc (Name: the executable's base name, else the command name; the
//                  rest in LocalProcesses.h), GetOwner, Create, Terminate
//   Win32_Service  from systemctl when systemd runs, else "Service manager not available"; its
//                  methods and Get by name (SystemdServices.h)
//   Win32_OperatingSystem  this system, with Win32ShutDown through the power switch (Power.h)
//   Win32_Printer  from CUPS lpstat (CupsPrinters.h)
//   Win32_Share    from Samba's net usershare, with Create and Delete (SambaShares.h)
// A tool that is not installed gives an empty collection. An account on the local computer is
// refused as the platform does; any other machine is reached over ssh (RemoteManagement.h).

#include "platform/Management.h"

namespace kv::platform {

class LocalLocator final : public Locator {
public:
    std::unique_ptr<Services> ConnectServer(const ConnectRequest& request, QString* error) override;
    // The local computer's manager and service tool over systemd (LocalServiceControl.cpp).
    std::unique_ptr<ServiceManagerHandle> OpenSCManager(const QString& machine, quint32 access,
                                                        quint32* lastError) override;
    void StartServiceTool(const QStringList& arguments, QObject* context,
                          std::function<void(const ToolResult&)> finished) override;
    void CloseServiceConnections() override;
};

// The processes of this machine, in the order of their ids.
ObjectSet localProcesses();

} // namespace kv::platform
