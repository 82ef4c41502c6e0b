#pragma once

// Typed sorting of a report list: a click on a column header sorts its rows as text (without regard
// to case), numbers, currency amounts or dates, flipping the order at every click and marking the
// sorted column; Ctrl+A selects every row of a multi-select list; a mouse release over a row names
// the row and the column; the owner can fit every column to its contents.

#include "admin/SortKeys.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTreeView>

namespace kv {

class ListRows;

class clsListviewExtended final : public QObject {
    Q_OBJECT
public:
    explicit clsListviewExtended(QObject* parent = nullptr);
    ~clsListviewExtended() override;

    // Binds the list (a view over ListRows); a list bound before is let go.
    void AttachControl(QTreeView* lv);
    QTreeView* listView() const { return m_ListView; }

    // 0: each column as wide as its widest cell; 1: the wider of that and the header text.
    // Any other mode, or no list: nothing.
    void AjusterLargeurDesColonnes(int ModeAjustement);

    // Sorts by the column (0 = the row text); an empty list is left alone, order and all.
    void m_ListView_ColumnClick(int column);

    // Selects every row; false when the list allows a single selection only, or none is bound.
    bool SelectAll();

    Qt::SortOrder sortOrder() const { return m_order; }
    int sortColumn() const { return m_column; }
    SortType columnSortType(int column) const;

Q_SIGNALS:
    // Ligne and Colonne count from 1; OnIcon is true over a row's icon.
    void ListViewClicked(int Ligne, int Colonne, bool OnIcon);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void detach();
    void showSortArrow();
    ListRows* rows() const;

    QPointer<QTreeView> m_ListView;
    QList<QMetaObject::Connection> m_connections;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    int m_column = -1;
};

} // namespace kv
