#pragma once

// Coloured column headers of a list view. Each view keeps its own colours and its own earlier look,
// so views may be coloured and restored in any order.

#include "platform/Colours.h"

#include <QColor>

class QAbstractItemView;

namespace kv {

// enable: colours the header red on yellow (the caller then sets its own); disable: the header looks
// as before the install. A disable without an install changes nothing.
void SubclassHeaderColours(QAbstractItemView* view, bool enable);

void setHeaderTextColour(QAbstractItemView* view, QColor colour);
void setHeaderBackColour(QAbstractItemView* view, QColor colour);
QColor headerTextColour(const QAbstractItemView* view); // invalid when not installed
QColor headerBackColour(const QAbstractItemView* view);

} // namespace kv
