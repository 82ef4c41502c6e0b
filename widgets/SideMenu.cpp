#include "widgets/SideMenu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

namespace {

// The strip's own look: the colour of an inactive caption behind blue headers and pale item areas.
const QColor kMenuBack(0x7A, 0x96, 0xDF);
const QColor kItemsBack(0xEE, 0xF3, 0xFD);
const QColor kItemsText(0x00, 0x00, 0x00);
constexpr const char* kGroupProperty = "kvSideMenuGroup";
constexpr const char* kItemProperty = "kvSideMenuItem";
constexpr const char* kHeaderProperty = "kvSideMenuHeader";     // the group a header folds
constexpr const char* kExpandedProperty = "kvSideMenuExpanded"; // whether its items show

// A class of its own, so that its accessible interface comes before the one of every push button.
class GroupHeader final : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

// A group header is a button that also tells a screen reader whether its group is open.
class HeaderAccessible final : public QAccessibleWidget {
public:
    explicit HeaderAccessible(QWidget* header)
        : QAccessibleWidget(header, QAccessible::Button) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const bool open = widget()->property(kExpandedProperty).toBool();
        s.expandable = true;
        s.expanded = open;
        s.collapsed = !open;
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<QPushButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* headerAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(GroupHeader::staticMetaObject.className()) && object)
        return new HeaderAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// The fold sign in front of a group's caption: pointing down while open, right while folded.
QIcon foldArrow(bool expanded, const QColor& colour) {
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QPolygonF down{QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)};
    const QPolygonF right{QPointF(4, 2), QPointF(9, 6), QPointF(4, 10)};
    painter.drawPolygon(expanded ? down : right);
    return QIcon(picture);
}

bool isActivationKey(const QKeyEvent* key) {
    return !key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

} // namespace

SideMenu::SideMenu(QWidget* parent)
    : QWidget(parent)
    , m_font(font()) {
    static const bool factoryInstalled = (QAccessible::installFactory(headerAccessible), true);
    Q_UNUSED(factoryInstalled);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = m_scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the headers and items themselves
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("SideMenuContent"));
    content->setAutoFillBackground(true);
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, kMenuBack);
    content->setPalette(pal);
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(10, 10, 10, 10);
    m_layout->setSpacing(12);
    m_layout->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

QString SideMenu::displayText(const QString& caption) {
    QString text = caption;
    return text.replace(QLatin1String("&&"), QLatin1String("&"));
}

QSize SideMenu::sizeHint() const {
    const QSize content = m_scroll->widget()->sizeHint();
    return {content.width(), content.height() + 2 * m_scroll->frameWidth()};
}

void SideMenu::focusMenu() {
    QWidget* target = m_lastFocus && m_lastFocus->isVisibleTo(this) ? m_lastFocus.data() : nullptr;
    if (!target && !m_groups.isEmpty())
        target = m_groups.first().header;
    if (target)
        target->setFocus(Qt::ShortcutFocusReason);
}

void SideMenu::setMenuFontSize(int points) {
    if (points > 0)
        m_font.setPointSize(points);
    applyFont();
}

void SideMenu::setMenuFontName(const QString& family) {
    m_font.setFamily(family);
    applyFont();
}

void SideMenu::applyFont() {
    auto rebase = [this](QFont& f) {
        f.setFamily(m_font.family());
        f.setPointSize(m_font.pointSize());
    };
    for (Group& g : m_groups) {
        rebase(g.captionFont);
        styleGroup(g);
        for (Item& it : g.items) {
            rebase(it.font);
            rebase(it.hotFont);
            styleItem(it, false);
        }
    }
}

SideMenu::Group* SideMenu::groupAt(int group) {
    return group >= 1 && group <= m_groups.size() ? &m_groups[group - 1] : nullptr;
}

const SideMenu::Group* SideMenu::groupAt(int group) const {
    return group >= 1 && group <= m_groups.size() ? &m_groups[group - 1] : nullptr;
}

SideMenu::Item* SideMenu::itemAt(int group, int item) {
    Group* g = groupAt(group);
    return g && item >= 1 && item <= g->items.size() ? &g->items[item - 1] : nullptr;
}

const SideMenu::Item* SideMenu::itemAt(int group, int item) const {
    const Group* g = groupAt(group);
    return g && item >= 1 && item <= g->items.size() ? &g->items[item - 1] : nullptr;
}

int SideMenu::addGroup(const QString& caption) {
    auto* parent = m_layout->parentWidget();
    Group g;
    g.caption = caption;
    g.captionFont = m_font;
    g.colour = palette().color(QPalette::WindowText);
    g.header = new GroupHeader(displayText(caption).replace(QLatin1Char('&'), QLatin1String("&&")), parent);
    g.header->setObjectName(QStringLiteral("SideMenuGroup%1").arg(m_groups.size() + 1));
    g.header->setAccessibleName(displayText(caption));
    g.header->setCursor(Qt::PointingHandCursor);
    g.header->setProperty(kHeaderProperty, int(m_groups.size()) + 1);
    g.header->setProperty(kExpandedProperty, true);
    g.header->installEventFilter(this);
    g.box = new QWidget(parent);
    g.box->setAutoFillBackground(true);
    QPalette pal = g.box->palette();
    pal.setColor(QPalette::Window, kItemsBack);
    g.box->setPalette(pal);
    g.boxLayout = new QVBoxLayout(g.box);
    g.boxLayout->setContentsMargins(0, 4, 0, 4);
    g.boxLayout->setSpacing(0);

    auto* section = new QVBoxLayout;
    section->setSpacing(0);
    section->addWidget(g.header);
    section->addWidget(g.box);
    m_layout->insertLayout(m_layout->count() - 1, section); // before the closing stretch

    const int number = int(m_groups.size()) + 1;
    connect(g.header, &QPushButton::clicked, this,
            [this, number] { setGroupExpanded(number, !groupExpanded(number)); });
    m_groups.append(g);
    styleGroup(m_groups.last());
    return number;
}

QString SideMenu::groupCaption(int group) const {
    const Group* g = groupAt(group);
    return g ? g->caption : QString();
}

bool SideMenu::setGroupCaptionBold(int group, bool bold) {
    Group* g = groupAt(group);
    if (!g)
        return false;
    g->captionFont.setBold(bold);
    styleGroup(*g);
    return true;
}

QFont SideMenu::groupCaptionFont(int group) const {
    const Group* g = groupAt(group);
    return g ? g->captionFont : QFont();
}

bool SideMenu::setGroupColour(int group, const QColor& colour) {
    Group* g = groupAt(group);
    if (!g)
        return false;
    g->colour = colour;
    styleGroup(*g);
    return true;
}

QColor SideMenu::groupColour(int group) const {
    const Group* g = groupAt(group);
    return g ? g->colour : QColor();
}

bool SideMenu::setGroupSpecial(int group, bool special) {
    Group* g = groupAt(group);
    if (!g)
        return false;
    g->special = special;
    styleGroup(*g);
    return true;
}

bool SideMenu::groupSpecial(int group) const {
    const Group* g = groupAt(group);
    return g && g->special;
}

bool SideMenu::setGroupExpanded(int group, bool expanded) {
    Group* g = groupAt(group);
    if (!g)
        return false;
    const bool changed = g->expanded != expanded;
    g->expanded = expanded;
    g->box->setVisible(expanded);
    g->header->setProperty(kExpandedProperty, expanded);
    styleGroup(*g);
    if (changed) {
        QAccessible::State states;
        states.expanded = true;
        states.collapsed = true;
        QAccessibleStateChangeEvent event(g->header, states);
        QAccessible::updateAccessibility(&event);
    }
    return true;
}

bool SideMenu::groupExpanded(int group) const {
    const Group* g = groupAt(group);
    return g && g->expanded;
}

QAbstractButton* SideMenu::groupButton(int group) const {
    const Group* g = groupAt(group);
    return g ? g->header : nullptr;
}

void SideMenu::styleGroup(Group& g) {
    const QString from = g.special ? QStringLiteral("#1c3f9c") : QStringLiteral("#2d5fd8");
    const QString to = g.special ? QStringLiteral("#2d5fd8") : QStringLiteral("#7fa0ea");
    g.header->setFont(g.captionFont);
    g.header->setIcon(foldArrow(g.expanded, g.colour));
    g.header->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; text-align: left; padding: 5px 8px; border: none;"
                       " border-top-left-radius: 5px; border-top-right-radius: 5px;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); }")
            .arg(g.colour.name(), from, to));
}

int SideMenu::addItem(int group, const QString& caption) {
    Group* g = groupAt(group);
    if (!g)
        return 0;
    Item it;
    it.caption = caption;
    it.font = m_font;
    it.hotFont = m_font;
    it.colour = kItemsText; // the strip's own pale background, whatever the desktop's palette
    // The button shows the caption as the menu does: a doubled ampersand is one ampersand, no mnemonic.
    it.button = new QPushButton(displayText(caption).replace(QLatin1Char('&'), QLatin1String("&&")), g->box);
    const int number = int(g->items.size()) + 1;
    it.button->setObjectName(QStringLiteral("SideMenuItem%1_%2").arg(group).arg(number));
    it.button->setAccessibleName(displayText(caption));
    it.button->setFlat(true);
    it.button->setCursor(Qt::PointingHandCursor);
    it.button->setProperty(kGroupProperty, group);
    it.button->setProperty(kItemProperty, number);
    it.button->installEventFilter(this);
    connect(it.button, &QPushButton::clicked, this,
            [this, group, number] { Q_EMIT itemClick(group, number); });
    g->boxLayout->addWidget(it.button);
    g->items.append(it);
    styleItem(g->items.last(), false);
    return number;
}

int SideMenu::itemCount(int group) const {
    const Group* g = groupAt(group);
    return g ? int(g->items.size()) : 0;
}

QString SideMenu::itemCaption(int group, int item) const {
    const Item* it = itemAt(group, item);
    return it ? it->caption : QString();
}

bool SideMenu::setItemUnderlined(int group, int item, bool underlined) {
    Item* it = itemAt(group, item);
    if (!it)
        return false;
    it->font.setUnderline(underlined);
    styleItem(*it, false);
    return true;
}

bool SideMenu::setItemHotUnderlined(int group, int item, bool underlined) {
    Item* it = itemAt(group, item);
    if (!it)
        return false;
    it->hotFont.setUnderline(underlined);
    return true;
}

bool SideMenu::setItemHotTracking(int group, int item, bool enabled) {
    Item* it = itemAt(group, item);
    if (!it)
        return false;
    it->hotTracking = enabled;
    return true;
}

bool SideMenu::setItemColour(int group, int item, const QColor& colour) {
    Item* it = itemAt(group, item);
    if (!it)
        return false;
    it->colour = colour;
    styleItem(*it, false);
    return true;
}

bool SideMenu::setItemVisited(int group, int item, bool visited) {
    Item* it = itemAt(group, item);
    if (!it)
        return false;
    it->visited = visited;
    styleItem(*it, false);
    return true;
}

QFont SideMenu::itemFont(int group, int item) const {
    const Item* it = itemAt(group, item);
    return it ? it->font : QFont();
}

QFont SideMenu::itemHotFont(int group, int item) const {
    const Item* it = itemAt(group, item);
    return it ? it->hotFont : QFont();
}

bool SideMenu::itemHotTracking(int group, int item) const {
    const Item* it = itemAt(group, item);
    return it && it->hotTracking;
}

QColor SideMenu::itemColour(int group, int item) const {
    const Item* it = itemAt(group, item);
    return it ? it->colour : QColor();
}

bool SideMenu::itemVisited(int group, int item) const {
    const Item* it = itemAt(group, item);
    return it && it->visited;
}

QAbstractButton* SideMenu::itemButton(int group, int item) const {
    const Item* it = itemAt(group, item);
    return it ? it->button : nullptr;
}

void SideMenu::styleItem(Item& it, bool hot) {
    it.button->setFont(hot && it.hotTracking ? it.hotFont : it.font);
    // a visited link is drawn a shade darker
    const QColor colour = it.visited ? it.colour.darker(160) : it.colour;
    it.button->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-align: left; border: none;"
                                            " background: transparent; padding: 3px 8px 3px 18px; }")
                                 .arg(colour.name()));
}

bool SideMenu::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Return and Enter press a focused header or item, as Space does
    if (type == QEvent::KeyPress && isActivationKey(static_cast<QKeyEvent*>(event))) {
        if (auto* button = qobject_cast<QPushButton*>(watched);
            button &&
            (watched->property(kHeaderProperty).isValid() || watched->property(kItemProperty).isValid())) {
            button->click();
            return true;
        }
    }
    if (type == QEvent::FocusIn) {
        // a header or item reached by the keyboard comes into view
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            m_lastFocus = w;
            m_scroll->ensureWidgetVisible(w, 0, 4);
        }
    }
    if (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::FocusIn ||
        type == QEvent::FocusOut) {
        auto* button = qobject_cast<QPushButton*>(watched);
        const QVariant group = watched->property(kGroupProperty);
        const QVariant item = watched->property(kItemProperty);
        if (button && group.isValid() && item.isValid()) {
            if (Item* it = itemAt(group.toInt(), item.toInt())) {
                const bool hot = type == QEvent::Enter || type == QEvent::FocusIn ||
                                 (type == QEvent::Leave && button->hasFocus()) ||
                                 (type == QEvent::FocusOut && button->underMouse());
                styleItem(*it, hot);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kv

#include "SideMenu.moc"
