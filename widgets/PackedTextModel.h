#pragma once

// A read-only list of texts kept as one UTF-8 buffer and the end of each text in it: a few bytes a
// text where a QStringList keeps an allocation each, for lists of a million names. A text becomes a
// QString only when a view asks for it.

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace kv {

class PackedTexts final {
public:
    void append(const char* utf8, qsizetype size) {
        m_bytes.append(utf8, size);
        m_ends << quint32(m_bytes.size());
    }
    void append(const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        append(utf8.constData(), utf8.size());
    }
    qsizetype size() const { return m_ends.size(); }
    // The bytes of the last text; size() must not be 0.
    const char* lastData() const { return m_bytes.constData() + lastStart(); }
    int lastSize() const { return int(m_ends.last() - lastStart()); }
    QString at(qsizetype i) const {
        const quint32 start = i == 0 ? 0 : m_ends.at(i - 1);
        return QString::fromUtf8(m_bytes.constData() + start, qsizetype(m_ends.at(i) - start));
    }
    void squeeze() {
        m_bytes.squeeze();
        m_ends.squeeze();
    }

private:
    quint32 lastStart() const { return m_ends.size() < 2 ? 0 : m_ends.at(m_ends.size() - 2); }

    QByteArray m_bytes;
    QList<quint32> m_ends;
};

class PackedTextModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every text with one reset.
    void setTexts(PackedTexts texts);
    void setTexts(const QStringList& texts);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    PackedTexts m_texts;
};

} // namespace kv
