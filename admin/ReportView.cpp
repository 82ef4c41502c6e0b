#include "admin/ReportView.h"

#include "admin/ListRows.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

namespace kv {

QTreeView* makeReportView(QWidget* parent, const QString& name, ListRows* rows) {
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setModel(rows);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    return view;
}

int selectedRow(const QTreeView* view) {
    const QModelIndexList rows =
        view->selectionModel() ? view->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void selectRow(QTreeView* view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    if (!index.isValid())
        return;
    view->selectionModel()->setCurrentIndex(index,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

} // namespace kv
