#include "admin/AdminWindows.h"
#include "admin/ServiceManageNowOnce.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/machine/FakeManagement.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kv;

Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(kv::platform::ToolResult::Outcome)

namespace {
using Facts = test::FakeManagement::Machine::Service;
using platform::ToolResult;
} // namespace

class tst_ServiceManageNowOnce final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ManagerFixture> m_f;

    test::FakeManagement::Machine& srv01() { return m_f->srv01(); }

    static ServiceManageNowOnce* open() {
        return WindowRegistry::instance().open<ServiceManageNowOnce>(QStringLiteral("ServiceManageNowOnce"));
    }
    // The boxes filled in by hand, then "Status".
    static ServiceManageNowOnce* checked(const QString& service,
                                         const QString& server = QStringLiteral("SRV01"),
                                         const QString& domain = QStringLiteral("CORP")) {
        ServiceManageNowOnce* w = open();
        w->ComboDomaine->setEditText(domain);
        w->ComboServer->setEditText(server);
        w->ComboService->setEditText(service);
        click(w, "Command2");
        return w;
    }
    static void click(QWidget* w, const char* button) {
        QTest::mouseClick(test::child<QPushButton>(w, QLatin1String(button)), Qt::LeftButton);
    }
    static QStringList items(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    static void enter(QWidget* w, QWidget* field) {
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        field->setFocus(Qt::TabFocusReason);
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensEmpty();

    // After a check that found the service running, the next check of the state given.
    void stateTextsAndLights_data();
    void stateTextsAndLights();
    void aServiceNotThereShowsNoState();
    void displayShowsTheDisplayName();

    // The first empty field gets the message and the focus; the check still runs.
    void checkEntriesGoesOn_data();
    void checkEntriesGoesOn();
    void startAndStop_data();
    void startAndStop();
    void startBeforeAnyCheckAsksWithEmptyNames();
    void aToolEndingAfterTheCloseReachesNothing();

    // An entry into the service box lists the server's services through its manager.
    void serviceBoxFillsOnEntry_data();
    void serviceBoxFillsOnEntry();
};

void tst_ServiceManageNowOnce::initTestCase() {
    RegisterAdminWindows();
}

void tst_ServiceManageNowOnce::init() {
    m_f = std::make_unique<test::ManagerFixture>();
    srv01().services = {QStringLiteral("Spooler"), QStringLiteral("Fax"), QStringLiteral("W32Time")};
    srv01().serviceFacts.insert(QStringLiteral("Spooler"),
                                Facts{QStringLiteral("Print Spooler"), QStringLiteral("Running")});
    srv01().serviceFacts.insert(QStringLiteral("W32Time"),
                                Facts{QStringLiteral("Windows Time"), QStringLiteral("Start Pending")});
}

void tst_ServiceManageNowOnce::cleanup() {
    test::closeAllWindows();
    m_f.reset();
}

void tst_ServiceManageNowOnce::opensEmpty() {
    ServiceManageNowOnce* w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Check a service"));
    QCOMPARE(w->Label8->text(), QStringLiteral("Service status"));
    QVERIFY(w->Shape1->isHidden() && w->Shape2->isHidden());
    QVERIFY(w->ServerList->isHidden() && w->ServiceList->text().isEmpty());
    QVERIFY(m_f->net->requests().isEmpty());
}

void tst_ServiceManageNowOnce::stateTextsAndLights_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("green");
    QTest::addColumn<bool>("red");
    QTest::newRow("stopped") << "Stopped"
                             << "The Service is Stopped" << false << true;
    QTest::newRow("running") << "Running"
                             << "The Service is Running" << true << false;
    QTest::newRow("start pending: lights kept") << "Start Pending"
                                                << "The Service Being Started" << true << false;
    QTest::newRow("paused: lights kept") << "Paused"
                                         << "The Service is Paused" << true << false;
    QTest::newRow("unreadable: none shown") << "Unknown"
                                            << "Service status" << false << false;
}

void tst_ServiceManageNowOnce::stateTextsAndLights() {
    QFETCH(QString, word);
    ServiceManageNowOnce* w = checked(QStringLiteral(" Spooler ")); // trimmed before it is opened
    QCOMPARE(w->Label8->text(), QStringLiteral("The Service is Running"));
    srv01().serviceFacts[QStringLiteral("Spooler")].state = word;
    m_f->net->clear();
    click(w, "Command3"); // "Refresh"
    QTEST(w->Label8->text(), "text");
    QTEST(w->Shape1->isVisible(), "green");
    QTEST(w->Shape2->isVisible(), "red");
    QCOMPARE(m_f->net->requests(), (QStringList{"OpenSCManager SRV01 1", "OpenService Spooler 2147483648",
                                                "QueryServiceStatus Spooler", "CloseServiceHandle Spooler",
                                                "CloseServiceHandle SRV01"}));
    QCOMPARE(w->ServiceList->text(), QStringLiteral(" Spooler "));
}

void tst_ServiceManageNowOnce::aServiceNotThereShowsNoState() {
    ServiceManageNowOnce* w = checked(QStringLiteral("Spooler"));
    w->ComboService->setEditText(QStringLiteral("Nothere"));
    click(w, "Command2");
    QCOMPARE(w->Label8->text(), QStringLiteral("Service status"));
    QVERIFY(w->Shape1->isHidden() && w->Shape2->isHidden());
}

void tst_ServiceManageNowOnce::displayShowsTheDisplayName() {
    ServiceManageNowOnce* w = open();
    w->ComboServer->setEditText(QStringLiteral("SRV01"));
    w->ComboService->setEditText(QStringLiteral("Spooler"));
    w->BarStatus->setText(4, QStringLiteral("old"));
    click(w, "CmdDisp");
    QCOMPARE(w->Text1->text(), QStringLiteral("Print Spooler"));
    QCOMPARE(w->panelText(4), QString());
    w->ComboService->setEditText(QStringLiteral("Nothere")); // no such service: the caption stays
    click(w, "CmdDisp");
    QCOMPARE(w->Text1->text(), QStringLiteral("Print Spooler"));
}

void tst_ServiceManageNowOnce::checkEntriesGoesOn_data() {
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("text");
    QTest::newRow("domain") << ""
                            << "SRV01"
                            << "Spooler"
                            << "Domain missing !"
                            << "ComboDomaine"
                            << "The Service is Running";
    QTest::newRow("server: the local machine, not served here") << "CORP"
                                                                << ""
                                                                << "Spooler"
                                                                << "Server missing !"
                                                                << "ComboServer"
                                                                << "Service status";
    QTest::newRow("service") << "CORP"
                             << "SRV01"
                             << ""
                             << "Service missing !"
                             << "ComboService"
                             << "Service status";
}

void tst_ServiceManageNowOnce::checkEntriesGoesOn() {
    QFETCH(QString, domain);
    QFETCH(QString, server);
    QFETCH(QString, service);
    QFETCH(QString, focus);
    ServiceManageNowOnce* w = open();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    ServiceManageNowOnce* again = checked(service, server, domain);
    QCOMPARE(again, w);
    QTEST(w->panelText(4), "message");
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    QTEST(w->Label8->text(), "text");
    QVERIFY(w->ComboServer->count() == 0); // a check's focus is no entry: nothing was refilled
}

void tst_ServiceManageNowOnce::startAndStop_data() {
    QTest::addColumn<bool>("start");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<ToolResult::Outcome>("outcome");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("panel4");
    QTest::addColumn<QString>("state"); // of Spooler on the machine afterwards
    QTest::newRow("stop done") << false << QMessageBox::Yes << ToolResult::Finished << 0 << "Spooler"
                               << "Operation done"
                               << "Stopped";
    QTest::newRow("stop refused by the tool")
        << false << QMessageBox::Yes << ToolResult::Finished << 5 << "Spooler"
        << "Operation failed"
        << "Running";
    QTest::newRow("start killed at its time-out")
        << true << QMessageBox::Yes << ToolResult::TimedOut << 0 << "Spooler"
        << "Operation failed"
        << "Running";
    QTest::newRow("stop cancelled") << false << QMessageBox::No << ToolResult::Finished << 0 << "Spooler"
                                    << "Operation cancelled"
                                    << "Running";
    QTest::newRow("a quote in the name starts nothing")
        << false << QMessageBox::Yes << ToolResult::Finished << 0 << "Spool\"er"
        << "Operation failed"
        << "Running";
    QTest::newRow("a slash in the name starts nothing")
        << true << QMessageBox::Yes << ToolResult::Finished << 0 << "../Spooler"
        << "Operation failed"
        << "Running";
}

void tst_ServiceManageNowOnce::startAndStop() {
    QFETCH(bool, start);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, service);
    QFETCH(ToolResult::Outcome, outcome);
    srv01().serviceToolOutcome = outcome;
    QFETCH(int, exitCode);
    srv01().serviceToolExitCode = exitCode;
    m_f->net->holdServiceTools = true;
    ServiceManageNowOnce* w = checked(service);
    w->ComboService->setEditText(QStringLiteral("Fax")); // Start and Stop act on the last check
    m_f->ui.answerMessage(answer);
    click(w, start ? "Command1" : "ZemCommand1");
    QCOMPARE(m_f->ui.lastMessage(), QString(QLatin1String(start ? "Starting service " : "Stopping service ") +
                                            service + QStringLiteral(" on SRV01")));
    QCOMPARE(w->panelText(3), QStringLiteral("Refresh"));
    const bool ran = answer == QMessageBox::Yes && !service.contains('"') && !service.contains('/');
    if (ran) {
        QCOMPARE(m_f->net->serviceTools(),
                 (QList<QStringList>{{"\\\\SRV01", start ? "start" : "stop", service}}));
        QCOMPARE(w->panelText(4), QString()); // not done before the tool has ended
        m_f->net->finishServiceTools();
    } else {
        QVERIFY(m_f->net->serviceTools().isEmpty());
    }
    QTEST(w->panelText(4), "panel4");
    QTEST(srv01().serviceFacts.value(QStringLiteral("Spooler")).state, "state");
}

void tst_ServiceManageNowOnce::startBeforeAnyCheckAsksWithEmptyNames() {
    ServiceManageNowOnce* w = open();
    m_f->ui.answerMessage(QMessageBox::Yes);
    click(w, "Command1");
    QCOMPARE(m_f->ui.lastMessage(), QStringLiteral("Starting service  on "));
    QCOMPARE(w->panelText(4), QStringLiteral("Operation failed"));
    QVERIFY(m_f->net->serviceTools().isEmpty());
}

void tst_ServiceManageNowOnce::aToolEndingAfterTheCloseReachesNothing() {
    m_f->net->holdServiceTools = true;
    ServiceManageNowOnce* w = checked(QStringLiteral("Spooler"));
    m_f->ui.answerMessage(QMessageBox::Yes);
    click(w, "ZemCommand1");
    QPointer<ServiceManageNowOnce> gone = w;
    click(w, "CmdOK");
    test::flushDeletes();
    QVERIFY(!gone);
    m_f->net->finishServiceTools(); // the tool ends by itself; nobody is told
    QCOMPARE(srv01().serviceFacts.value(QStringLiteral("Spooler")).state, QStringLiteral("Stopped"));
    QVERIFY(open()->ServiceList->text().isEmpty()); // the next opening starts empty
}

void tst_ServiceManageNowOnce::serviceBoxFillsOnEntry_data() {
    QTest::addColumn<bool>("runningOnly");
    QTest::addColumn<quint32>("probeError");
    QTest::addColumn<quint32>("readError");
    QTest::addColumn<bool>("noManager");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("panel4");
    QTest::newRow("all") << false << 0u << 0u << false << QStringList{"Spooler", "Fax", "W32Time"} << ""
                         << "";
    QTest::newRow("running only: every active state")
        << true << 0u << 0u << false << QStringList{"Spooler", "W32Time"} << ""
        << "";
    QTest::newRow("size probe fails") << false << 5u << 0u << false << QStringList{} << "LastDLLError = 5"
                                      << "No administrator's rights!";
    QTest::newRow("read fails") << false << 0u << 1168u << false << QStringList{}
                                << "EnumServicesStatus failed. LastDllError = 1168"
                                << "No administrator's rights!";
    QTest::newRow("no manager: no box") << false << 0u << 0u << true << QStringList{} << ""
                                        << "No administrator's rights!";
}

void tst_ServiceManageNowOnce::serviceBoxFillsOnEntry() {
    QFETCH(bool, runningOnly);
    QFETCH(quint32, probeError);
    QFETCH(quint32, readError);
    QFETCH(bool, noManager);
    QFETCH(QString, box);
    srv01().enumProbeError = probeError;
    srv01().enumReadError = readError;
    srv01().noServiceManager = noManager;
    ServiceManageNowOnce* w = open();
    w->ComboServer->setEditText(QStringLiteral("SRV01"));
    w->SActInact->setChecked(runningOnly);
    enter(w, w->ComboService);
    QTEST(items(w->ComboService), "names");
    QCOMPARE(m_f->ui.messages(), box.isEmpty() ? QStringList() : QStringList{box});
    QTEST(w->panelText(4), "panel4");
    if (!noManager && !probeError) {
        // the size first, then whole entries of 36 bytes
        const QString state = QString::number(runningOnly ? 1 : 3);
        QCOMPARE(m_f->net->requests().value(1), QStringLiteral("EnumServicesStatus 30 %1 0").arg(state));
        const QStringList read = m_f->net->requests().value(2).split(' ');
        QCOMPARE(read.mid(0, 3), (QStringList{"EnumServicesStatus", "30", state}));
        QVERIFY(read.value(3).toInt() > 0 && read.value(3).toInt() % 36 == 0);
    }
}

QTEST_MAIN(tst_ServiceManageNowOnce)
#include "tst_ServiceManageNowOnce.moc"
