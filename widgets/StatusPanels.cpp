/*
 * Builds a bar of numbered labels and routes both writing and reading of text through one range
 * check, `panel()`. The look given at construction settles the width policy once: a positive width
 * is fixed on each label, while with width 0 each `setText` measures the new text again.
 */
#include "widgets/StatusPanels.h"

#include <QLabel>

namespace kv {

StatusPanels::StatusPanels(int count, QWidget* parent, const Look& look)
    : QStatusBar(parent)
    , m_width(look.width) {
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

void StatusPanels::fitToText(QLabel* label) const {
    // a panel never squeezes its text, however narrow the window (a very long message may still be cut)
    const QFontMetrics metrics = label->fontMetrics();
    const int margins = 2 * label->frameWidth() + label->contentsMargins().left() +
                        label->contentsMargins().right() + 2 * label->margin() + metrics.averageCharWidth();
    // Growth stops at 60 average characters: at 6 pixels each, a 500-pixel text counts as 360 and
    // a 200-pixel one stays 200.
    const int text = qMin(metrics.horizontalAdvance(label->text()), kWholeChars * metrics.averageCharWidth());
    label->setMinimumWidth(text + margins);
}

QLabel* StatusPanels::panel(int panel) const {
    // The list counts from 0: with 3 panels, numbers 1 to 3 read slots 0 to 2, while 0 and 4 give
    // nullptr.
    return panel >= 1 && panel <= count() ? m_panels.at(panel - 1) : nullptr;
}

bool StatusPanels::setText(int panel, const QString& text) {
    QLabel* label = this->panel(panel);
    if (!label)
        return false;
    label->setText(text);
    // A new minimum would undo a fixed width, so only width 0 is fitted.
    if (m_width == 0)
        fitToText(label);
    return true;
}

QString StatusPanels::text(int panel) const {
    const QLabel* label = this->panel(panel);
    return label ? label->text() : QString();
}

} // namespace kv
