#pragma once

// The two bands of the console's windows: the header panel "xpPanelH" (a picture and a title) and the
// bottom panel "xpPanelB" (the window's buttons). Windows and tests find them by those names; each
// window gives them its look at load.

#include <QColor>
#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace kv {

struct XpHeader {
    QFrame* panel = nullptr;
    QLabel* picture = nullptr;
    QLabel* title = nullptr;
};

// "xpPanelH" in `window`: the picture, then the title (plain text) taking the rest of the row.
XpHeader makeXpHeader(QWidget* window, const QString& pictureName, const QString& titleName,
                      const QString& title);

struct XpBottom {
    QFrame* panel = nullptr;
    QHBoxLayout* row = nullptr; // the window adds its buttons here
};

// "xpPanelB" in `window`, its row still empty.
XpBottom makeXpBottom(QWidget* window);

// The colour of an inactive window caption, the background of every header panel.
QColor inactiveCaptionColour();

// The header look every window gives the header panel it was handed at load: the inactive caption
// colour behind a white bold title.
void styleXpHeader(const XpHeader& header);

} // namespace kv
