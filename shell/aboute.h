#pragma once

// The About window: the product line and the version.

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace kv {

class aboute final : public QWidget {
    Q_OBJECT
public:
    explicit aboute(QWidget* parent = nullptr);

    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QFrame* xpPanelB = nullptr;
    QPushButton* CmdReturn = nullptr;

public Q_SLOTS:
    void Form_Load();
    void CmdReturn_Click();
};

} // namespace kv
