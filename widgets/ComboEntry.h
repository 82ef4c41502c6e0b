#pragma once

// A combo box's entry by the operator: the mouse, Tab, Backtab or a shortcut. A window coming back to
// the front, or a message box or the box's own list closing, is no entry, so a refill that shows a
// warning cannot call itself again and again.

#include <functional>

class QComboBox;
class QEvent;

namespace kv {

// True for a focus-in that is such an entry.
bool isComboEntry(const QEvent* event);

void onComboEntry(QComboBox* combo, std::function<void()> entered);

} // namespace kv
