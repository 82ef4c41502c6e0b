#pragma once

// A link drawn as a label: blue, underlined while the pointer is over it, red once clicked. It takes
// the keyboard focus with Tab and is clicked with Return, Enter or Space; screen readers meet a link
// named by its caption and the title of the frame it sits in ("Create a new alert: Monitoring a
// Port"), that title also its description.

#include <QColor>
#include <QLabel>

namespace kv {

class LabelLink final : public QLabel {
    Q_OBJECT
public:
    explicit LabelLink(const QString& caption, QWidget* parent = nullptr);

    bool visited() const { return m_visited; }
    void setVisited(bool visited);
    QColor linkColour() const; // blue, or red once visited

    static QColor normalColour() { return QColor(0x00, 0x00, 0xFF); }
    static QColor visitedColour() { return QColor(0xFF, 0x00, 0x00); }
    static QColor lightBackground() { return QColor(0xFF, 0xFF, 0xFF); } // behind them on a dark palette

    // As a click; what a screen reader's press action calls.
    Q_INVOKABLE void press();

Q_SIGNALS:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void click();
    void setUnderlined(bool underlined);
    void describeFromFrame();

    QString m_caption;
    bool m_visited = false;
};

} // namespace kv
