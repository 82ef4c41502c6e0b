#pragma once

// "Expot to CSV": the separator and the enclosure of the console's CSV export. Opened window-modal
// over the console with open(), so nothing waits in a nested loop.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kv {

class Console_Main;

class GlobalMain_ExpCSV final : public QDialog {
    Q_OBJECT
public:
    explicit GlobalMain_ExpCSV(Console_Main* console);

    QLineEdit* txtSeparate = nullptr;
    QLineEdit* txtEnclose = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdCancel = nullptr;

public Q_SLOTS:
    void cmdAccept_Click();
    void cmdCancel_Click();

private:
    Console_Main* m_console;
};

} // namespace kv
