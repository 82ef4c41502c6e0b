#include "admin/PrinterManagerNow.h"

#include "admin/Inventory.h"
#include "admin/ManagerInventories.h"
#include "admin/MenuPrinterManagerNow.h"
#include "admin/PrinterWords.h"
#include "admin/ReportView.h"
#include "platform/PrinterUi.h"
#include "widgets/Opener.h"
#include "widgets/StatusPanels.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace kv {

namespace {

RemoteManagerConfig printerConfig() {
    RemoteManagerConfig c;
    c.caption = QStringLiteral("Printer Manager");
    c.title = QStringLiteral("Printer manager");
    c.listName = QStringLiteral("lstPrinter");
    c.listTitle = QStringLiteral("Printers");
    c.columns = {QStringLiteral("Name"),          QStringLiteral("Port_Name"), QStringLiteral("Error_State"),
                 QStringLiteral("Printer_State"), QStringLiteral("Status"),    QStringLiteral("Server_Name")};
    c.domainUnreachable = QStringLiteral(" Domain unreachable!");
    c.serversUnreachable = QStringLiteral("Domain unreachable!");
    return c;
}

QString plain(const QVariant& value) {
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// The number the progress label shows for a command with no printer row to act on.
constexpr int kNoSelectedRow = 91;

} // namespace

PrinterManagerNow::PrinterManagerNow(QWidget* parent)
    : RemoteManagerFrame(printerConfig(), parent) {
    setObjectName(QStringLiteral("PrinterManagerNow"));
    if (auto* frame = findChild<QGroupBox*>(QStringLiteral("xpFrame1")))
        frame->setObjectName(QStringLiteral("xpFrame2"));
    if (auto* picture = xpPanelH->findChild<QLabel*>(QStringLiteral("Image1")))
        picture->setObjectName(QStringLiteral("ImagePanel"));
    if (auto* title = xpPanelH->findChild<QLabel*>(QStringLiteral("Label2")))
        title->setObjectName(QStringLiteral("Label3"));
    // runs after the frame's own connect step
    connect(butConnect, &QPushButton::clicked, this, &PrinterManagerNow::showFailureNumber);
    Form_Load();
}

PrinterManagerNow::~PrinterManagerNow() = default;

void PrinterManagerNow::showFailureNumber() {
    if (!isConnected && !ProgressLabel1->text().isEmpty())
        ProgressLabel1->setText(QString::number(platform::errors::number(ProgressLabel1->text())));
}

MenuPrinterManagerNow* PrinterManagerNow::menuWindow() {
    if (!m_menu)
        m_menu = new MenuPrinterManagerNow(this);
    return m_menu;
}

QMenu* PrinterManagerNow::popupMenu() {
    return menuWindow()->MenuCommand;
}

void PrinterManagerNow::UpdateMenuState() {
    const int row = selectedRow(objectList);
    if (row < 0 || objectRows().cell(row, 0).isEmpty())
        return;
    MenuPrinterManagerNow* menu = menuWindow();
    for (QAction* action : {menu->PrinterProperties, menu->ServerProperties, menu->StartPrinterSetting,
                            menu->PausePrinterSetting, menu->PrinterSetting})
        action->setEnabled(true);
}

void PrinterManagerNow::ListPrinter(platform::Services* objSWbemServices) {
    Listing listing(this); // its callers start none while another runs
    ProgressLabel1->setText(QStringLiteral("Start enumerating..."));
    if (!requireConnected())
        return;
    InventoryLog log;
    const InventoryKind kind = printerInventory();
    log.begin(AppFolder::path(kind.folder), connectedServer(), now().date(), kind.suffix);
    objectRows().clear();
    SetStatusPanel(2, QStringLiteral("Enumerating printer(s)..."));

    platform::ObjectSet set;
    QString error;
    const bool queried =
        objSWbemServices &&
        objSWbemServices->InstancesOf(QLatin1String(platform::requests::kPrinterClass), &set, &error);
    const int total = queried ? set.readable() : 0;
    const bool broken = !queried || set.failAt == 0; // nothing at all could be read
    if (broken || total == 0) {
        SetStatusPanel(2, QString());
        SetStatusPanel(3, QStringLiteral(" Empty or Missing Class"));
        // beside the class's text: why there is nothing, a failure or no CUPS there
        SetStatusPanel(2, !queried ? error : set.failAt == 0 ? set.failure : set.missingText(connectedServer()));
        ProgressLabel1->setText(QStringLiteral("End enumerating..."));
        if (!broken)
            log.commit(); // no printer: the day's log is empty; a failed request keeps the earlier one
        tellInventory(log.error());
        return;
    }
    xpProgress1->setMaximum(total);
    counter = 0; // each listing counts from the start
    // the items before a failure: those the bar counts
    forEachObject(set, [&](int, const platform::ManagedObject* object) {
        if (counter < 32767)
            ++counter;
        xpProgress1->setValue(qMin(counter, xpProgress1->maximum()));
        if (!object)
            return true;
        const platform::ManagedObject& o = *object;
        const PrinterWords::Words status = PrinterWords::StatusText(o.property(QStringLiteral("Status")));
        const PrinterWords::Words server =
            PrinterWords::ServerNameText(o.property(QStringLiteral("ServerName")));
        const QString caption = plain(o.property(QStringLiteral("Caption")));
        const QString port = plain(o.property(QStringLiteral("PortName")));
        const QString errorState =
            PrinterWords::ErrorStateText(o.property(QStringLiteral("DetectedErrorState")));
        const QString printerState =
            PrinterWords::PrinterStateText(o.property(QStringLiteral("PrinterStatus")));
        objectRows().addRow({caption, port, errorState, printerState, status.list, server.list});
        log.write(InventoryLog::line(now(), connectedDomain(), connectedServer(),
                                     {caption, port, errorState, printerState, status.log, server.log}));
        return true;
    });
    log.commit();
    ProgressLabel1->setText(QStringLiteral("End enumerating..."));
    SetStatusPanel(3, QStringLiteral("Printer listing done"));
    SetStatusPanel(2, QString());
    tellInventory(log.error());
    ListView_AutoSize(objectList);
}

void PrinterManagerNow::Refresh_Load() {
    if (isListing())
        return;
    for (int p = 1; p <= 4; ++p)
        SetStatusPanel(p, QString());
    objectRows().clear();
    ListPrinter(services());
}

void PrinterManagerNow::printerCommand(int operation, Target target, const QString& switches,
                                       const QString& stateWord, const QString& ownStateWord) {
    if (isListing())
        return;
    if (!requireConnected())
        return;
    const QString server = connectedServer();
    QString name;
    QString word = stateWord;
    if (target == Target::Server) {
        name = QLatin1String("\\\\") + server;
    } else {
        const int row = selectedRow(objectList);
        const QString text = objectRows().cell(row, 0);
        if (row < 0 || text.isEmpty()) {
            ProgressLabel1->setText(QString::number(kNoSelectedRow));
            return;
        }
        name = PrinterWords::PrinterTarget(text, server);
        if (PrinterWords::isOwnTarget(text))
            word = ownStateWord;
    }
    // a quote could end the quoted target and add arguments of its own
    if (name.contains(QLatin1Char('"')))
        return;
    lastCommandLine = PrinterWords::CommandLine(switches, name, word);
    Listing busy(this); // the printer tool's wait
    const platform::PrinterUiResult result =
        platform::printerUi().run(static_cast<platform::PrinterOperation>(operation), name, word,
                                  services() ? services()->runner() : platform::ToolRun());
    if (result.code != 0) {
        ProgressLabel1->setText(QString::number(result.code));
        return;
    }
    if (!result.page.isEmpty() &&
        !OpenPrintingPage(result.page, result.host.isEmpty() ? QStringLiteral("localhost") : result.host))
        ProgressLabel1->setText(QString::number(2));
}

void PrinterManagerNow::DisplayPrinterProperties() {
    printerCommand(int(platform::PrinterOperation::PrinterProperties), Target::Printer, QStringLiteral("/p"),
                   {}, {});
}

void PrinterManagerNow::DisplayServerProperties() {
    printerCommand(int(platform::PrinterOperation::ServerProperties), Target::Server,
                   QStringLiteral("/s /t1"), {}, {});
}

void PrinterManagerNow::DisplayPrinterSetting() {
    printerCommand(int(platform::PrinterOperation::PrinterSetting), Target::Printer, QStringLiteral("/Xg"),
                   {}, {});
}

void PrinterManagerNow::PausePrinterSetting() {
    printerCommand(int(platform::PrinterOperation::Pause), Target::Printer, QStringLiteral("/Xs"),
                   QStringLiteral("Pause"), QStringLiteral("pause"));
}

void PrinterManagerNow::StartPrinterSetting() {
    printerCommand(int(platform::PrinterOperation::Resume), Target::Printer, QStringLiteral("/Xs"),
                   QStringLiteral("Resume"), QStringLiteral("Resume"));
}

void PrinterManagerNow::CmdExportIE_Load() {
    if (isListing())
        return;
    viewInventoryPage(this, printerInventory(), now());
}

} // namespace kv
