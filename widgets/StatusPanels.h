#pragma once

// The status bar "BarStatus" of a window: N panels "Panel1".."PanelN", set and read by number, from 1.
// Panels show plain text, so a stored value is never read as markup.

#include <QList>
#include <QStatusBar>
#include <QString>

class QLabel;

namespace kv {

class StatusPanels final : public QStatusBar {
    Q_OBJECT
public:
    struct Look {
        int width = 0;              // fixed width of every panel; 0: as wide as its text
        bool sunken = false;        // a sunken frame around each panel
        bool lastStretches = false; // the last panel takes the rest of the bar
    };

    StatusPanels(int count, QWidget* parent, const Look& look);
    StatusPanels(int count, QWidget* parent)
        : StatusPanels(count, parent, Look{}) {}

    int count() const { return int(m_panels.size()); }
    // false, and nothing changes, for a number that names no panel
    bool setText(int panel, const QString& text);
    QString text(int panel) const; // empty for a number that names no panel
    QLabel* panel(int panel) const;

private:
    static constexpr int kWholeChars = 60; // a panel grows to its text up to this many characters
    void fitToText(QLabel* label) const;

    QList<QLabel*> m_panels;
    int m_width = 0;
};

} // namespace kv
