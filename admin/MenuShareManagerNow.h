#pragma once

// The hidden window that holds the share manager's popup menu "Command".

#include <QWidget>

class QAction;
class QMenu;

namespace kv {

class ShareManagerNow;

class MenuShareManagerNow final : public QWidget {
    Q_OBJECT
public:
    explicit MenuShareManagerNow(ShareManagerNow* manager);

    QMenu* MenuCommand = nullptr;
    QAction* Createshare = nullptr;
    QAction* Deleteshare = nullptr;
    QAction* ExportHTML = nullptr;
    QAction* refresh = nullptr;
};

} // namespace kv
