#pragma once

// "Create a Process": the modeless dialog where the operator types the line the process manager
// starts. "Create" tells the process manager that opened it (createAsked), then hides (that manager
// gone: the dialog closes and nothing starts); "Cancel" closes.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kv {

class CreateProcess final : public QWidget {
    Q_OBJECT
public:
    explicit CreateProcess(QWidget* parent = nullptr);

    QLineEdit* TextBox1 = nullptr;
    QPushButton* ZemCommand1 = nullptr; // "Create"
    QPushButton* ZemCommand2 = nullptr; // "Cancel"

Q_SIGNALS:
    void createAsked(); // the manager reads TextBox1

public Q_SLOTS:
    void ZemCommand1_Click();
    void ZemCommand2_Click();
};

} // namespace kv
