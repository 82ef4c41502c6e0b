#include "admin/AdminWindows.h"
#include "admin/MenuServiceManagerNow.h"
#include "admin/ReportView.h"
#include "admin/ServiceManagerNow.h"
#include "common/AppFolder.h"
#include "shell/MDIConsole.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/machine/FakeManagement.h"
#include "tests/support/machine/FakePower.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/HeaderColours.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace kv;

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

const QDateTime kWhen(QDate(2026, 12, 26), QTime(10, 41, 15));
const QString kLogName = QStringLiteral("SRV01-12262026Services.log");

using Facts = test::FakeManagement::Machine::Service;

} // namespace

class tst_ServiceManagerNow final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ManagerFixture> m_f;
    std::unique_ptr<test::FakePower> m_power;

    test::FakeManagement::Machine& srv01() { return m_f->srv01(); }

    ServiceManagerNow* open() {
        return test::openManager<ServiceManagerNow>(QStringLiteral("ServiceManagerNow"), kWhen);
    }
    // Connects with the current logon to `server` of CORP.
    ServiceManagerNow* connected(const QString& server = QStringLiteral("SRV01")) {
        ServiceManagerNow* w = open();
        w->ComboDomaine->setEditText(QStringLiteral("CORP"));
        w->ComboServer->setEditText(server);
        QTest::mouseClick(w->butConnect, Qt::LeftButton);
        return w;
    }
    static QStringList events(ServiceManagerNow* w) {
        QStringList out;
        for (int r = 0; r < w->eventRows()->rowCount(); ++r)
            out << w->eventRows()->cell(r, 0).section(QLatin1Char(' '), 2); // less date and time
        return out;
    }
    static QStringList column(ServiceManagerNow* w, int c) { return test::managerColumn(w, c); }
    static int rowOf(ServiceManagerNow* w, const QString& serviceName) {
        return int(column(w, 2).indexOf(serviceName));
    }
    QString inventory(const QString& name = kLogName) const {
        return test::ManagerFixture::inventory(Known::InventoryService, name);
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void sideMenuItemOpensOneWindow();
    void loadsDisconnected();
    void connectListsColoursAndLogs();
    void otherCredentialHandsTheAccountAndHidesThePassword();
    void failedOrEmptyConnect();
    void disconnectAndCloseCallNothing();
    void failingListingTakesTheNoServiceRoad_data();
    void failingListingTakesTheNoServiceRoad();
    void inventoryIsReplacedByTheNextListing();
    void updateMenuState_data();
    void updateMenuState();
    void rightClickShowsThePopupOfTheRow();
    void actions_data();
    void actions();
    void actionsNeedAConnectionAndARow();
    void powerRequests_data();
    void powerRequests();
    void noOperatingSystemIsNotConnected();
    void editedBoxesChangeNoInventoryOrAction();
    void aListingHoldsConnectDisconnectPopupAndClose();
    void mainWindowClosedDuringAListingTakesItAlong();
    void htmlListingOfAChosenLog();

    // The check starts empty: nothing of the manager's choice is carried over; a second click
    // brings the same window.
    void displayOpensTheSingleServiceCheck();
    void domainListFillsOnARealEntry();
};

void tst_ServiceManagerNow::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterAdminWindows();
}

void tst_ServiceManagerNow::init() {
    m_f = std::make_unique<test::ManagerFixture>();
    m_power = std::make_unique<test::FakePower>();
    srv01().services = {QStringLiteral("Spooler"), QStringLiteral("Fax")};
    srv01().serviceFacts.insert(
        QStringLiteral("Spooler"),
        Facts{QStringLiteral("Print Spooler, old"), QStringLiteral("Running"), QStringLiteral("Auto")});
    srv01().serviceFacts.insert(QStringLiteral("Fax"), Facts{QStringLiteral("Fax"), QStringLiteral("Stopped"),
                                                             QStringLiteral("Manual")});
}

void tst_ServiceManagerNow::cleanup() {
    test::closeAllWindows();
    m_power.reset();
    m_f.reset();
}

void tst_ServiceManagerNow::sideMenuItemOpensOneWindow() {
    auto* main = new MDIConsole;
    main->show();
    main->DispatchSideMenu(1, 2);
    main->DispatchSideMenu(1, 2);
    QCOMPARE(WindowRegistry::instance().names().count(QStringLiteral("ServiceManagerNow")), 1);
    auto* w = WindowRegistry::instance().find<ServiceManagerNow>(QStringLiteral("ServiceManagerNow"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Service Manager"));
    main->close();
}

void tst_ServiceManagerNow::loadsDisconnected() {
    ServiceManagerNow* w = open();
    QVERIFY(!w->isConnected);
    QVERIFY(w->Option1->isChecked());
    QVERIFY(!w->Shape1->isHidden());
    QVERIFY(w->Shape2->isHidden());
    QVERIFY(w->txtUsername->isHidden() && w->txtPassword->isHidden());
    QCOMPARE(w->Disconnect->text(), QStringLiteral("Disconnect"));
    QCOMPARE(headerTextColour(w->lstService()), QColor(Qt::black));
    QCOMPARE(headerBackColour(w->lstService()), QColor(Qt::white));
    QCOMPARE(w->eventRows()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString(76, '_'));
    QCOMPARE(test::child<QLabel>(w, "Label4")->buddy(), w->txtPassword);
    QVERIFY(m_f->net->connects().isEmpty());
}

void tst_ServiceManagerNow::connectListsColoursAndLogs() {
    ServiceManagerNow* w = connected();
    QVERIFY(w->isConnected);
    QVERIFY(w->Shape1->isHidden() && !w->Shape2->isHidden());
    QCOMPARE(events(w), (QStringList{"Connecting...", "Current session", "Connected",
                                     "Enumerating service(s)...", "Service listing done"}));
    QCOMPARE(w->counter, 5);
    QCOMPARE(selectedRow(w->Listlog), 4);
    QVERIFY(w->eventRows()->cell(0, 0).startsWith(QStringLiteral("12/26/2026 10:41:15 ")));
    QCOMPARE(w->ProgressLabel1->text(), QStringLiteral("End enumerating..."));
    QCOMPARE(w->xpProgress1->maximum(), 2);
    QCOMPARE(w->xpProgress1->value(), 2);

    QCOMPARE(m_f->net->connects().size(), 1);
    const auto& c = m_f->net->connects().first();
    QCOMPARE(c.request.server, QStringLiteral("SRV01"));
    QCOMPARE(c.request.nameSpace, QString());
    QVERIFY(c.request.user.isEmpty() && c.request.password.isEmpty());
    QCOMPARE(c.impersonationLevel, 3);
    QCOMPARE(c.authenticationLevel, 0);
    QCOMPARE(m_f->net->requests(), QStringList{"ExecQuery Select * From Win32_Service"});

    QCOMPARE(column(w, 0), (QStringList{"Print Spooler, old", "Fax"}));
    QCOMPARE(column(w, 3), (QStringList{"Auto", "Manual"}));
    QCOMPARE(w->objectRows().colour(0), QColor(Qt::blue));
    QCOMPARE(w->objectRows().colour(1), QColor(Qt::red));

    QCOMPARE(inventory(),
             QStringLiteral("12/26/2026 10:41:15 CORP SRV01 Print_Spooler/_old Running Spooler Auto  \r\n"
                            "12/26/2026 10:41:15 CORP SRV01 Fax Stopped Fax Manual  \r\n"));
}

void tst_ServiceManagerNow::otherCredentialHandsTheAccountAndHidesThePassword() {
    ServiceManagerNow* w = open();
    QTest::mouseClick(w->Option3, Qt::LeftButton);
    QVERIFY(!w->txtUsername->isHidden() && !w->txtPassword->isHidden());
    w->ComboDomaine->setEditText(QStringLiteral("CORP"));
    w->ComboServer->setEditText(QStringLiteral("SRV01"));
    QTest::keyClicks(w->txtUsername, QStringLiteral("bob"));
    QTest::keyClicks(w->txtPassword, QStringLiteral("s3cret!"));
    QTest::mouseClick(w->butConnect, Qt::LeftButton);

    QCOMPARE(m_f->net->connects().size(), 1);
    QCOMPARE(m_f->net->connects().first().request.user, QStringLiteral("CORP\\bob"));
    QCOMPARE(m_f->net->connects().first().request.password, QStringLiteral("s3cret!"));
    QCOMPARE(events(w).mid(0, 3), (QStringList{"Connecting...", "CORP\\bob", "Connected"}));
    QVERIFY(!events(w).join('\n').contains(QStringLiteral("s3cret")));
    QVERIFY(!w->ProgressLabel1->text().contains(QStringLiteral("s3cret")));
    for (int p = 1; p <= 4; ++p)
        QVERIFY(!w->panelText(p).contains(QStringLiteral("s3cret")));
    w->close();
    test::flushDeletes();
    QDirIterator files(m_f->app.root(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains("s3cret"), qPrintable(file.fileName()));
    }
}

void tst_ServiceManagerNow::failedOrEmptyConnect() {
    ServiceManagerNow* w = connected(QStringLiteral("NOPE"));
    QCOMPARE(w->ProgressLabel1->text(), QStringLiteral("The RPC server is unavailable."));
    QCOMPARE(w->panelText(1), QStringLiteral("Unable to connect"));
    QCOMPARE(w->panelText(2), QStringLiteral("The RPC server is unavailable."));
    for (int p = 3; p <= 4; ++p)
        QCOMPARE(w->panelText(p), QString());
    QVERIFY(!w->isConnected);
    QVERIFY(!w->Shape1->isHidden());

    w->ComboServer->setEditText(QString());
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    QCOMPARE(w->panelText(1), QString());
    QCOMPARE(w->panelText(4), QStringLiteral("No server selected..."));
    QCOMPARE(m_f->net->connects().size(), 1);
}

void tst_ServiceManagerNow::disconnectAndCloseCallNothing() {
    ServiceManagerNow* w = connected();
    const int requests = int(m_f->net->requests().size());
    QTest::mouseClick(w->Disconnect, Qt::LeftButton);
    QVERIFY(!w->isConnected);
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    QCOMPARE(w->objectRows().rowCount(), 0);
    QVERIFY(!w->Shape1->isHidden());

    w->ComboServer->setEditText(QStringLiteral("SRV01"));
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    QVERIFY(w->isConnected);
    QPointer<ServiceManagerNow> alive(w);
    QTest::mouseClick(w->CmdOK, Qt::LeftButton);
    test::flushDeletes();
    QVERIFY(!alive);
    QCOMPARE(m_f->net->requests().size(), requests + 1); // the second listing only
}

void tst_ServiceManagerNow::failingListingTakesTheNoServiceRoad_data() {
    QTest::addColumn<int>("nullAt");
    QTest::addColumn<int>("failAt");
    QTest::addColumn<QString>("panel2");
    QTest::newRow("empty element") << 1 << -1 << "";
    QTest::newRow("read fails") << -1 << 1 << "Generic failure ";
}

void tst_ServiceManagerNow::failingListingTakesTheNoServiceRoad() {
    QFETCH(int, nullAt);
    QFETCH(int, failAt);
    QFETCH(QString, panel2);
    ServiceManagerNow* w = connected(); // a good listing first
    const QString before = inventory();
    srv01().nullItemAt = nullAt;
    srv01().failAt = failAt;
    w->RefreshSvc_Load();
    QCOMPARE(w->panelText(2), panel2);
    QCOMPARE(w->panelText(3), QStringLiteral(" No Service..."));
    QCOMPARE(w->objectRows().rowCount(), 0);
    QCOMPARE(inventory(), before); // kept by the failed listing
}

void tst_ServiceManagerNow::inventoryIsReplacedByTheNextListing() {
    ServiceManagerNow* w = connected();
    srv01().services = QStringList{};
    w->RefreshSvc_Load();
    QCOMPARE(w->panelText(3), QStringLiteral("Service listing done"));
    QCOMPARE(inventory(), QString()); // no service: an empty file
    QCOMPARE(QDir(AppFolder::path(Known::InventoryService)).entryList(QDir::Files), QStringList{kLogName});
}

void tst_ServiceManagerNow::updateMenuState_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("enabled"); // Start Stop Disable Auto Manual, 1 = on
    QTest::newRow("Stopped, Manual") << "Stopped"
                                     << "Manual"
                                     << "10110";
    QTest::newRow("Stopped, Disabled") << "Stopped"
                                       << "Disabled"
                                       << "00011";
    QTest::newRow("Running, Auto") << "Running"
                                   << "Auto"
                                   << "01101";
    QTest::newRow("Paused, Manual") << "Paused"
                                    << "Manual"
                                    << "00110";
    QTest::newRow("Running, Boot keeps the modes") << "Running"
                                                   << "Boot"
                                                   << "01111";
}

void tst_ServiceManagerNow::updateMenuState() {
    QFETCH(QString, state);
    QFETCH(QString, mode);
    QFETCH(QString, enabled);
    srv01().services = {QStringLiteral("Svc")};
    srv01().serviceFacts.insert(QStringLiteral("Svc"), Facts{QStringLiteral("Some service"), state, mode});
    ServiceManagerNow* w = connected();
    MenuServiceManagerNow* menu = w->menuWindow();
    const QList<QAction*> items{menu->StartService, menu->StopService, menu->DisableService,
                                menu->AutoService, menu->ManualService};
    for (QAction* a : items)
        a->setEnabled(true);
    selectRow(w->lstService(), 0);
    w->UpdateMenuState();
    QString got;
    for (QAction* a : items)
        got += a->isEnabled() ? '1' : '0';
    QCOMPARE(got, enabled);
    QCOMPARE(w->ButtonReturn, state);
    QVERIFY(menu->refresh->isEnabled() && menu->Restart->isEnabled() && menu->ExportHTML->isEnabled());
}

void tst_ServiceManagerNow::rightClickShowsThePopupOfTheRow() {
    ServiceManagerNow* w = connected();
    const QRect fax = w->lstService()->visualRect(w->objectRows().index(rowOf(w, "Fax"), 0));
    QTest::mouseClick(w->lstService()->viewport(), Qt::LeftButton, {}, fax.center());
    QCOMPARE(w->ButtonReturn, QStringLiteral("Stopped"));
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, fax.center(),
                              w->lstService()->viewport()->mapToGlobal(fax.center()));
    QApplication::sendEvent(w->lstService()->viewport(), &menuKey);
    QMenu* menu = w->menuWindow()->MenuCommand;
    QVERIFY(menu->isVisible());
    QVERIFY(w->menuWindow()->StartService->isEnabled());
    QVERIFY(!w->menuWindow()->StopService->isEnabled());
    QCOMPARE(w->menuWindow()->windowTitle(), QStringLiteral("Menu service manager"));
    menu->close();
}

void tst_ServiceManagerNow::actions_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("breakWith"); // "": works; "result N"; "raise"; "gone"
    QTest::addColumn<QString>("panel3");    // the action's own text
    QTest::addColumn<QString>("request");
    QTest::newRow("start") << "start"
                           << "Fax"
                           << ""
                           << "Running Fax"
                           << "ExecMethod Win32_Service.Fax StartService";
    QTest::newRow("start fails") << "start"
                                 << "Fax"
                                 << "result 8"
                                 << "Failed to start Fax"
                                 << "ExecMethod Win32_Service.Fax StartService";
    QTest::newRow("start, service gone") << "start"
                                         << "Fax"
                                         << "gone"
                                         << "Failed to start Fax"
                                         << "Get Win32_Service.Name=\"Fax\"";
    QTest::newRow("stop") << "stop"
                          << "Spooler"
                          << ""
                          << "Stopped Print Spooler, old"
                          << "ExecMethod Win32_Service.Spooler StopService";
    QTest::newRow("stop raises") << "stop"
                                 << "Spooler"
                                 << "raise"
                                 << "Failed to stop Print Spooler, old"
                                 << "ExecMethod Win32_Service.Spooler StopService";
    QTest::newRow("automatic") << "auto"
                               << "Fax"
                               << ""
                               << "Change start mode successful... Fax"
                               << "ExecMethod Win32_Service.Fax ChangeStartMode automatic";
    QTest::newRow("manual fails") << "manual"
                                  << "Fax"
                                  << "result 21"
                                  << "Change start mode failed for  Fax"
                                  << "ExecMethod Win32_Service.Fax ChangeStartMode manual";
    QTest::newRow("disabled") << "disabled"
                              << "Spooler"
                              << ""
                              << "Change start mode successful... Spooler"
                              << "ExecMethod Win32_Service.Spooler ChangeStartMode disabled";
}

void tst_ServiceManagerNow::actions() {
    QFETCH(QString, action);
    QFETCH(QString, service);
    QFETCH(QString, breakWith);
    QFETCH(QString, panel3);
    QFETCH(QString, request);
    ServiceManagerNow* w = connected();
    const QString method = action == "start"  ? "StartService"
                           : action == "stop" ? "StopService"
                                              : "ChangeStartMode";
    if (breakWith.startsWith("result"))
        srv01().methodResults.insert(method, breakWith.section(' ', 1).toInt());
    else if (breakWith == "raise")
        srv01().raisingMethods << method;
    else if (breakWith == "gone")
        srv01().services.removeAll(service);
    selectRow(w->lstService(), rowOf(w, service));
    m_f->net->clear();
    w->eventRows()->clear();
    MenuServiceManagerNow* menu = w->menuWindow();
    QAction* item = action == "start"    ? menu->StartService
                    : action == "stop"   ? menu->StopService
                    : action == "auto"   ? menu->AutoService
                    : action == "manual" ? menu->ManualService
                                         : menu->DisableService;
    item->trigger();
    QVERIFY2(m_f->net->requests().contains(request), qPrintable(m_f->net->requests().join(" | ")));
    QVERIFY(events(w).contains(panel3));
    const bool works = breakWith.isEmpty();
    QCOMPARE(w->panelText(3), works ? QStringLiteral("Service listing done") : panel3);
    QCOMPARE(m_f->net->requests().contains("ExecQuery Select * From Win32_Service"), works);
    if (action == "start" && works)
        QCOMPARE(w->objectRows().colour(rowOf(w, "Fax")), QColor(Qt::blue));
}

void tst_ServiceManagerNow::actionsNeedAConnectionAndARow() {
    ServiceManagerNow* w = open();
    MenuServiceManagerNow* menu = w->menuWindow();
    for (QAction* a : {menu->StartService, menu->StopService, menu->AutoService, menu->ManualService,
                       menu->DisableService, menu->refresh, menu->Restart, menu->Shutdown, menu->LogOff}) {
        w->BarStatus->setText(1, QString());
        a->trigger();
        QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    }
    QVERIFY(m_f->ui.shown().isEmpty()); // no question while disconnected
    w->ComboServer->setEditText(QStringLiteral("SRV01"));
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    w->lstService()->selectionModel()->clearSelection();
    m_f->net->clear();
    for (QAction* a : {menu->StartService, menu->StopService, menu->AutoService})
        a->trigger();
    QVERIFY(m_f->net->requests().isEmpty());
    QCOMPARE(w->panelText(3), QStringLiteral("Service listing done"));
}

void tst_ServiceManagerNow::powerRequests_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("panel3");
    QTest::addColumn<QString>("panel4");
    QTest::addColumn<QString>("request");
    QTest::newRow("restart, Yes") << "restart" << QMessageBox::Yes << 0
                                  << "The server SRV01 is going to reboot"
                                  << "Function success"
                                  << "SRV01 rebooting..."
                                  << "ExecMethod Win32_OperatingSystem.Fake OS Win32ShutDown 6";
    QTest::newRow("restart, Yes, fails")
        << "restart" << QMessageBox::Yes << 1 << "The server SRV01 is going to reboot"
        << "Function failed"
        << "Current session"
        << "ExecMethod Win32_OperatingSystem.Fake OS Win32ShutDown 6";
    QTest::newRow("restart, No") << "restart" << QMessageBox::No << 0 << "The server SRV01 is going to reboot"
                                 << "Service listing done"
                                 << "Operation cancelled"
                                 << "";
    QTest::newRow("restart, Cancel") << "restart" << QMessageBox::Cancel << 0
                                     << "The server SRV01 is going to reboot"
                                     << "Service listing done"
                                     << "Current session"
                                     << "";
    QTest::newRow("log off") << "logoff" << QMessageBox::Yes << 0
                             << "Current session on SRV01 is going to close "
                             << "Function success"
                             << "SRV01 Logging off..."
                             << "ExecMethod Win32_OperatingSystem.Fake OS Win32ShutDown 0";
    QTest::newRow("power off") << "shutdown" << QMessageBox::Yes << 0
                               << "The server SRV01 is going to shut down "
                               << "Function success"
                               << "SRV01 shuting down..."
                               << "ExecMethod Win32_OperatingSystem.Fake OS Win32ShutDown 8";
}

void tst_ServiceManagerNow::powerRequests() {
    QFETCH(QString, which);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, result);
    QFETCH(QString, question);
    QFETCH(QString, panel3);
    QFETCH(QString, panel4);
    QFETCH(QString, request);
    ServiceManagerNow* w = connected();
    w->ComboServer->setEditText(QStringLiteral("OTHER")); // an edited box changes nothing
    srv01().shutdownResult = result;
    m_f->net->clear();
    m_f->ui.answerMessage(answer);
    MenuServiceManagerNow* menu = w->menuWindow();
    (which == "restart" ? menu->Restart : which == "logoff" ? menu->LogOff : menu->Shutdown)->trigger();
    QCOMPARE(m_f->ui.shown().size(), 1);
    const auto& shown = m_f->ui.shown().first();
    QCOMPARE(shown.text, question);
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.defaultButton, QMessageBox::No);
    QCOMPARE(shown.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(w->panelText(3), panel3);
    QCOMPARE(w->panelText(4), panel4);
    QCOMPARE(w->IntReboot, answer == QMessageBox::Yes && result == 0);
    QCOMPARE(m_f->net->requests().contains(request), !request.isEmpty());
    QVERIFY(m_f->net->connects().isEmpty()); // the connection of the listing serves
    QVERIFY(m_power->calls.isEmpty());       // the fake machine answers; nothing of this one is touched
}

void tst_ServiceManagerNow::noOperatingSystemIsNotConnected() {
    ServiceManagerNow* w = connected();
    srv01().noOperatingSystem = true;
    m_f->ui.answerMessage(QMessageBox::Yes);
    w->butReboot_Load();
    QCOMPARE(w->panelText(4), QStringLiteral("Not connected"));
    QVERIFY(!w->IntReboot);
}

void tst_ServiceManagerNow::editedBoxesChangeNoInventoryOrAction() {
    ServiceManagerNow* w = connected();
    w->ComboServer->setEditText(QStringLiteral("OTHER"));
    w->ComboDomaine->setEditText(QStringLiteral("ELSEWHERE"));
    selectRow(w->lstService(), rowOf(w, "Fax"));
    w->StartSvc_Load();
    QCOMPARE(m_f->net->connects().size(), 1);
    QVERIFY(inventory().contains(QStringLiteral(" CORP SRV01 Fax Running Fax Manual  \r\n")));
    QCOMPARE(QDir(AppFolder::path(Known::InventoryService)).entryList(QDir::Files), QStringList{kLogName});
}

void tst_ServiceManagerNow::aListingHoldsConnectDisconnectPopupAndClose() {
    ServiceManagerNow* w = open();
    QPointer<ServiceManagerNow> alive(w);
    bool tried = false;
    m_f->net->setOnRequest([&](const QString& request) {
        if (tried || !request.startsWith(QStringLiteral("ExecQuery")))
            return;
        tried = true;
        QTest::mouseClick(w->butConnect, Qt::LeftButton);
        QTest::mouseClick(w->Disconnect, Qt::LeftButton);
        w->RefreshSvc_Load();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
        QApplication::sendEvent(w->lstService()->viewport(), &menuKey);
        QVERIFY(!w->menuWindow()->MenuCommand->isVisible());
        w->close();
        QVERIFY(alive && w->isVisible());
    });
    w->ComboServer->setEditText(QStringLiteral("SRV01"));
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    QVERIFY(tried);
    QCOMPARE(m_f->net->connects().size(), 1);
    QCOMPARE(m_f->net->requests().size(), 1);
    test::flushDeletes();
    QVERIFY(!alive); // closed once the listing was done
    QCOMPARE(inventory().count(QStringLiteral("\r\n")), 2);
}

void tst_ServiceManagerNow::mainWindowClosedDuringAListingTakesItAlong() {
    QPointer<MDIConsole> main(new MDIConsole);
    main->show();
    main->DispatchSideMenu(1, 2);
    QPointer<ServiceManagerNow> w =
        WindowRegistry::instance().find<ServiceManagerNow>(QStringLiteral("ServiceManagerNow"));
    QVERIFY(w && w->parentWidget()); // inside the main window's area
    m_f->net->setOnRequest([&](const QString&) {
        if (main)
            main->close();
    });
    w->ComboDomaine->setEditText(QStringLiteral("CORP"));
    w->ComboServer->setEditText(QStringLiteral("SRV01"));
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    m_f->net->setOnRequest({});
    test::flushDeletes();
    QVERIFY(!w);
    QVERIFY(!main);
    // the program ends: the window goes with its main window, and the broken-off listing leaves no log
    QCOMPARE(inventory(), QStringLiteral("<missing>"));
}

void tst_ServiceManagerNow::htmlListingOfAChosenLog() {
    ServiceManagerNow* w = connected();
    const QString log = QDir(AppFolder::path(Known::InventoryService)).filePath(kLogName);
    m_f->ui.answerFile(log);
    w->menuWindow()->ExportHTML->trigger();
    QCOMPARE(m_f->ui.shown().size(), 1);
    QCOMPARE(m_f->ui.shown().first().kind, QStringLiteral("open"));
    QCOMPARE(m_f->ui.shown().first().directory, AppFolder::path(Known::InventoryService));
    QCOMPARE(m_f->ui.shown().first().filter, QStringLiteral("*Services.log"));
    QCOMPARE(m_f->ui.shown().first().filterCase, Qt::CaseInsensitive);
    const QString page =
        QDir(AppFolder::path(Known::InventoryService)).filePath("SRV01-12262026Services.htm");
    QCOMPARE(m_f->opener.opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath())});
    QFile html(page);
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QByteArray text = html.readAll();
    QVERIFY(text.contains("<td valign=top>Print_Spooler/_old</td>\r\n"));
    QVERIFY(text.contains("<td valign=top>Manual</td>\r\n<td valign=top> Empty </td>\r\n"
                          "<td valign=top> Empty </td>\r\n</tr>\r\n"));

    m_f->opener.opened.clear();
    w->ExportIE_Load(); // cancelled
    QVERIFY(m_f->opener.opened.isEmpty());
}

void tst_ServiceManagerNow::displayOpensTheSingleServiceCheck() {
    ServiceManagerNow* w = connected();
    QTest::mouseClick(w->CmdDisplayName, Qt::LeftButton);
    QTest::mouseClick(w->CmdDisplayName, Qt::LeftButton);
    QCOMPARE(WindowRegistry::instance().names().count(QStringLiteral("ServiceManageNowOnce")), 1);
    QWidget* check = WindowRegistry::instance().find(QStringLiteral("ServiceManageNowOnce"));
    QVERIFY(check);
    for (const char* box : {"ComboDomaine", "ComboServer", "ComboService"})
        QVERIFY(test::child<QComboBox>(check, QLatin1String(box))->currentText().isEmpty());
    QVERIFY(test::child<QLineEdit>(check, QStringLiteral("ServerList"))->text().isEmpty());
}

void tst_ServiceManagerNow::domainListFillsOnARealEntry() {
    ServiceManagerNow* w = open();
    QFile network(AppFolder::path(Known::NetworkList));
    QVERIFY(network.open(QIODevice::WriteOnly));
    network.write("CORP SRV01\r\nCORP SRV02\r\n");
    network.close();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->ComboDomaine->setFocus(Qt::TabFocusReason);
    QVERIFY(w->ComboDomaine->findText(QStringLiteral("CORP")) >= 0);
    w->ComboDomaine->setEditText(QStringLiteral("CORP"));
    w->ComboServer->setFocus(Qt::OtherFocusReason); // not an entry: no refill
    QCOMPARE(w->ComboServer->count(), 0);
    w->ComboDomaine->setFocus(Qt::OtherFocusReason);
    w->ComboServer->setFocus(Qt::TabFocusReason);
    QCOMPARE(w->ComboServer->count(), 2);
    QCOMPARE(w->ComboServer->itemText(1), QStringLiteral("SRV02"));
}

QTEST_MAIN(tst_ServiceManagerNow)
#include "tst_ServiceManagerNow.moc"
