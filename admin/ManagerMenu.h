#pragma once

// The hidden window of a remote manager that holds its popup menu "Command"; each manager's menu
// window adds its items.

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace kv {

class ManagerMenu : public QWidget {
public:
    QMenu* MenuCommand = nullptr;

protected:
    ManagerMenu(QWidget* manager, const QString& name, const QString& title)
        : QWidget(manager, Qt::Window) {
        setObjectName(name);
        setWindowTitle(title);
        setVisible(false);
        MenuCommand = new QMenu(QStringLiteral("Command"), this);
        MenuCommand->setObjectName(QStringLiteral("MenuCommand"));
    }

    // An item that runs `operation` of the manager.
    template <class Manager>
    QAction* item(Manager* manager, const char* name, const char* caption, void (Manager::*operation)()) {
        QAction* action = MenuCommand->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, manager, operation);
        return action;
    }

    void bar(const char* name) {
        QAction* separator = MenuCommand->addSeparator();
        separator->setObjectName(QLatin1String(name));
        separator->setText(QStringLiteral("-"));
    }
};

} // namespace kv
