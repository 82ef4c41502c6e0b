#pragma once

// "Process Manager": the processes of one machine with owner, path, start, memory, CPU time and
// handles, the day's inventory log, and from the popup: the creation dialog, ending the selected
// process, refresh and the HTML listing of a log.

#include "admin/RemoteManagerFrame.h"

namespace kv {

class MenuProcessManagerNow;

class ProcessManagerNow final : public RemoteManagerFrame {
    Q_OBJECT
public:
    explicit ProcessManagerNow(QWidget* parent = nullptr);
    ~ProcessManagerNow() override;

    MenuProcessManagerNow* menuWindow(); // made hidden on first use
    QTreeView* lstProcess() const { return objectList; }
    QPushButton* CmdConnect = nullptr;

public Q_SLOTS:
    void CmdKill_Load();
    void CmdNewProcess_Load();
    void butConnect_Load();
    void ListProcess(platform::Services* objSWbemServices);
    // Starts the line typed into the open CreateProcess dialog.
    void NewProcess();
    void CmdExportIE_Load();

protected:
    void listObjects(platform::Services* services) override { ListProcess(services); }
    QMenu* popupMenu() override;

private:
    void TerminateProcessById(const QString& processId);

    MenuProcessManagerNow* m_menu = nullptr;
};

} // namespace kv
