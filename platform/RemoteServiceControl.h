#pragma once

// The service check of another machine: its service control manager and its service tool, over the
// machine's systemctl.

#include "platform/ServiceControl.h"
#include "platform/ToolRunner.h"

#include <QStringList>
#include <functional>
#include <memory>

class QObject;

namespace kv::platform {

// The service control manager of another machine over its systemctl, and the service tool ("start"
// or "stop", the service) run there: both on one connection to that machine with the current logon,
// made at first use and kept until endServiceConnections().
std::unique_ptr<ServiceManagerHandle> openRemoteServiceManager(const QString& machine, quint32* lastError);
void startRemoteServiceTool(const QString& machine, const QStringList& verbAndService, QObject* context,
                            std::function<void(const ToolResult&)> finished);
void endServiceConnections();

} // namespace kv::platform
