#pragma once

// The reporting hub: six links, one per report window, and a picture that opens the online help.
// The hub stays open beside the windows it opens.

#include "widgets/XpPanels.h"

#include <QList>
#include <QWidget>

class QPushButton;
class QToolButton;
class QLabel;

namespace kv {

class LabelLink;
class StatusPanels;

class Console final : public QWidget {
    Q_OBJECT
public:
    explicit Console(QWidget* parent = nullptr);

    // Index, caption, description and window of each link.
    struct Link {
        QString caption;
        QString description;
        QString window;
    };
    static const QList<Link>& links();

    QList<kv::LabelLink*> LabelLink; // "LabelLink0" .. "LabelLink5"
    QLabel* Label1 = nullptr;
    QToolButton* Image2 = nullptr;
    QPushButton* CmdExit = nullptr;
    StatusPanels* BarStatus = nullptr;
    XpHeader header;
    QFrame* xpPanelB = nullptr;

public Q_SLOTS:
    void Form_Load();
    void LabelLink_Click(int index);
    void Image2_Click();
    void CmdExit_Click();
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void clearPanels();
};

} // namespace kv
