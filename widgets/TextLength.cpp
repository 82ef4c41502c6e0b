/*
 * Raises the limit of line edits existing at the call; ones created later keep theirs.
 */
#include "widgets/TextLength.h"

#include <QLineEdit>
#include <limits>

namespace kv {

void liftLengthLimits(QWidget* root) {
    if (!root)
        return;
    for (QLineEdit* edit : root->findChildren<QLineEdit*>())
        edit->setMaxLength(std::numeric_limits<int>::max());
}

} // namespace kv
