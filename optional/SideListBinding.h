#pragma once

// A side list as one window sees it: its file, the combo boxes it fills and the Save that appends the
// text of one of them.

#include "optional/SideListFile.h"

#include <QList>

class QComboBox;
class QWidget;

namespace kv {

class SideListBinding final {
public:
    SideListBinding(Known file, QList<QComboBox*> combos, QWidget* messageParent);

    // Empties every combo box (items and text) and fills it with the lines of the file.
    void load();

    // Appends the text of `combo` to the file, empties that box and reloads the list. The other boxes
    // of the list keep the text they show. A failed append says why and changes nothing; so does a
    // text holding a line break, refused in a message naming `field` with the text kept.
    void save(QComboBox* combo, const QString& field);

    const SideListFile& file() const { return m_file; }

private:
    void reload(const QComboBox* emptied);

    SideListFile m_file;
    QList<QComboBox*> m_combos;
    QWidget* m_messageParent;
};

} // namespace kv
