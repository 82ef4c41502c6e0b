#include "common/AppFolder.h"
#include "tests/support/machine/FakeManagement.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"
#include "wizard/AlarmModeChooser.h"
#include "wizard/ResourcePicker.h"
#include "wizard/WizardWindows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace kv;
using test::child;

namespace {

const QString kFailureBox =
    QStringLiteral(" Domain unreachable or \r\n no sufficient rights or connectivity to reach "
                   "this domain or server...");

QString comboName(const QString& picker) {
    return PickerKinds::find(picker)->comboName;
}

QStringList items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

void writeNetwork(const QByteArray& text) {
    QFile file(AppFolder::path(Known::NetworkList));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class tst_ResourcePicker final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;
    std::unique_ptr<test::UiRecorder> m_ui;
    std::unique_ptr<test::FakeManagement> m_net;

    ResourcePicker* open(const QString& name) {
        auto* picker = WindowRegistry::instance().open<ResourcePicker>(name);
        if (picker) {
            picker->activateWindow();
            (void)QTest::qWaitForWindowActive(picker);
        }
        return picker;
    }
    static QComboBox* combo(QWidget* w, const QString& name) { return child<QComboBox>(w, name); }
    // The operator's entry into a combo, as Tab gives it.
    static void enter(QComboBox* c, Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent focus(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(c, &focus);
    }
    static QStringList panels(QWidget* w) {
        auto* bar = child<StatusPanels>(w, "BarStatus");
        return {bar->text(1), bar->text(2), bar->text(3), bar->text(4)};
    }
    static void fill(QWidget* w, const QString& domain, const QString& server) {
        combo(w, "ComboDomaine")->setEditText(domain);
        combo(w, "ComboServer")->setEditText(server);
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startState_data();
    void startState();
    void listings_data();
    void listings();
    void listingTwiceListsOnce();
    void credentials_data();
    void credentials();
    void failedConnect_data();
    void failedConnect();
    void failureDescriptionOutlivesSuccess();
    void emptyServer_data();
    void emptyServer();
    void domainEntryDisconnectsOnlyInServicePicker_data();
    void domainEntryDisconnectsOnlyInServicePicker();
    void enumerations_data();
    void enumerations();
    void checkEntries_data();
    void checkEntries();
    void handOffTypedTexts();
    void noRefillWithoutAnEntry_data();
    void noRefillWithoutAnEntry();
    void closeDuringAConnect_data();
    void closeDuringAConnect();
    void noNewListingDuringAConnect();
    void closesTheReportsHub_data();
    void closesTheReportsHub();
};

void tst_ResourcePicker::initTestCase() {
    RegisterWizardWindows();
}

void tst_ResourcePicker::init() {
    m_home = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
    m_net = std::make_unique<test::FakeManagement>();
    auto& srv = m_net->machine("srv1");
    srv.services = {"Spooler", "W32Time"};
    srv.processes = {"System", "svchost.exe", "NOTEPAD.EXE", "ab.exe", "svchost.exe", "abc.exe.exe"};
    srv.printers = {"HP 1", "Lab"};
    srv.shares = {"ADMIN$", "data"};
    m_net->machine(""); // the local computer
}

void tst_ResourcePicker::cleanup() {
    test::closeAllWindows();
    m_net.reset();
    m_ui.reset();
    m_home.reset();
}

void tst_ResourcePicker::startState_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("serverLabel");
    QTest::addColumn<QString>("tip");
    QTest::newRow("service") << "WMISelectService"
                             << " Service to control"
                             << "Server"
                             << "Select action ";
    QTest::newRow("process") << "WMISelectProcess"
                             << " Process to control"
                             << "Server"
                             << "Select action";
    QTest::newRow("printer") << "WMISelectPrinter"
                             << " Printer to control"
                             << "Server "
                             << "Select action ";
    QTest::newRow("share") << "WMISelectShare"
                           << " Share to control"
                           << "Server"
                           << "Select action ";
}

void tst_ResourcePicker::startState() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, serverLabel);
    QFETCH(QString, tip);
    ResourcePicker* p = open(name);
    QCOMPARE(p->windowTitle(), caption);
    QCOMPARE(child<QWidget>(p, "xpPanelB")->toolTip(), tip);
    auto* server = combo(p, "ComboServer");
    QLabel* label = nullptr;
    for (QLabel* l : p->findChildren<QLabel*>())
        if (l->buddy() == server)
            label = l;
    QVERIFY(label);
    QCOMPARE(label->text(), serverLabel);
    QVERIFY(child<QRadioButton>(p, "Option1")->isChecked());
    QVERIFY(child<QLineEdit>(p, "txtPassword")->isHidden());
    child<QRadioButton>(p, "Option3")->click();
    QVERIFY(!child<QLineEdit>(p, "txtPassword")->isHidden());
    QCOMPARE(child<QLineEdit>(p, "txtPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(panels(p), QStringList(4));
    QVERIFY(!p->connected());
    // each box is wide enough for a 30-character name, and shows a longer one whole as its tooltip
    p->show();
    QCoreApplication::processEvents();
    for (QComboBox* box : p->findChildren<QComboBox*>()) {
        QVERIFY2(box->lineEdit()->width() >= 30 * box->fontMetrics().averageCharWidth(),
                 qPrintable(box->objectName()));
        box->setEditText(QString(40, 'w'));
        QCOMPARE(box->toolTip(), QString(40, 'w'));
    }
    const QStringList spoken = test::spokenNames(p);
    QVERIFY(!spoken.contains(QString()));
    QVERIFY(test::sharedNames(spoken).isEmpty());
}

void tst_ResourcePicker::listings_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("request");
    QTest::newRow("service") << "WMISelectService" << QStringList{"Spooler", "W32Time"}
                             << "Service listing done... "
                             << "ExecQuery Select Name,DisplayName,State,StartMode From Win32_Service";
    QTest::newRow("process") << "WMISelectProcess"
                             << QStringList{"System", "svchost", "NOTEPAD", "ab.exe", "svchost", "abc"}
                             << "Process listing done..."
                             << "InstancesOf Win32_Process";
    QTest::newRow("printer") << "WMISelectPrinter" << QStringList{"HP 1", "Lab"} << "Printer listing done"
                             << "InstancesOf Win32_Printer";
    QTest::newRow("share") << "WMISelectShare" << QStringList{"ADMIN$", "data"} << "Listing done..."
                           << "ExecQuery Select Name,Description,Path,Type From Win32_Share";
}

void tst_ResourcePicker::listings() {
    QFETCH(QString, name);
    QFETCH(QStringList, listed);
    QFETCH(QString, result);
    QFETCH(QString, request);
    ResourcePicker* p = open(name);
    fill(p, "DOM", "srv1");
    QComboBox* resource = combo(p, comboName(name));
    resource->setEditText("typed");
    enter(resource);
    QCOMPARE(items(resource), listed);
    QCOMPARE(resource->currentText(), QString());
    QCOMPARE(panels(p), (QStringList{"Connected", "", result, "Current session"}));
    QCOMPARE(m_net->requests(), QStringList{request});
    QVERIFY(p->connected());
    QVERIFY(m_ui->shown().isEmpty());
}

void tst_ResourcePicker::listingTwiceListsOnce() {
    ResourcePicker* p = open("WMISelectService");
    fill(p, "DOM", "srv1");
    enter(combo(p, "ComboService"));
    enter(combo(p, "ComboService"));
    QCOMPARE(items(combo(p, "ComboService")), (QStringList{"Spooler", "W32Time"}));
    QCOMPARE(m_net->connects().size(), 2);
    // an empty printer list says so
    m_net->machine("bare");
    ResourcePicker* printers = open("WMISelectPrinter");
    fill(printers, "DOM", "bare");
    enter(combo(printers, "ComboPrinter"));
    QCOMPARE(panels(printers).at(2), QStringLiteral(" No printer..."));
    QCOMPARE(combo(printers, "ComboPrinter")->count(), 0);
}

void tst_ResourcePicker::credentials_data() {
    QTest::addColumn<bool>("other");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("account");
    QTest::newRow("current logon") << false << "adm"
                                   << "";
    QTest::newRow("other credential") << true << "adm"
                                      << "DOM\\adm";
    QTest::newRow("empty user name") << true << ""
                                     << "DOM\\";
}

void tst_ResourcePicker::credentials() {
    QFETCH(bool, other);
    QFETCH(QString, user);
    QFETCH(QString, account);
    ResourcePicker* p = open("WMISelectShare");
    fill(p, "DOM", "srv1");
    child<QLineEdit>(p, "txtUsername")->setText(user);
    child<QLineEdit>(p, "txtPassword")->setText("s3cret!");
    if (other)
        child<QRadioButton>(p, "Option3")->click();
    enter(combo(p, "ComboShare"));

    QCOMPARE(m_net->connects().size(), 1);
    const test::FakeManagement::Connect& c = m_net->connects().first();
    QCOMPARE(c.request.server, QStringLiteral("srv1"));
    QCOMPARE(c.request.nameSpace, QStringLiteral("root\\cimv2"));
    QCOMPARE(c.request.user, account);
    QCOMPARE(c.request.password, other ? QStringLiteral("s3cret!") : QString());
    QVERIFY(c.request.locale.isEmpty() && c.request.authority.isEmpty());
    QCOMPARE(c.request.securityFlags, 0);
    QCOMPARE(c.impersonationLevel, 3);
    QCOMPARE(c.authenticationLevel, 0);
    QCOMPARE(panels(p).at(3), other ? account : QStringLiteral("Current session"));
    QCOMPARE(panels(p).at(0), QStringLiteral("Connected"));

    // the password is nowhere but in its box
    for (QLabel* label : p->findChildren<QLabel*>())
        QVERIFY(!label->text().contains("s3cret"));
    QDir home(m_home->root());
    for (const QString& name : home.entryList(QDir::Files)) {
        QFile file(home.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains("s3cret"), qPrintable(name));
    }
    QCOMPARE(child<QLineEdit>(p, "txtPassword")->text(), QStringLiteral("s3cret!"));
}

void tst_ResourcePicker::failedConnect_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("unreachable") << "WMISelectService"
                                 << "unreachable"
                                 << "The RPC server is unavailable." << QStringList();
    QTest::newRow("access denied") << "WMISelectPrinter"
                                   << "denied"
                                   << "Access is denied." << QStringList();
    QTest::newRow("process fails mid-listing, names kept")
        << "WMISelectProcess"
        << "fail2"
        << "Generic failure " << QStringList{"System", "svchost"};
    QTest::newRow("printer fails mid-listing, names kept") << "WMISelectPrinter"
                                                           << "fail1"
                                                           << "Generic failure " << QStringList{"HP 1"};
    QTest::newRow("service fails mid-listing, nothing added") << "WMISelectService"
                                                              << "fail1"
                                                              << "Generic failure " << QStringList();
    QTest::newRow("share fails mid-listing, nothing added") << "WMISelectShare"
                                                            << "fail1"
                                                            << "Generic failure " << QStringList();
}

void tst_ResourcePicker::failedConnect() {
    QFETCH(QString, name);
    QFETCH(QString, fault);
    QFETCH(QString, description);
    QFETCH(QStringList, kept);
    auto& srv = m_net->machine("srv1");
    srv.unreachable = fault == "unreachable";
    srv.accessDenied = fault == "denied";
    if (fault.startsWith("fail"))
        srv.failAt = fault.mid(4).toInt();
    ResourcePicker* p = open(name);
    fill(p, "DOM", "srv1");
    enter(combo(p, comboName(name)));
    QCOMPARE(panels(p), (QStringList{"Unable to connect", description, "", ""}));
    QCOMPARE(child<QLabel>(p, "ProgressLabel1")->text(), description);
    QCOMPARE(items(combo(p, comboName(name))), kept);
    QVERIFY(!p->connected());
    QVERIFY(m_ui->shown().isEmpty());
}

void tst_ResourcePicker::failureDescriptionOutlivesSuccess() {
    m_net->machine("down").unreachable = true;
    ResourcePicker* p = open("WMISelectProcess");
    fill(p, "DOM", "down");
    enter(combo(p, "ComboProcess"));
    combo(p, "ComboServer")->setEditText("srv1");
    enter(combo(p, "ComboProcess"));
    QCOMPARE(panels(p).at(0), QStringLiteral("Connected"));
    QCOMPARE(child<QLabel>(p, "ProgressLabel1")->text(), QStringLiteral("The RPC server is unavailable."));

    // an empty item stops the service listing with nothing added
    m_net->machine("srv1").nullItemAt = 1;
    ResourcePicker* s = open("WMISelectService");
    fill(s, "DOM", "srv1");
    enter(combo(s, "ComboService"));
    QCOMPARE(panels(s), (QStringList{"Connected", "", " No Service !", "Current session"}));
    QCOMPARE(combo(s, "ComboService")->count(), 0);
    // and ends the share listing with the panels as they were
    ResourcePicker* sh = open("WMISelectShare");
    fill(sh, "DOM", "srv1");
    enter(combo(sh, "ComboShare"));
    QCOMPARE(panels(sh), (QStringList{"Connected", "Enumerating share(s)...", "", "Current session"}));
    QCOMPARE(combo(sh, "ComboShare")->count(), 0);
}

void tst_ResourcePicker::emptyServer_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("warns");
    QTest::newRow("service") << "WMISelectService" << true;
    QTest::newRow("process") << "WMISelectProcess" << false;
    QTest::newRow("printer") << "WMISelectPrinter" << true;
    QTest::newRow("share") << "WMISelectShare" << true;
}

// An empty server connects to the local computer and lists nothing.
void tst_ResourcePicker::emptyServer() {
    QFETCH(QString, name);
    QFETCH(bool, warns);
    ResourcePicker* p = open(name);
    fill(p, "DOM", "");
    enter(combo(p, comboName(name)));
    QCOMPARE(m_ui->messages(), warns ? QStringList{"No server selected..."} : QStringList());
    if (warns)
        QCOMPARE(m_ui->shown().first().icon, QMessageBox::Warning);
    QCOMPARE(m_net->connects().size(), 1);
    QCOMPARE(m_net->connects().first().request.server, QString());
    QCOMPARE(panels(p).at(0), QStringLiteral("Connected"));
    QVERIFY(m_net->requests().isEmpty());
}

void tst_ResourcePicker::domainEntryDisconnectsOnlyInServicePicker_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("panel1");
    QTest::newRow("service") << "WMISelectService"
                             << "Disconnected";
    QTest::newRow("process") << "WMISelectProcess"
                             << "Connected";
}

void tst_ResourcePicker::domainEntryDisconnectsOnlyInServicePicker() {
    QFETCH(QString, name);
    QFETCH(QString, panel1);
    writeNetwork("DOM srv1\n");
    for (const char* entered : {"ComboDomaine", "ComboServer"}) {
        ResourcePicker* p = open(name);
        fill(p, "DOM", "srv1");
        enter(combo(p, comboName(name)));
        QCOMPARE(panels(p).at(0), QStringLiteral("Connected"));
        combo(p, "ComboDomaine")->setEditText("DOM");
        enter(combo(p, entered));
        QCOMPARE(panels(p).at(0), panel1);
        QCOMPARE(p->connected(), panel1 == "Connected");
        QCOMPARE(combo(p, entered)->currentText(), QString()); // an entry empties the text
        test::closeAllWindows();
    }
}

void tst_ResourcePicker::enumerations_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("servers");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("icons");
    const QStringList one{kFailureBox};
    QTest::newRow("service domains") << "WMISelectService" << false << one
                                     << QList<int>{QMessageBox::Warning};
    QTest::newRow("service servers")
        << "WMISelectService" << true
        << QStringList{" Domain unreachable or ",
                       " no sufficient rights or connectivity to reach this domain or server..."}
        << QList<int>{QMessageBox::Information, QMessageBox::Warning};
    QTest::newRow("process servers") << "WMISelectProcess" << true << one << QList<int>{QMessageBox::Warning};
    QTest::newRow("printer domains") << "WMISelectPrinter" << false << one << QList<int>{QMessageBox::NoIcon};
    QTest::newRow("share servers") << "WMISelectShare" << true << one << QList<int>{QMessageBox::NoIcon};
}

void tst_ResourcePicker::enumerations() {
    QFETCH(QString, name);
    QFETCH(bool, servers);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, icons);
    const char* comboName = servers ? "ComboServer" : "ComboDomaine";
    // a readable list: exactly its names, no box; a domain without machines: empty, no box
    writeNetwork("DOM srv1\nDOM srv2\nEMPTY\n");
    ResourcePicker* p = open(name);
    combo(p, "ComboDomaine")->setEditText("DOM");
    enter(combo(p, comboName));
    if (servers)
        QCOMPARE(items(combo(p, comboName)), (QStringList{"srv1", "srv2"}));
    else
        QVERIFY(items(combo(p, comboName)).contains("DOM") && items(combo(p, comboName)).contains("EMPTY"));
    combo(p, "ComboDomaine")->setEditText("EMPTY");
    if (servers) {
        enter(combo(p, comboName));
        QCOMPARE(combo(p, comboName)->count(), 0);
    }
    QVERIFY(m_ui->shown().isEmpty());

    // an unreadable browse list fails: the list stays empty and the box tells it
    QFile::remove(AppFolder::path(Known::NetworkList));
    QVERIFY(QDir().mkpath(AppFolder::path(Known::NetworkList)));
    enter(combo(p, comboName));
    QCOMPARE(combo(p, comboName)->count(), 0);
    QCOMPARE(m_ui->messages(), texts);
    for (int i = 0; i < icons.size(); ++i)
        QCOMPARE(int(m_ui->shown().at(i).icon), icons.at(i));
}

void tst_ResourcePicker::checkEntries_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no domain") << "WMISelectProcess"
                               << ""
                               << ""
                               << ""
                               << "ComboDomaine" << QStringList{"Domain missing"};
    QTest::newRow("no server") << "WMISelectProcess"
                               << "DOM"
                               << ""
                               << "x"
                               << "ComboServer" << QStringList{"Server missing"};
    // the resource entry with no server warns first, then the missing resource is told
    QTest::newRow("no service") << "WMISelectService"
                                << "DOM"
                                << "srv1"
                                << ""
                                << "ComboService" << QStringList{"Service missing"};
    QTest::newRow("no printer, no server warning") << "WMISelectPrinter"
                                                   << "DOM"
                                                   << "srv1"
                                                   << ""
                                                   << "ComboPrinter" << QStringList{"Printer missing"};
    QTest::newRow("no process") << "WMISelectProcess"
                                << "DOM"
                                << "srv1"
                                << ""
                                << "ComboProcess" << QStringList{"Process missing"};
    QTest::newRow("no share") << "WMISelectShare"
                              << "DOM"
                              << "srv1"
                              << ""
                              << "ComboShare" << QStringList{"Share missing"};
    QTest::newRow("blanks pass") << "WMISelectShare"
                                 << " "
                                 << " "
                                 << " "
                                 << "" << QStringList();
}

void tst_ResourcePicker::checkEntries() {
    QFETCH(QString, name);
    QFETCH(QString, domain);
    QFETCH(QString, server);
    QFETCH(QString, resource);
    QFETCH(QString, focused);
    QFETCH(QStringList, messages);
    writeNetwork("DOM srv1\n");
    QPointer<ResourcePicker> p = open(name);
    fill(p, domain, server);
    combo(p, comboName(name))->setEditText(resource);
    QTest::mouseClick(child<QPushButton>(p, "Command1"), Qt::LeftButton);
    QCOMPARE(m_ui->messages(), messages);
    if (!focused.isEmpty()) {
        QCOMPARE(QApplication::focusWidget(), combo(p, focused));
        QCOMPARE(m_ui->shown().last().icon, QMessageBox::Information);
        QVERIFY(!WindowRegistry::instance().find(PickerKinds::find(name)->chooser));
        QVERIFY(p);
    } else {
        test::flushDeletes();
        QVERIFY(!p);
        auto* chooser = WindowRegistry::instance().find<AlarmModeChooser>(PickerKinds::find(name)->chooser);
        QVERIFY(chooser);
        QCOMPARE(chooser->Text1()->text(), domain);
    }
}

// Typed texts go on unconnected; CmdOK opens nothing.
void tst_ResourcePicker::handOffTypedTexts() {
    QPointer<ResourcePicker> p = open("WMISelectPrinter");
    fill(p, "TYPED", "nowhere");
    combo(p, "ComboPrinter")->setEditText("Queue 7");
    QTest::mouseClick(child<QPushButton>(p, "Command1"), Qt::LeftButton);
    test::flushDeletes();
    QVERIFY(!p);
    auto* chooser = WindowRegistry::instance().find<AlarmModeChooser>("SelectPrintersAlerts");
    QVERIFY(chooser);
    QCOMPARE((QStringList{chooser->Text1()->text(), chooser->Text2()->text(), chooser->Text3()->text()}),
             (QStringList{"TYPED", "nowhere", "Queue 7"}));
    QVERIFY(m_net->connects().isEmpty());

    QPointer<ResourcePicker> q = open("WMISelectShare");
    QTest::mouseClick(child<QPushButton>(q, "CmdOK"), Qt::LeftButton);
    test::flushDeletes();
    QVERIFY(!q);
    QVERIFY(!WindowRegistry::instance().find("SelectSharesAlerts"));
}

void tst_ResourcePicker::noRefillWithoutAnEntry_data() {
    QTest::addColumn<int>("reason");
    QTest::newRow("window activation") << int(Qt::ActiveWindowFocusReason);
    QTest::newRow("closing popup") << int(Qt::PopupFocusReason);
    QTest::newRow("other") << int(Qt::OtherFocusReason);
}

// Focus coming back after a message box or a popup refills nothing, so the warning is not repeated.
void tst_ResourcePicker::noRefillWithoutAnEntry() {
    QFETCH(int, reason);
    ResourcePicker* p = open("WMISelectService");
    fill(p, "DOM", "");
    combo(p, "ComboService")->setEditText("kept");
    enter(combo(p, "ComboService"), Qt::FocusReason(reason));
    QVERIFY(m_ui->shown().isEmpty());
    QVERIFY(m_net->connects().isEmpty());
    QCOMPARE(combo(p, "ComboService")->currentText(), QStringLiteral("kept"));
    // a real Tab into the combo is an entry
    combo(p, "ComboServer")->setFocus();
    QTest::keyClick(combo(p, "ComboServer"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), combo(p, "ComboService"));
    QCOMPARE(m_ui->messages(), QStringList{"No server selected..."});
    // and so is a click into another combo's text
    combo(p, "ComboDomaine")->setEditText("DOM");
    combo(p, "ComboServer")->setEditText("srv1");
    QTest::mouseClick(combo(p, "ComboServer")->lineEdit(), Qt::LeftButton);
    QCOMPARE(panels(p).at(0), QStringLiteral("Disconnected"));
    QCOMPARE(combo(p, "ComboServer")->currentText(), QString());
}

void tst_ResourcePicker::closeDuringAConnect_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("mdi");
    QTest::newRow("service, Close") << "WMISelectService"
                                    << "CmdOK" << false;
    QTest::newRow("service, Create alert") << "WMISelectService"
                                           << "Command1" << false;
    QTest::newRow("share, Close") << "WMISelectShare"
                                  << "CmdOK" << false;
    QTest::newRow("service in the main window, Close") << "WMISelectService"
                                                       << "CmdOK" << true;
}

// A click while the connect waits on the machine (a timer of the wait stands in) is handled; the
// window stays whole until the listing has returned, then goes.
void tst_ResourcePicker::closeDuringAConnect() {
    QFETCH(QString, name);
    QFETCH(QString, button);
    QFETCH(bool, mdi);
    QMdiArea area;
    if (mdi) {
        area.show();
        WindowRegistry::instance().setMdiArea(&area);
    }
    auto restore = qScopeGuard([] { WindowRegistry::instance().setMdiArea(nullptr); });
    QPointer<ResourcePicker> p = open(name);
    QPointer<QWidget> frame = p->parentWidget();
    QCOMPARE(frame != nullptr, mdi);
    fill(p, "DOM", "srv1");
    QComboBox* resource = combo(p, comboName(name));
    resource->setEditText("typed");
    QPointer<StatusPanels> bar = child<StatusPanels>(p, "BarStatus");
    bool aliveInside = false;
    m_net->setOnRequest([&](const QString&) {
        if (aliveInside)
            return;
        resource->setEditText("picked"); // the entry emptied it
        QTest::mouseClick(child<QPushButton>(p, button), Qt::LeftButton);
        QCoreApplication::processEvents(); // a deferred delete posted here must not run yet
        aliveInside = p && p->isVisible();
    });
    enter(resource);
    QVERIFY(aliveInside);
    QVERIFY(p); // the listing has returned; the deletion is still only posted
    QCOMPARE(bar->text(3), QString());
    QCOMPARE(resource->count(), 2); // the listing was not cut short
    QVERIFY(!WindowRegistry::instance().find(name));
    test::flushDeletes();
    QVERIFY(!p);
    QVERIFY(!frame);
    if (button == "Command1")
        QCOMPARE(WindowRegistry::instance()
                     .find<AlarmModeChooser>(PickerKinds::find(name)->chooser)
                     ->Text3()
                     ->text(),
                 QStringLiteral("picked"));
}

void tst_ResourcePicker::noNewListingDuringAConnect() {
    ResourcePicker* p = open("WMISelectService");
    fill(p, "DOM", "srv1");
    QComboBox* resource = combo(p, "ComboService");
    m_net->setOnRequest([&](const QString&) { enter(resource); });
    enter(resource);
    QCOMPARE(m_net->connects().size(), 1);
    QCOMPARE(items(resource), (QStringList{"Spooler", "W32Time"}));
}

void tst_ResourcePicker::closesTheReportsHub_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("closes");
    QTest::newRow("service") << "WMISelectService" << true;
    QTest::newRow("process") << "WMISelectProcess" << true;
    QTest::newRow("printer") << "WMISelectPrinter" << false;
    QTest::newRow("share") << "WMISelectShare" << true;
}

void tst_ResourcePicker::closesTheReportsHub() {
    QFETCH(QString, name);
    QFETCH(bool, closes);
    auto* console = new QWidget;
    WindowRegistry::instance().add(console, "Console");
    console->show();
    open(name);
    QCOMPARE(WindowRegistry::instance().find("Console") == nullptr, closes);
    // no hub open: none is created
    test::closeAllWindows();
    open(name);
    QVERIFY(!WindowRegistry::instance().find("Console"));
}

QTEST_MAIN(tst_ResourcePicker)
#include "tst_ResourcePicker.moc"
