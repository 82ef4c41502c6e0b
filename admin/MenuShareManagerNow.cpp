#include "admin/MenuShareManagerNow.h"

#include "admin/ShareManagerNow.h"

#include <QMenu>

namespace kv {

MenuShareManagerNow::MenuShareManagerNow(ShareManagerNow* manager)
    : QWidget(manager, Qt::Window) {
    setObjectName(QStringLiteral("MenuShareManagerNow"));
    setWindowTitle(QStringLiteral("Menu share manager"));
    setVisible(false);
    MenuCommand = new QMenu(QStringLiteral("Command"), this);
    MenuCommand->setObjectName(QStringLiteral("MenuCommand"));
    const auto item = [&](const char* name, const char* caption, void (ShareManagerNow::*operation)()) {
        QAction* action = MenuCommand->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, manager, operation);
        return action;
    };
    Createshare = item("Createshare", "Create share", &ShareManagerNow::CmdCreateShare_Load);
    Deleteshare = item("Deleteshare", "Delete share", &ShareManagerNow::CmdDeleteShare_Load);
    QAction* bar = MenuCommand->addSeparator();
    bar->setObjectName(QStringLiteral("MnuBar"));
    bar->setText(QStringLiteral("-"));
    ExportHTML = item("ExportHTML", "View in internet browser", &ShareManagerNow::CmdExportIE_Load);
    refresh = item("refresh", "Refresh", &ShareManagerNow::RefreshShare_Load);
}

} // namespace kv
