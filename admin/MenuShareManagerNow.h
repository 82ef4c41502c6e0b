#pragma once

// The hidden window that holds the share manager's popup menu "Command".

#include "admin/ManagerMenu.h"

namespace kv {

class ShareManagerNow;

class MenuShareManagerNow final : public ManagerMenu {
    Q_OBJECT
public:
    explicit MenuShareManagerNow(ShareManagerNow* manager);

    QAction* Createshare = nullptr;
    QAction* Deleteshare = nullptr;
    QAction* ExportHTML = nullptr;
    QAction* refresh = nullptr;
};

} // namespace kv
