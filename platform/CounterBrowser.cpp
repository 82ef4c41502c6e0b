#include "platform/CounterBrowser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kv::platform {

CounterBrowser::CounterBrowser(const CounterCatalogue& catalogue, QWidget* parent)
    : QDialog(parent)
    , m_catalogue(catalogue) {
    setWindowTitle(tr("Performance counters"));
    auto* form = new QFormLayout(this);

    auto* machine = new QLabel(QStringLiteral("\\\\") + catalogue.machine, this);
    machine->setObjectName(QStringLiteral("Machine"));
    form->addRow(tr("Computer:"), machine);

    m_objects = new QComboBox(this);
    m_objects->setObjectName(QStringLiteral("Objects"));
    for (const CounterObject& o : catalogue.objects)
        m_objects->addItem(o.name);
    auto* objectLabel = new QLabel(tr("Performance &object:"), this);
    objectLabel->setBuddy(m_objects);
    form->addRow(objectLabel, m_objects);

    m_counters = new QListWidget(this);
    m_counters->setObjectName(QStringLiteral("Counters"));
    m_counters->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* counterLabel = new QLabel(tr("&Counters:"), this);
    counterLabel->setBuddy(m_counters);
    form->addRow(counterLabel, m_counters);

    m_instances = new QListWidget(this);
    m_instances->setObjectName(QStringLiteral("Instances"));
    m_instances->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* instanceLabel = new QLabel(tr("&Instances:"), this);
    instanceLabel->setBuddy(m_instances);
    form->addRow(instanceLabel, m_instances);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Add"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);

    connect(m_objects, &QComboBox::currentIndexChanged, this, &CounterBrowser::showObject);
    showObject(m_objects->currentIndex());
}

// The first counter and the first instance start chosen, so "Add" alone adds one counter.
void CounterBrowser::showObject(int index) {
    m_counters->clear();
    m_instances->clear();
    if (index < 0 || index >= m_catalogue.objects.size())
        return;
    const CounterObject& o = m_catalogue.objects[index];
    m_counters->addItems(o.counters);
    m_instances->addItems(o.instances);
    m_instances->setEnabled(!o.instances.isEmpty());
    if (m_counters->count() > 0)
        m_counters->item(0)->setSelected(true);
    if (m_instances->count() > 0)
        m_instances->item(0)->setSelected(true);
}

QStringList CounterBrowser::chosenPaths() const {
    const int index = m_objects->currentIndex();
    if (index < 0 || index >= m_catalogue.objects.size())
        return {};
    const CounterObject& o = m_catalogue.objects[index];
    QStringList instances;
    for (int i = 0; i < m_instances->count(); ++i)
        if (m_instances->item(i)->isSelected())
            instances << m_instances->item(i)->text();
    if (o.instances.isEmpty())
        instances = QStringList{QString()};
    QStringList paths;
    for (const QString& instance : instances)
        for (int i = 0; i < m_counters->count(); ++i)
            if (m_counters->item(i)->isSelected())
                paths << counterPath(m_catalogue.machine, o.name, instance, m_counters->item(i)->text());
    return paths;
}

} // namespace kv::platform
