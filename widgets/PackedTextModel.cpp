#include "widgets/PackedTextModel.h"

namespace kv {

void PackedTextModel::setTexts(PackedTexts texts) {
    beginResetModel();
    m_texts = std::move(texts);
    m_texts.squeeze();
    endResetModel();
}

void PackedTextModel::setTexts(const QStringList& texts) {
    PackedTexts packed;
    for (const QString& t : texts)
        packed.append(t);
    setTexts(std::move(packed));
}

int PackedTextModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant PackedTextModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_texts.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_texts.at(index.row());
}

} // namespace kv
