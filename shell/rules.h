#pragma once

// "Getting started": what remote monitoring needs on the monitored machines.

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace kv {

class rules final : public QWidget {
    Q_OBJECT
public:
    explicit rules(QWidget* parent = nullptr);

    QFrame* xpPanelH = nullptr;
    QLabel* ImagePanel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Image5 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QFrame* xpPanelB = nullptr;
    QPushButton* CmdClose = nullptr;

    QSize sizeHint() const override;

    // The colour of inactive title bars, which the header panel and the headings share.
    static QColor inactiveTitleColour();

public Q_SLOTS:
    void Form_Load();
    void CmdClose_Click();
    void Command1_Click();
};

} // namespace kv
