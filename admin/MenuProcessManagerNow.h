#pragma once

// The hidden window that holds the process manager's popup menu "Command".

#include <QWidget>

class QAction;
class QMenu;

namespace kv {

class ProcessManagerNow;

class MenuProcessManagerNow final : public QWidget {
    Q_OBJECT
public:
    explicit MenuProcessManagerNow(ProcessManagerNow* manager);

    QMenu* MenuCommand = nullptr;
    QAction* CreateProcess = nullptr;
    QAction* KillProcess = nullptr;
    QAction* refresh = nullptr;
    QAction* ExportIE = nullptr;
};

} // namespace kv
