/*
 * Notes a watched widget's object name when its close event arrives, before the widget can refuse
 * it.
 */
#include "tests/support/ui/CloseLog.h"

#include <QEvent>
#include <QWidget>

namespace kv::test {

void CloseLog::watch(QWidget* w) {
    w->installEventFilter(this);
}

bool CloseLog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close)
        closed << watched->objectName();
    return false;
}

} // namespace kv::test
