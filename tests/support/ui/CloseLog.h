#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

namespace kv::test {

// Keeps the names of the windows in the order their close events arrive.
class CloseLog final : public QObject {
public:
    QStringList closed;
    void watch(QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kv::test
