#pragma once

// The new-alert hub: one link per resource kind opens that kind's picker and closes the hub.

#include "widgets/XpPanels.h"

#include <QWidget>

namespace kv {

class LabelLink;

class AlertManager final : public QWidget {
    Q_OBJECT
public:
    explicit AlertManager(QWidget* parent = nullptr);

    // The picker each link opens, by link index.
    static QString pickerName(int index);
    LabelLink* link(int index) const { return index >= 0 && index < 6 ? m_links[index] : nullptr; }

public Q_SLOTS:
    void LabelLink_Click(int index);
    void Image3_Click();
    void CmdNext_Click();

private:
    void Form_Load();

    XpHeader m_header;
    QWidget* m_bottom = nullptr;
    LabelLink* m_links[6] = {};
};

} // namespace kv
