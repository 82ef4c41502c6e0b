#pragma once

// The navigation strip of the main window: titled groups of link items. Groups and items are only
// appended and are reached by their numbers, from 1. Every header and item is a real push button,
// so keyboard users and screen readers find and press each by its caption; Return and Enter press
// one as Space does. A header shows an arrow for its group's state and tells a screen reader whether
// the group is expanded or collapsed. The strip scrolls; a header or item that takes the focus comes
// into view.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kv {

class SideMenu final : public QWidget {
    Q_OBJECT
public:
    explicit SideMenu(QWidget* parent = nullptr);

    // The font of the whole menu; groups and items keep their own boldness and underlining.
    void setMenuFontSize(int points);
    void setMenuFontName(const QString& family);
    QFont menuFont() const { return m_font; }

    // Groups. Setters return false for a number that names no group.
    int addGroup(const QString& caption);
    int groupCount() const { return int(m_groups.size()); }
    QString groupCaption(int group) const;
    bool setGroupCaptionBold(int group, bool bold);
    QFont groupCaptionFont(int group) const;
    bool setGroupColour(int group, const QColor& colour); // the caption's colour
    QColor groupColour(int group) const;
    bool setGroupSpecial(int group, bool special); // a stronger header
    bool groupSpecial(int group) const;
    bool setGroupExpanded(int group, bool expanded); // items shown
    bool groupExpanded(int group) const;
    QAbstractButton* groupButton(int group) const;

    // Items of a group. addItem returns the item's number, 0 when the group is unknown.
    int addItem(int group, const QString& caption);
    int itemCount(int group) const;
    QString itemCaption(int group, int item) const;
    bool setItemUnderlined(int group, int item, bool underlined);    // the normal font
    bool setItemHotUnderlined(int group, int item, bool underlined); // the second font
    bool setItemHotTracking(int group, int item, bool enabled);      // second font when pointed at
    bool setItemColour(int group, int item, const QColor& colour);
    QFont itemFont(int group, int item) const;
    QFont itemHotFont(int group, int item) const;
    bool itemHotTracking(int group, int item) const;
    QColor itemColour(int group, int item) const;
    QAbstractButton* itemButton(int group, int item) const;

    // The items' further setting, written by the alarms and logs console through the meta-object
    // (invokeMethod "setItemVisited" on the child "xpSideMenu1" of the main window).
    Q_INVOKABLE bool setItemVisited(int group, int item, bool visited);
    Q_INVOKABLE bool itemVisited(int group, int item) const;

    // Room for every group open; the strip scrolls when it has less.
    QSize sizeHint() const override;

    // Gives the keyboard focus to the item that had it last, else to the first header.
    void focusMenu();

    // The caption as shown and announced: a doubled ampersand stands for one.
    static QString displayText(const QString& caption);

Q_SIGNALS:
    void itemClick(int group, int item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        QString caption;
        QFont font;
        QFont hotFont;
        QColor colour;
        bool hotTracking = false;
        bool visited = false;
        QPushButton* button = nullptr;
    };
    struct Group {
        QString caption;
        QFont captionFont;
        QColor colour;
        bool special = false;
        bool expanded = true;
        QPushButton* header = nullptr;
        QWidget* box = nullptr;
        QVBoxLayout* boxLayout = nullptr;
        QList<Item> items;
    };

    Group* groupAt(int group);
    const Group* groupAt(int group) const;
    Item* itemAt(int group, int item);
    const Item* itemAt(int group, int item) const;
    void styleGroup(Group& g);
    void styleItem(Item& it, bool hot);
    void applyFont();

    QFont m_font;
    QList<Group> m_groups;
    QVBoxLayout* m_layout = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPointer<QWidget> m_lastFocus;
};

} // namespace kv
