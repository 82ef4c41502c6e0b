#pragma once

// The rows of a report list: each row a list of cell texts (cell 0 the row text), a text colour; each
// column a caption and a tag (Qt::UserRole of the header) that may name
// its sort type. Sorting reorders the rows and keeps the selection on them.

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace kv {

class ListRows final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListRows(QObject* parent = nullptr);

    void setColumns(const QStringList& captions);
    void setColumnTag(int column, const QVariant& tag);
    QVariant columnTag(int column) const;

    void clear();
    // Appends a row; returns its index. Missing cells are empty.
    int addRow(const QStringList& cells, const QColor& colour = {});
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QColor colour(int row) const;

    // Stable sort of the rows by `key` of each row's cell `column`, compared as text; the case is
    // ignored when `caseless`.
    void sortRows(int column, Qt::SortOrder order, const std::function<QString(const QString&)>& key,
                  bool caseless);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

private:
    struct Row {
        QStringList cells;
        QColor colour;
    };
    QStringList m_captions;
    QList<QVariant> m_columnTags;
    QList<Row> m_rows;
};

} // namespace kv
