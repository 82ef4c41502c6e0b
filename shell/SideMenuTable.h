#pragma once

// What the side menu of the main window holds and what each item does. Groups and items are
// numbered from 1 in the order they are added.

#include <QList>
#include <QString>
#include <QStringList>

namespace kv {

struct SideMenuRow {
    int group = 0;
    int item = 0;
    QString caption;
    QString window;  // window name to show, or empty
    QString webPath; // path on the maker's web site, or empty
};

class SideMenuTable final {
public:
    static QStringList groupCaptions();
    static const QList<SideMenuRow>& rows(); // in group, then item order
    // The row of that pair, or nullptr when no row has it.
    static const SideMenuRow* find(int group, int item);
};

} // namespace kv
