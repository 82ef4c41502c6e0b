#pragma once

// "Printer Manager": the printers of one machine with port, error state, printer state, status and
// print server in words, the day's inventory log, and from the popup: the printer and server pages,
// pause and resume, refresh and the HTML listing of a log.

#include "admin/RemoteManagerFrame.h"

namespace kv {

class MenuPrinterManagerNow;

class PrinterManagerNow final : public RemoteManagerFrame {
    Q_OBJECT
public:
    explicit PrinterManagerNow(QWidget* parent = nullptr);
    ~PrinterManagerNow() override;

    MenuPrinterManagerNow* menuWindow(); // made hidden on first use
    QTreeView* lstPrinter() const { return objectList; }
    // The command line of the last printer command, as the platform's printer interface reads it.
    QString lastCommandLine;

public Q_SLOTS:
    void ListPrinter(platform::Services* objSWbemServices);
    void Refresh_Load();
    void DisplayPrinterProperties();
    void DisplayServerProperties();
    void DisplayPrinterSetting();
    void PausePrinterSetting();
    void StartPrinterSetting();
    void CmdExportIE_Load();
    void UpdateMenuState();

protected:
    void listObjects(platform::Services* services) override { ListPrinter(services); }
    void updateMenuState() override { UpdateMenuState(); }
    QMenu* popupMenu() override;

private:
    enum class Target { Printer, Server };
    void printerCommand(int operation, Target target, const QString& switches, const QString& stateWord,
                        const QString& ownStateWord);
    void showFailureNumber();

    MenuPrinterManagerNow* m_menu = nullptr;
};

} // namespace kv
