#include "widgets/StatusPanels.h"

#include <QLabel>

namespace kv {

StatusPanels::StatusPanels(int count, QWidget* parent, const Look& look)
    : QStatusBar(parent) {
    setObjectName(QStringLiteral("BarStatus"));
    setSizeGripEnabled(false);
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        if (look.width > 0)
            label->setFixedWidth(look.width);
        if (look.sunken) {
            label->setFrameShape(QFrame::StyledPanel);
            label->setFrameShadow(QFrame::Sunken);
        }
        addWidget(label, look.lastStretches && i == count - 1 ? 1 : 0);
        m_panels << label;
    }
}

QLabel* StatusPanels::panel(int panel) const {
    return panel >= 1 && panel <= count() ? m_panels.at(panel - 1) : nullptr;
}

bool StatusPanels::setText(int panel, const QString& text) {
    QLabel* label = this->panel(panel);
    if (!label)
        return false;
    label->setText(text);
    return true;
}

QString StatusPanels::text(int panel) const {
    const QLabel* label = this->panel(panel);
    return label ? label->text() : QString();
}

} // namespace kv
