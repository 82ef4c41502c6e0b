#include "admin/ServiceManagerNow.h"

#include "admin/Inventory.h"
#include "admin/ManagerInventories.h"
#include "admin/MenuServiceManagerNow.h"
#include "admin/ReportView.h"
#include "platform/Colours.h"
#include "platform/Ui.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace kv {

namespace {

enum Column { DisplayName, State, ServiceName, StartMode };

RemoteManagerConfig serviceConfig() {
    RemoteManagerConfig c;
    c.caption = QStringLiteral(" Service Manager");
    c.title = QStringLiteral("Service manager");
    c.listName = QStringLiteral("lstService");
    c.listTitle = QStringLiteral("Services");
    c.columns = {QStringLiteral("Display_Name"), QStringLiteral("State"), QStringLiteral("Service_Name"),
                 QStringLiteral("Start_Mode")};
    c.eventLog = true;
    c.displayButton = true;
    return c;
}

QColor rowColour(const QString& state) {
    if (state == QLatin1String("Running"))
        return fromWindowsColour(0xFF0000); // blue
    if (state == QLatin1String("Stopped"))
        return fromWindowsColour(0xFF); // red
    return {};
}

} // namespace

ServiceManagerNow::ServiceManagerNow(QWidget* parent)
    : RemoteManagerFrame(serviceConfig(), parent) {
    setObjectName(QStringLiteral("ServiceManagerNow"));
    connect(CmdDisplayName, &QPushButton::clicked, this, &ServiceManagerNow::CmdDisplayName_Click);
    Form_Load();
}

ServiceManagerNow::~ServiceManagerNow() = default;

MenuServiceManagerNow* ServiceManagerNow::menuWindow() {
    if (!m_menu)
        m_menu = new MenuServiceManagerNow(this);
    return m_menu;
}

QMenu* ServiceManagerNow::popupMenu() {
    return menuWindow()->MenuCommand;
}

void ServiceManagerNow::objectClicked(int row) {
    ButtonReturn = objectRows().cell(row, State);
}

void ServiceManagerNow::CmdDisplayName_Click() {
    // the single service check has boxes of its own; nothing is handed to it
    WindowRegistry::instance().open(QStringLiteral("ServiceManageNowOnce"));
}

void ServiceManagerNow::ListService(platform::Services* objSWbemServices) {
    Listing listing(this); // its callers start none while another runs
    InventoryLog log;
    const QDateTime started = now();
    log.begin(AppFolder::path(Known::InventoryService), connectedServer(), started.date(),
              serviceInventory().suffix);

    ProgressLabel1->clear();
    ProgressLabel1->setText(QStringLiteral("Start enumerating..."));
    objectRows().clear();
    SetStatusPanel(2, QStringLiteral("Enumerating service(s)..."));

    platform::ObjectSet set;
    QString error = QLatin1String(platform::errors::kUnavailable);
    const bool queried =
        objSWbemServices &&
        objSWbemServices->ExecQuery(QLatin1String(platform::requests::kAllServices), &set, &error);
    const auto noService = [&](const QString& description) {
        SetStatusPanel(2, QString());
        SetStatusPanel(2, description);
        SetStatusPanel(3, QStringLiteral(" No Service..."));
    };
    if (!queried) {
        noService(error);
        tellInventory(log.error());
        return;
    }

    if (set.readable() > 0)
        xpProgress1->setMaximum(set.readable());

    QList<QStringList> services;
    // every item shows on the bar, the failing one too
    const auto step = [&](int n) { xpProgress1->setValue(qMin(n + 1, xpProgress1->maximum())); };
    const platform::ObjectWalk walk = forEachObject(set, [&](int n, const platform::ManagedObject* o) {
        step(n);
        if (!o)
            return false;
        services << QStringList{o->property(QStringLiteral("DisplayName")).toString(),
                                o->property(QStringLiteral("State")).toString(),
                                o->property(QStringLiteral("Name")).toString(),
                                o->property(QStringLiteral("StartMode")).toString()};
        return true;
    });
    if (walk.ending == platform::ObjectWalk::Failed)
        step(walk.index);
    if (walk.ending != platform::ObjectWalk::End) {
        noService(walk.error); // the day's earlier log stays
        return;
    }

    for (const QStringList& s : std::as_const(services)) {
        objectRows().addRow(s, rowColour(s.at(State)));
        // a service line ends with its start mode and two blanks, as the engine's readers expect
        log.write(InventoryLog::line(now(), connectedDomain(), connectedServer(),
                                     s + QStringList{QString(), QString()}));
    }
    log.commit();

    ProgressLabel1->setText(QStringLiteral("End enumerating..."));
    SetStatusPanel(2, QString());
    SetStatusPanel(3, QStringLiteral("Service listing done"));
    tellInventory(log.error());
    sorter().AttachControl(objectList);
    sorter().AjusterLargeurDesColonnes(1);
}

void ServiceManagerNow::UpdateMenuState() {
    const int row = selectedRow(objectList);
    if (row < 0)
        return; // the items keep the state of the previous popup
    MenuServiceManagerNow* menu = menuWindow();
    const ListRows& rows = objectRows();
    ButtonReturn = rows.cell(row, State);
    if (rows.cell(row, DisplayName).isEmpty())
        return;
    const QString state = rows.cell(row, State);
    menu->StartService->setEnabled(state == QLatin1String("Stopped"));
    menu->StopService->setEnabled(state == QLatin1String("Running"));
    const QString mode = rows.cell(row, StartMode);
    if (mode == QLatin1String("Disabled")) {
        menu->DisableService->setEnabled(false);
        menu->ManualService->setEnabled(true);
        menu->AutoService->setEnabled(true);
        menu->StopService->setEnabled(false);
        menu->StartService->setEnabled(false);
    } else if (mode == QLatin1String("Manual")) {
        menu->DisableService->setEnabled(true);
        menu->ManualService->setEnabled(false);
        menu->AutoService->setEnabled(true);
    } else if (mode == QLatin1String("Auto")) {
        menu->DisableService->setEnabled(true);
        menu->ManualService->setEnabled(true);
        menu->AutoService->setEnabled(false);
    }
}

std::optional<ServiceManagerNow::Selected> ServiceManagerNow::selected() const {
    const int row = selectedRow(objectList);
    if (row < 0)
        return std::nullopt;
    return Selected{objectRows().cell(row, DisplayName), objectRows().cell(row, ServiceName)};
}

std::optional<int> ServiceManagerNow::callService(const QString& serviceName, const QString& method,
                                                  const QVariantList& arguments) {
    platform::Services* connection = services();
    if (!connection)
        return std::nullopt;
    platform::ManagedObject instance;
    QString error;
    if (!connection->Get(platform::objectPath(QLatin1String(platform::requests::kServiceClass),
                                              QStringLiteral("Name"), serviceName),
                         &instance, &error))
        return std::nullopt;
    int result = -1;
    if (!connection->ExecMethod(instance, method, arguments, &result, &error))
        return std::nullopt;
    return result;
}

void ServiceManagerNow::startOrStop(bool start) {
    if (isListing())
        return;
    if (!requireConnected())
        return;
    const auto row = selected();
    if (!row)
        return;
    Listing busy(this); // the method's wait and the listing after it
    SetStatusPanel(2, (start ? QStringLiteral("Starting ") : QStringLiteral("Stopping ")) + row->displayName +
                          QStringLiteral("..."));
    BarStatus->repaint(); // seen during the method's wait
    const std::optional<int> result = callService(
        row->serviceName, start ? QStringLiteral("StartService") : QStringLiteral("StopService"), {});
    SetStatusPanel(2, QString());
    if (result == 0) {
        SetStatusPanel(3,
                       (start ? QStringLiteral("Running ") : QStringLiteral("Stopped ")) + row->displayName);
        ListService(services());
    } else {
        SetStatusPanel(3, (start ? QStringLiteral("Failed to start ") : QStringLiteral("Failed to stop ")) +
                              row->displayName);
    }
}

void ServiceManagerNow::StartSvc_Load() {
    startOrStop(true);
}
void ServiceManagerNow::StopSvc_Load() {
    startOrStop(false);
}

void ServiceManagerNow::changeStartMode(const QString& word) {
    if (isListing())
        return;
    if (!requireConnected())
        return;
    const auto row = selected();
    if (!row)
        return;
    Listing busy(this);
    SetStatusPanel(2, QStringLiteral("Changing start mode..."));
    const std::optional<int> result =
        callService(row->serviceName, QStringLiteral("ChangeStartMode"), {word});
    SetStatusPanel(2, QString());
    if (result == 0) {
        SetStatusPanel(3, QStringLiteral("Change start mode successful... ") + row->serviceName);
        ListService(services());
    } else {
        SetStatusPanel(3, QStringLiteral("Change start mode failed for  ") + row->serviceName);
    }
}

void ServiceManagerNow::AutoSvc_Load() {
    changeStartMode(QStringLiteral("automatic"));
}
void ServiceManagerNow::ActSvc_Load() {
    changeStartMode(QStringLiteral("manual"));
}
void ServiceManagerNow::DesactSvc_Load() {
    changeStartMode(QStringLiteral("disabled"));
}

void ServiceManagerNow::RefreshSvc_Load() {
    if (isListing())
        return;
    if (!requireConnected())
        return;
    for (int p = 2; p <= 4; ++p)
        SetStatusPanel(p, QString());
    objectRows().clear();
    ListService(services());
}

void ServiceManagerNow::powerRequest(const QString& text, const QString& word, const QString& progress) {
    if (isListing())
        return;
    if (!requireConnected())
        return;
    const auto answer = ui::MsgBox(this, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   QMessageBox::Warning, {}, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        Listing busy(this);
        RemoteShutdown(word);
        if (IntReboot)
            SetStatusPanel(4, progress);
    } else if (answer == QMessageBox::No) {
        SetStatusPanel(4, QStringLiteral("Operation cancelled"));
    }
}

void ServiceManagerNow::butLogOff_Load() {
    const QString server = connectedServer();
    powerRequest(QStringLiteral("Current session on ") + server + QStringLiteral(" is going to close "),
                 QStringLiteral("logoff"), server + QStringLiteral(" Logging off..."));
}

void ServiceManagerNow::butReboot_Load() {
    const QString server = connectedServer();
    powerRequest(QStringLiteral("The server ") + server + QStringLiteral(" is going to reboot"),
                 QStringLiteral("reboot"), server + QStringLiteral(" rebooting..."));
}

void ServiceManagerNow::butShutdown_Load() {
    const QString server = connectedServer();
    powerRequest(QStringLiteral("The server ") + server + QStringLiteral(" is going to shut down "),
                 QStringLiteral("PowerOff"), server + QStringLiteral(" shuting down..."));
}

void ServiceManagerNow::RemoteShutdown(const QString& word) {
    IntReboot = true;
    const int flags = word == QLatin1String("logoff") ? 0 : word == QLatin1String("reboot") ? 6 : 8;
    platform::Services* connection = services();
    platform::ObjectSet set;
    QString error;
    if (connection &&
        connection->ExecQuery(QLatin1String(platform::requests::kOperatingSystem), &set, &error)) {
        const platform::ObjectSet::Step first = set.at(0);
        int result = -1;
        if (first.kind == platform::ObjectSet::Step::Object &&
            connection->ExecMethod(first.object, QStringLiteral("Win32ShutDown"), {flags}, &result, &error)) {
            SetStatusPanel(2, QString());
            if (result == 0) {
                SetStatusPanel(3, QStringLiteral("Function success"));
            } else {
                SetStatusPanel(3, QStringLiteral("Function failed"));
                IntReboot = false;
            }
            return;
        }
    }
    SetStatusPanel(4, QStringLiteral("Not connected"));
    IntReboot = false;
}

void ServiceManagerNow::ExportIE_Load() {
    if (isListing())
        return;
    viewInventoryPage(this, serviceInventory(), now());
}

} // namespace kv
