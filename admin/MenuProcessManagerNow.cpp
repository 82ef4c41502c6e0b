#include "admin/MenuProcessManagerNow.h"

#include "admin/ProcessManagerNow.h"

#include <QMenu>

namespace kv {

MenuProcessManagerNow::MenuProcessManagerNow(ProcessManagerNow* manager)
    : QWidget(manager, Qt::Window) {
    setObjectName(QStringLiteral("MenuProcessManagerNow"));
    setWindowTitle(QStringLiteral("Menu process manager"));
    setVisible(false);
    MenuCommand = new QMenu(QStringLiteral("Command"), this);
    MenuCommand->setObjectName(QStringLiteral("MenuCommand"));
    const auto item = [&](const char* name, const char* caption, void (ProcessManagerNow::*operation)()) {
        QAction* action = MenuCommand->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, manager, operation);
        return action;
    };
    CreateProcess = item("CreateProcess", "Create process", &ProcessManagerNow::CmdNewProcess_Load);
    KillProcess = item("KillProcess", "Terminate process", &ProcessManagerNow::CmdKill_Load);
    refresh = item("refresh", "Refresh", &ProcessManagerNow::butConnect_Load);
    QAction* bar = MenuCommand->addSeparator();
    bar->setObjectName(QStringLiteral("mnu"));
    bar->setText(QStringLiteral("-"));
    ExportIE = item("ExportIE", "View in internet browser", &ProcessManagerNow::CmdExportIE_Load);
}

} // namespace kv
