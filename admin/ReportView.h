#pragma once

// A report list: a flat tree view over ListRows, whole rows selected, no branch decoration.

#include <QString>

class QTreeView;
class QWidget;

namespace kv {

class ListRows;

QTreeView* makeReportView(QWidget* parent, const QString& name, ListRows* rows);

// The row of the current selection, or -1.
int selectedRow(const QTreeView* view);

// Selects the row, makes it current and scrolls it into view.
void selectRow(QTreeView* view, int row);

} // namespace kv
