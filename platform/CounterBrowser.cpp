#include "platform/CounterBrowser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kv::platform {

CounterBrowser::CounterBrowser(const CounterCatalogue& catalogue, QWidget* parent, CatalogueOf catalogueOf)
    : QDialog(parent)
    , m_catalogue(catalogue)
    , m_catalogueOf(std::move(catalogueOf)) {
    setWindowTitle(tr("Performance counters"));
    auto* form = new QFormLayout(this);

    // another computer's counters: its name typed here, listed when the field is left
    m_machine = new QLineEdit(QStringLiteral("\\\\") + catalogue.machine, this);
    m_machine->setObjectName(QStringLiteral("Machine"));
    auto* machineLabel = new QLabel(tr("Co&mputer:"), this);
    machineLabel->setBuddy(m_machine);
    form->addRow(machineLabel, m_machine);
    m_machineError = new QLabel(this);
    m_machineError->setObjectName(QStringLiteral("MachineError"));
    m_machineError->setTextFormat(Qt::PlainText);
    m_machineError->setWordWrap(true);
    m_machineError->setVisible(false);
    form->addRow(m_machineError);

    m_level = new QLabel(this);
    m_level->setObjectName(QStringLiteral("DetailLevel"));
    m_levelLabel = new QLabel(tr("Detail level:"), this);
    m_levelLabel->setBuddy(m_level);
    form->addRow(m_levelLabel, m_level);
    setDetailLevel(0);

    m_objects = new QComboBox(this);
    m_objects->setObjectName(QStringLiteral("Objects"));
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
    connect(m_machine, &QLineEdit::editingFinished, this, &CounterBrowser::machineEntered);
    // Enter in the field lists that computer; it does not add
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    showObjects();
}

void CounterBrowser::showObjects() {
    const QSignalBlocker quiet(m_objects);
    m_objects->clear();
    for (const CounterObject& o : std::as_const(m_catalogue.objects))
        m_objects->addItem(o.name);
    m_objects->setCurrentIndex(m_catalogue.objects.isEmpty() ? -1 : 0);
    showObject(m_objects->currentIndex());
}

void CounterBrowser::machineEntered() {
    QString name = m_machine->text().trimmed();
    while (name.startsWith(QLatin1Char('\\')))
        name.remove(0, 1);
    const bool listed = !m_catalogue.objects.isEmpty();
    if (name.isEmpty() || (listed && name.compare(m_catalogue.machine, Qt::CaseInsensitive) == 0)) {
        m_machine->setText(QStringLiteral("\\\\") + m_catalogue.machine);
        return;
    }
    QString error;
    CounterCatalogue other;
    if (m_catalogueOf)
        other = m_catalogueOf(name, &error);
    else
        error = tr("Only the counters of \\\\%1 can be browsed here").arg(m_catalogue.machine);
    if (other.objects.isEmpty()) {
        // nothing of that computer: nothing to add until one is listed
        m_catalogue = CounterCatalogue{name, {}};
        m_machineError->setText(error);
        m_machineError->setVisible(true);
    } else {
        m_catalogue = other;
        m_machineError->clear();
        m_machineError->setVisible(false);
    }
    m_machine->setText(QStringLiteral("\\\\") + m_catalogue.machine);
    showObjects();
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

// Every counter is of the novice level, so each level offers them all; the level is only shown.
void CounterBrowser::setDetailLevel(int level) {
    static const char* const kNames[] = {"Novice", "Advanced", "Expert", "Wizard"};
    const bool known = level == 100 || level == 200 || level == 300 || level == 400;
    m_level->setText(known ? tr(kNames[level / 100 - 1]) : QString());
    m_level->setVisible(known);
    m_levelLabel->setVisible(known);
}

} // namespace kv::platform
