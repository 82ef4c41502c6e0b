#include "admin/ListRows.h"

#include <QBrush>
#include <algorithm>
#include <numeric>

namespace kv {

ListRows::ListRows(QObject* parent)
    : QAbstractTableModel(parent) {}

void ListRows::setColumns(const QStringList& captions) {
    beginResetModel();
    m_captions = captions;
    m_columnTags = QList<QVariant>(captions.size());
    m_rows.clear();
    endResetModel();
}

void ListRows::setColumnTag(int column, const QVariant& tag) {
    if (column < 0 || column >= m_columnTags.size())
        return;
    m_columnTags[column] = tag;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QVariant ListRows::columnTag(int column) const {
    return m_columnTags.value(column);
}

void ListRows::clear() {
    if (m_rows.isEmpty())
        return;
    beginRemoveRows({}, 0, int(m_rows.size()) - 1);
    m_rows.clear();
    endRemoveRows();
}

int ListRows::addRow(const QStringList& cells, const QColor& colour) {
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    Row r{cells, colour};
    while (r.cells.size() < m_captions.size())
        r.cells << QString();
    m_rows << r;
    endInsertRows();
    return row;
}

QString ListRows::cell(int row, int column) const {
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).cells.value(column);
}

void ListRows::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).cells.size())
        return;
    m_rows[row].cells[column] = text;
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

QColor ListRows::colour(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).colour : QColor();
}

void ListRows::sortRows(int column, Qt::SortOrder order, const std::function<QString(const QString&)>& key,
                        bool caseless) {
    if (m_rows.size() < 2 || column < 0 || column >= m_captions.size())
        return;
    QStringList keys;
    keys.reserve(m_rows.size());
    for (const Row& row : m_rows)
        keys << key(row.cells.value(column));
    QList<int> order_(m_rows.size());
    std::iota(order_.begin(), order_.end(), 0);
    const Qt::CaseSensitivity cs = caseless ? Qt::CaseInsensitive : Qt::CaseSensitive;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const int c = keys.at(a).compare(keys.at(b), cs);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> newPlace(m_rows.size());
    QList<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int i = 0; i < order_.size(); ++i) {
        newPlace[order_.at(i)] = i;
        sorted << m_rows.at(order_.at(i));
    }
    m_rows = sorted;
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    for (const QModelIndex& old : persistent)
        moved << index(newPlace.at(old.row()), old.column());
    changePersistentIndexList(persistent, moved);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ListRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListRows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant ListRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return row.cells.value(index.column());
    case Qt::ForegroundRole:
        return row.colour.isValid() ? QVariant(QBrush(row.colour)) : QVariant();
    default:
        return {};
    }
}

QVariant ListRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_captions.at(section);
    if (role == Qt::UserRole)
        return m_columnTags.at(section);
    return {};
}

bool ListRows::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return false;
    if (role == Qt::UserRole)
        setColumnTag(section, value);
    else if (role == Qt::DisplayRole || role == Qt::EditRole) {
        m_captions[section] = value.toString();
        Q_EMIT headerDataChanged(orientation, section, section);
    } else
        return false;
    return true;
}

} // namespace kv
