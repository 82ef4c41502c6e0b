#include "shell/common/XpPanels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace kv {

XpHeader makeXpHeader(QWidget* window, const QString& pictureName, const QString& titleName,
                      const QString& title) {
    XpHeader h;
    h.panel = new QFrame(window);
    h.panel->setObjectName(QStringLiteral("xpPanelH"));
    h.picture = new QLabel(h.panel);
    h.picture->setObjectName(pictureName);
    h.title = new QLabel(title, h.panel);
    h.title->setObjectName(titleName);
    h.title->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout(h.panel);
    row->addWidget(h.picture);
    row->addWidget(h.title, 1);
    return h;
}

XpBottom makeXpBottom(QWidget* window) {
    XpBottom b;
    b.panel = new QFrame(window);
    b.panel->setObjectName(QStringLiteral("xpPanelB"));
    b.row = new QHBoxLayout(b.panel);
    return b;
}

void tintXpHeader(QFrame* header) {
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Inactive, QPalette::Highlight));
    p.setColor(QPalette::WindowText, p.color(QPalette::Inactive, QPalette::HighlightedText));
    header->setPalette(p);
}

} // namespace kv
