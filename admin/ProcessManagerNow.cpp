#include "admin/ProcessManagerNow.h"

#include "admin/CreateProcess.h"
#include "admin/Inventory.h"
#include "admin/ManagerInventories.h"
#include "admin/MenuProcessManagerNow.h"
#include "admin/ReportView.h"
#include "admin/WinMod.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace kv {

namespace {

enum Column { Name, ProcessId, User, Path, StartedOn, Memory, CpuTime, Handles };

RemoteManagerConfig processConfig() {
    RemoteManagerConfig c;
    c.caption = QStringLiteral("Process Manager");
    c.title = QStringLiteral("Process manager");
    c.listName = QStringLiteral("lstProcess");
    c.listTitle = QStringLiteral("Processes");
    c.columns = {QStringLiteral("Process_Name"), QStringLiteral("Process_ID"), QStringLiteral("User"),
                 QStringLiteral("Path"),         QStringLiteral("Started_On"), QStringLiteral("Memory_Usage"),
                 QStringLiteral("CPU_Time"),     QStringLiteral("Handles")};
    c.nameSpace = QLatin1String(platform::requests::kNamespace);
    c.domainUnreachable = QStringLiteral("Domain unreachable!");
    c.serversUnreachable = QStringLiteral("Domain unreachable!");
    c.noServer = QStringLiteral("No server selected!");
    return c;
}

bool allDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString plain(const QVariant& value) {
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

QString memoryText(const QVariant& workingSet) {
    bool ok = false;
    const double bytes = workingSet.toDouble(&ok);
    if (workingSet.isNull() || !ok)
        return {};
    return WinMod::FormatThousands(QVariant(bytes / 1024.0)) + QStringLiteral(" kb");
}

} // namespace

ProcessManagerNow::ProcessManagerNow(QWidget* parent)
    : RemoteManagerFrame(processConfig(), parent) {
    setObjectName(QStringLiteral("ProcessManagerNow"));
    CmdConnect = butConnect;
    CmdConnect->setObjectName(QStringLiteral("CmdConnect"));
    if (auto* title = xpPanelH->findChild<QLabel*>(QStringLiteral("Label2")))
        title->setObjectName(QStringLiteral("Label3"));
    Form_Load();
}

ProcessManagerNow::~ProcessManagerNow() = default;

MenuProcessManagerNow* ProcessManagerNow::menuWindow() {
    if (!m_menu)
        m_menu = new MenuProcessManagerNow(this);
    return m_menu;
}

QMenu* ProcessManagerNow::popupMenu() {
    return menuWindow()->MenuCommand;
}

void ProcessManagerNow::butConnect_Load() {
    ConnectWmi();
}

void ProcessManagerNow::ListProcess(platform::Services* objSWbemServices) {
    Listing listing(this); // its callers start none while another runs
    ProgressLabel1->clear();
    ProgressLabel1->setText(QStringLiteral("Start enumerating..."));
    if (!requireConnected())
        return;
    InventoryLog log;
    const InventoryKind kind = processInventory();
    log.begin(AppFolder::path(kind.folder), connectedServer(), now().date(), kind.suffix);
    objectRows().clear();
    SetStatusPanel(2, QStringLiteral("Enumerating process(es)..."));

    platform::ObjectSet set;
    QString error;
    bool listed = objSWbemServices && objSWbemServices->InstancesOf(
                                          QLatin1String(platform::requests::kProcessClass), &set, &error);
    if (listed) {
        if (set.readable() > 0)
            xpProgress1->setMaximum(set.readable());
        const platform::ObjectWalk walk =
            forEachObject(set, [&](int n, const platform::ManagedObject* object) {
                xpProgress1->setValue(qMin(n + 1, xpProgress1->maximum()));
                if (!object)
                    return true;
                const platform::ManagedObject& o = *object;
                // the owner is asked afresh for every process, so a failure never shows the row before's
                QString owner = QStringLiteral("\\");
                int result = -1;
                QVariantMap out;
                QString ownerError;
                if (objSWbemServices->ExecMethodOut(o, QStringLiteral("GetOwner"), {}, &result, &out,
                                                    &ownerError))
                    owner = plain(out.value(QStringLiteral("Domain"))) + QLatin1Char('\\') +
                            plain(out.value(QStringLiteral("User")));
                QStringList cells{plain(o.property(QStringLiteral("Name"))),
                                  plain(o.property(QStringLiteral("ProcessID"))),
                                  owner,
                                  WinMod::ValueOrNotAvailable(o.property(QStringLiteral("ExecutablePath"))),
                                  WinMod::FormatWmiDateTime(o.property(QStringLiteral("CreationDate"))),
                                  memoryText(o.property(QStringLiteral("WorkingSetSize"))),
                                  WinMod::CpuTime(o.property(QStringLiteral("KernelModeTime")),
                                                  o.property(QStringLiteral("UserModeTime"))),
                                  plain(o.property(QStringLiteral("HandleCount")))};
                objectRows().addRow(cells);
                QStringList fields = cells;
                fields[Memory].replace(QLatin1Char(','), QLatin1Char('.')); // memory keeps "." for thousands
                log.write(InventoryLog::line(now(), connectedDomain(), connectedServer(), fields));
                return true;
            });
        // the collection broke off: the day's earlier log stays
        listed = walk.ending != platform::ObjectWalk::Failed;
        if (!listed)
            error = walk.error;
    }
    if (listed)
        log.commit();
    ProgressLabel1->setText(QStringLiteral("End enumerating..."));
    ListView_AutoSize(objectList);
    SetStatusPanel(2, QString());
    SetStatusPanel(3, QStringLiteral("Process listing done"));
    if (!listed) // the cause beside the closing text, as the other listings show theirs
        SetStatusPanel(2, error.isEmpty() ? QLatin1String(platform::errors::kUnavailable) : error);
    tellInventory(log.error());
}

void ProcessManagerNow::CmdNewProcess_Load() {
    if (!requireConnected())
        return;
    // the menu only brings the dialog up; its "Create" starts what was typed
    if (auto* dialog = WindowRegistry::instance().open<CreateProcess>(QStringLiteral("CreateProcess")))
        connect(dialog, &CreateProcess::createAsked, this, &ProcessManagerNow::NewProcess, Qt::UniqueConnection);
}

void ProcessManagerNow::NewProcess() {
    if (isListing())
        return;
    auto* dialog = WindowRegistry::instance().find<CreateProcess>(QStringLiteral("CreateProcess"));
    const QString line = dialog ? dialog->TextBox1->text() : QString();
    if (line.isEmpty())
        return;
    if (!isConnected) {
        SetStatusPanel(1, QStringLiteral("Disconnected"));
        dialog->close();
        return;
    }
    Listing busy(this); // the method's wait and the listing after it
    SetStatusPanel(2, QStringLiteral("Starting Process..."));
    BarStatus->repaint(); // seen during the method's wait
    platform::Services* connection = services();
    platform::ManagedObject processClass;
    QString error;
    int result = -1;
    QVariantMap out;
    const bool called =
        connection &&
        connection->Get(QLatin1String(platform::requests::kProcessClass), &processClass, &error) &&
        connection->ExecMethodOut(processClass, QStringLiteral("Create"), {line, QVariant(), QVariant(), 0},
                                  &result, &out, &error);
    dialog->TextBox1->clear();
    SetStatusPanel(2, QString());
    if (!called || result != 0) {
        SetStatusPanel(3, QStringLiteral("Failed to start Process"));
        return;
    }
    qlonglong id = out.value(QStringLiteral("ProcessId")).toLongLong();
    if (id < 0)
        id += 4294967296LL; // shown unsigned
    SetStatusPanel(3, QStringLiteral("Process created with ID: ") + QString::number(id));
    ListProcess(connection);
}

void ProcessManagerNow::CmdKill_Load() {
    if (isListing())
        return;
    if (!requireConnected())
        return;
    const int row = selectedRow(objectList);
    if (row < 0)
        return; // nothing chosen, nothing ended
    Listing busy(this);
    TerminateProcessById(objectRows().cell(row, ProcessId));
}

void ProcessManagerNow::TerminateProcessById(const QString& processId) {
    const QString failed = QStringLiteral("Failed to stop process ") + processId + QStringLiteral(" . ");
    platform::Services* connection = services();
    platform::ManagedObject instance;
    QString error;
    int result = -1;
    // an id that is not all digits never enters the object path
    const bool called = allDigits(processId) && connection &&
                        connection->Get(platform::objectPath(QLatin1String(platform::requests::kProcessClass),
                                                             QStringLiteral("Handle"), processId),
                                        &instance, &error) &&
                        connection->ExecMethod(instance, QStringLiteral("Terminate"), {}, &result, &error);
    SetStatusPanel(2, QString());
    if (!called || result != 0) {
        SetStatusPanel(3, failed);
        return;
    }
    SetStatusPanel(3, QStringLiteral("Process ") + processId + QStringLiteral(" killed "));
    ListProcess(connection);
}

void ProcessManagerNow::CmdExportIE_Load() {
    if (isListing())
        return;
    viewInventoryPage(this, processInventory(), now());
}

} // namespace kv
