/*
 * Colours a view's column header through a style sheet, keeping the colours and the earlier sheet
 * in a HeaderState that is a child of the header. Finding that child is what marks a view as
 * coloured: without it the setters do nothing and the getters return an invalid colour. The header
 * owns the state, so it goes away with the view.
 */
#include "widgets/HeaderColours.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace kv {

namespace {

constexpr const char* kState = "kvHeaderColours";

class HeaderState final : public QObject {
public:
    explicit HeaderState(QHeaderView* header)
        : QObject(header)
        , m_previousSheet(header->styleSheet()) {
        setObjectName(QLatin1String(kState));
    }
    // Starts from the saved sheet each time, so a second colour change replaces the first rule
    // instead of adding another after it.
    void apply() {
        auto* header = static_cast<QHeaderView*>(parent());
        header->setStyleSheet(m_previousSheet +
                              // with a border of its own the section is filled flat; the style's
                              // shading would otherwise blend the colour away
                              QStringLiteral("\nQHeaderView::section { color: %1; background-color: %2;"
                                             " border: none; border-right: 1px solid palette(mid);"
                                             " border-bottom: 1px solid palette(mid); padding: 2px 4px; }")
                                  .arg(m_text.name(), m_back.name()));
    }
    void restore() { static_cast<QHeaderView*>(parent())->setStyleSheet(m_previousSheet); }

    QColor m_text;
    QColor m_back;

private:
    QString m_previousSheet;
};

// Other kinds of view give an empty list, and enabling colours on them then does nothing. Of a
// table only the column header counts, not the row header.
QList<QHeaderView*> headersOf(const QAbstractItemView* view) {
    QList<QHeaderView*> headers;
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        headers << tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(view))
        headers << table->horizontalHeader();
    return headers;
}

HeaderState* stateOf(const QAbstractItemView* view) {
    const auto headers = headersOf(view);
    if (headers.isEmpty())
        return nullptr;
    return headers.first()->findChild<HeaderState*>(QLatin1String(kState), Qt::FindDirectChildrenOnly);
}

} // namespace

void SubclassHeaderColours(QAbstractItemView* view, bool enable) {
    if (!view)
        return;
    HeaderState* state = stateOf(view);
    if (!enable) {
        if (state) {
            state->restore();
            delete state;
        }
        return;
    }
    // A second enable reuses the state: a new one would save the already coloured sheet as the
    // earlier look, and disabling could not bring the real one back.
    if (!state) {
        const auto headers = headersOf(view);
        if (headers.isEmpty())
            return;
        state = new HeaderState(headers.first());
    }
    // Windows colours hold red in the lowest byte and green in the next: 0xFF is pure red, 0xFFFF
    // is red plus green, so yellow.
    state->m_text = fromWindowsColour(0xFF);
    state->m_back = fromWindowsColour(0xFFFF);
    state->apply();
}

void setHeaderTextColour(QAbstractItemView* view, QColor colour) {
    if (HeaderState* s = stateOf(view)) {
        s->m_text = colour;
        s->apply();
    }
}

void setHeaderBackColour(QAbstractItemView* view, QColor colour) {
    if (HeaderState* s = stateOf(view)) {
        s->m_back = colour;
        s->apply();
    }
}

QColor headerTextColour(const QAbstractItemView* view) {
    const HeaderState* s = stateOf(view);
    return s ? s->m_text : QColor();
}

QColor headerBackColour(const QAbstractItemView* view) {
    const HeaderState* s = stateOf(view);
    return s ? s->m_back : QColor();
}

} // namespace kv
