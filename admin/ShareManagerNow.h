#pragma once

// " Share Manager": the shares of one machine with type, description and path, the day's inventory
// log, and from the popup: the creation dialog, deleting the selected share, the HTML listing of a
// log and refresh.

#include "admin/RemoteManagerFrame.h"

namespace kv {

class MenuShareManagerNow;

// The word of a share type, compared on the unsigned 32-bit value (2147483648 may arrive signed).
QString ShareTypeText(const QVariant& type);

class ShareManagerNow final : public RemoteManagerFrame {
    Q_OBJECT
public:
    explicit ShareManagerNow(QWidget* parent = nullptr);
    ~ShareManagerNow() override;

    MenuShareManagerNow* menuWindow(); // made hidden on first use
    QTreeView* lstShare() const { return objectList; }
    QPushButton* CmdConnect = nullptr;

public Q_SLOTS:
    void CmdCreateShare_Load();
    void CmdDeleteShare_Load();
    void RefreshShare_Load();
    void ListShare(platform::Services* objSWbemServices);
    void NewShare(const QString& strShareName, const QString& strSharePath, const QString& strShareComment,
                  const QString& strShareType);
    void CmdExportIE_Load();
    void UpdateMenuState();

protected:
    void listObjects(platform::Services* services) override { ListShare(services); }
    void updateMenuState() override { UpdateMenuState(); }
    QMenu* popupMenu() override;

private:
    void DeleteSelectedShare();

    MenuShareManagerNow* m_menu = nullptr;
};

} // namespace kv
