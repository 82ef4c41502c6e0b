#pragma once

// The counter browse dialog: an object, its counters and its instances; the chosen paths are every
// chosen counter of every chosen instance. Every detail level offers every counter.

#include "platform/PerfCounters.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;

namespace kv::platform {

class CounterBrowser final : public QDialog {
    Q_OBJECT
public:
    explicit CounterBrowser(const CounterCatalogue& catalogue, QWidget* parent = nullptr);
    // Empty when nothing is chosen.
    QStringList chosenPaths() const;
    // Shows the detail level asked for (100 "Novice" to 400 "Wizard"); 0 or another value shows none.
    void setDetailLevel(int level);

private:
    void showObject(int index);

    CounterCatalogue m_catalogue;
    QComboBox* m_objects = nullptr;
    QListWidget* m_counters = nullptr;
    QListWidget* m_instances = nullptr;
    QLabel* m_levelLabel = nullptr;
    QLabel* m_level = nullptr;
};

} // namespace kv::platform
