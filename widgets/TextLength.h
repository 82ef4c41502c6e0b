#pragma once

class QWidget;

namespace kv {

// Qt's line edits cut a typed or pasted text at 32,767 characters without a word; the values the
// windows store have no such limit. Lifts it on every line edit under `root`, those of editable
// combo boxes included.
void liftLengthLimits(QWidget* root);

} // namespace kv
