#pragma once

// The counter browse dialog: a computer (this one at first), an object, its counters and its
// instances; the chosen paths are every chosen counter of every chosen instance, of that computer.
// Every detail level offers every counter.

#include "platform/PerfCounters.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace kv::platform {

class CounterBrowser final : public QDialog {
    Q_OBJECT
public:
    // `catalogueOf` lists the computer typed into the "Machine" field; without it only this
    // catalogue's computer can be named.
    explicit CounterBrowser(const CounterCatalogue& catalogue, QWidget* parent = nullptr,
                            CatalogueOf catalogueOf = {});
    // Empty when nothing is chosen.
    QStringList chosenPaths() const;
    // Shows the detail level asked for (100 "Novice" to 400 "Wizard"); 0 or another value shows none.
    void setDetailLevel(int level);

private:
    void showObject(int index);
    void showObjects();
    void machineEntered();

    CounterCatalogue m_catalogue;
    CatalogueOf m_catalogueOf;
    QLineEdit* m_machine = nullptr;
    QLabel* m_machineError = nullptr;
    QComboBox* m_objects = nullptr;
    QListWidget* m_counters = nullptr;
    QListWidget* m_instances = nullptr;
    QLabel* m_levelLabel = nullptr;
    QLabel* m_level = nullptr;
};

} // namespace kv::platform
