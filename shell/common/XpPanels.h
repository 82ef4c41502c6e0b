#pragma once

// The two bands of the console's windows: the header panel "xpPanelH" (a picture and a title) and the
// bottom panel "xpPanelB" (the window's buttons). Windows and tests find them by those names; each
// window gives them its look at load.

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

// The catalogue windows' header look: the colours of an inactive selection, close to those of an
// inactive window caption.
void tintXpHeader(QFrame* header);

} // namespace kv
