#pragma once

// The counter browse dialog: an object, its counters and its instances; the chosen paths are every
// chosen counter of every chosen instance. Every detail level offers every counter.

#include "platform/PerfCounters.h"

#include <QDialog>

class QComboBox;
class QListWidget;

namespace kv::platform {

class CounterBrowser final : public QDialog {
    Q_OBJECT
public:
    explicit CounterBrowser(const CounterCatalogue& catalogue, QWidget* parent = nullptr);
    // Empty when nothing is chosen.
    QStringList chosenPaths() const;

private:
    void showObject(int index);

    CounterCatalogue m_catalogue;
    QComboBox* m_objects = nullptr;
    QListWidget* m_counters = nullptr;
    QListWidget* m_instances = nullptr;
};

} // namespace kv::platform
