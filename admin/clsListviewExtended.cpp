#include "admin/clsListviewExtended.h"

#include "admin/ListRows.h"
#include "widgets/BusyGuard.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>

namespace kv {

clsListviewExtended::clsListviewExtended(QObject* parent)
    : QObject(parent) {}

clsListviewExtended::~clsListviewExtended() {
    detach();
}

void clsListviewExtended::detach() {
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    if (m_ListView) {
        m_ListView->removeEventFilter(this);
        m_ListView->viewport()->removeEventFilter(this);
    }
}

void clsListviewExtended::AttachControl(QTreeView* lv) {
    if (lv != m_ListView) {
        m_order = Qt::AscendingOrder;
        m_column = -1;
    }
    detach();
    m_ListView = lv;
    if (!lv)
        return;
    QHeaderView* header = lv->header();
    header->setSectionsClickable(true);
    m_connections << connect(header, &QHeaderView::sectionClicked, this,
                             &clsListviewExtended::m_ListView_ColumnClick);
    lv->installEventFilter(this);
    lv->viewport()->installEventFilter(this);
    showSortArrow();
}

ListRows* clsListviewExtended::rows() const {
    return m_ListView ? qobject_cast<ListRows*>(m_ListView->model()) : nullptr;
}

void clsListviewExtended::AjusterLargeurDesColonnes(int ModeAjustement) {
    if (!m_ListView || !m_ListView->model() || (ModeAjustement != 0 && ModeAjustement != 1))
        return;
    QHeaderView* header = m_ListView->header();
    for (int c = 0; c < m_ListView->model()->columnCount(); ++c) {
        // public on the base class only
        int width = static_cast<QAbstractItemView*>(m_ListView.data())->sizeHintForColumn(c);
        if (ModeAjustement == 1)
            width = qMax(width, header->sectionSizeHint(c));
        header->resizeSection(c, width);
    }
}

SortType clsListviewExtended::columnSortType(int column) const {
    const ListRows* list = rows();
    if (!list)
        return SortType::Text;
    if (const auto fromTag = sortkeys::typeFromTag(list->columnTag(column)))
        return *fromTag;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QString cell = list->cell(r, column);
        if (!cell.isEmpty())
            return sortkeys::typeFromCell(cell);
    }
    return SortType::Text;
}

void clsListviewExtended::m_ListView_ColumnClick(int column) {
    ListRows* list = rows();
    if (!list || list->rowCount() == 0 || column < 0 || column >= list->columnCount()) {
        showSortArrow(); // the header flips its own mark on a click; nothing was sorted
        return;
    }
    BusyGuard::Scope busy(BusyGuard::of(m_ListView)); // the wait pointer, however the sort ends
    m_ListView->setUpdatesEnabled(false);
    const SortType type = columnSortType(column);
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_column = column;
    const QLocale locale;
    if (type == SortType::Text)
        list->sortRows(
            column, m_order, [](const QString& cell) { return cell; }, true);
    else
        list->sortRows(
            column, m_order, [&](const QString& cell) { return sortkeys::key(type, cell, locale); }, false);
    showSortArrow();
    m_ListView->setUpdatesEnabled(true);
}

void clsListviewExtended::showSortArrow() {
    if (!m_ListView)
        return;
    QHeaderView* header = m_ListView->header();
    header->setSortIndicatorShown(m_column >= 0);
    header->setSortIndicator(m_column, m_order);
}

bool clsListviewExtended::SelectAll() {
    if (!m_ListView)
        return false;
    const auto mode = m_ListView->selectionMode();
    if (mode != QAbstractItemView::MultiSelection && mode != QAbstractItemView::ExtendedSelection)
        return false;
    m_ListView->selectAll();
    return true;
}

bool clsListviewExtended::eventFilter(QObject* watched, QEvent* event) {
    if (!m_ListView)
        return false;
    if (watched == m_ListView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier))
            return SelectAll();
    } else if (watched == m_ListView->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex hit = m_ListView->indexAt(mouse->position().toPoint());
        if (hit.isValid()) {
            // rows carry an icon only where the model gives one
            bool onIcon = false;
            if (!hit.data(Qt::DecorationRole).isNull()) {
                const QRect cell = m_ListView->visualRect(hit);
                const int side = m_ListView->iconSize().isValid() ? m_ListView->iconSize().width() : 16;
                onIcon = mouse->position().x() < cell.left() + side + 4;
            }
            Q_EMIT ListViewClicked(hit.row() + 1, hit.column() + 1, onIcon);
        }
    }
    return false;
}

} // namespace kv
