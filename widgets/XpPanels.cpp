/*
 * Builds the header and bottom bands and returns them as plain structs of pointers; placing them
 * in a layout is left to the caller. The widgets belong to their Qt parents, not to the structs.
 * `styleXpHeader` needs a header whose panel exists, so it runs after `makeXpHeader`.
 */
#include "widgets/XpPanels.h"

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

QColor inactiveCaptionColour() {
    return QColor(0x7A, 0x96, 0xDF);
}

void styleXpHeader(const XpHeader& header) {
    // A child widget does not paint its own Window colour unless auto-fill is on, so the palette
    // below would not show.
    header.panel->setAutoFillBackground(true);
    QPalette back = header.panel->palette();
    back.setColor(QPalette::Window, inactiveCaptionColour());
    header.panel->setPalette(back);
    QLabel* title = header.title;
    // A header without a title has its background by now and needs nothing more.
    if (!title)
        return;
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    QPalette text = title->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(text);
}

} // namespace kv
