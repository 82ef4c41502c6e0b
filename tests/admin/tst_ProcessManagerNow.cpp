#include "admin/AdminWindows.h"
#include "admin/CreateProcess.h"
#include "admin/MenuProcessManagerNow.h"
#include "admin/ProcessManagerNow.h"
#include "admin/ReportView.h"
#include "common/AppFolder.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/machine/FakeManagement.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace kv;

namespace {

const QDateTime kWhen(QDate(2026, 12, 26), QTime(10, 41, 15));
const QString kLogName = QStringLiteral("SRV01-12262026Processes.log");

} // namespace

class tst_ProcessManagerNow final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ManagerFixture> m_f;

    test::FakeManagement::Machine& srv01() { return m_f->srv01(); }

    ProcessManagerNow* open() {
        return test::openManager<ProcessManagerNow>(QStringLiteral("ProcessManagerNow"), kWhen);
    }
    ProcessManagerNow* connected() { return test::connectToSrv01(open()); }
    static QStringList row(ProcessManagerNow* w, int r) { return test::managerRow(w, r, 8); }
    static QStringList names(ProcessManagerNow* w) { return test::managerColumn(w, 0); }
    QString inventory() const { return test::ManagerFixture::inventory(Known::InventoryProcess, kLogName); }
    // Panel 3 as it read when the listing that follows an action began (the listing then writes its own).
    QString m_panelAtRelist;
    void watchRelist(ProcessManagerNow* w) {
        m_panelAtRelist.clear();
        QPointer<ProcessManagerNow> window(w);
        m_f->net->setOnRequest([this, window](const QString& request) {
            if (window && request.startsWith(QLatin1String("InstancesOf")))
                m_panelAtRelist = window->panelText(3);
        });
    }
    static CreateProcess* dialog() {
        return WindowRegistry::instance().find<CreateProcess>(QStringLiteral("CreateProcess"));
    }
    static void select(ProcessManagerNow* w, const QString& name) {
        selectRow(w->lstProcess(), int(names(w).indexOf(name)));
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listsAndLogsEachProcess();

    // A listing that fails says why beside the closing text; a log that cannot be written is told
    // once, the rows still shown.
    void failuresAreTold();
    void dialogFlows();
    void createResults_data();
    void createResults();
    void terminate_data();
    void terminate();

    // This machine, no fake: a child started here is listed, ended from the menu and gone.
    void endsAChildOfThisMachine();
    void menuRefreshAndListing();
};

void tst_ProcessManagerNow::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterAdminWindows();
}

void tst_ProcessManagerNow::init() {
    m_f = std::make_unique<test::ManagerFixture>();
    srv01().processes = {QStringLiteral("System Idle Process"), QStringLiteral("init")};
    srv01().processFacts.insert(QStringLiteral("System Idle Process"),
                                {{"ProcessId", 42},
                                 {"ExecutablePath", QVariant()},
                                 {"CreationDate", "20141205093007.125000+060"},
                                 {"WorkingSetSize", 126418944LL},
                                 {"KernelModeTime", 20000000LL},
                                 {"UserModeTime", 17250000000LL},
                                 {"HandleCount", 17}});
    srv01().processFacts.insert(QStringLiteral("init"), {{"ProcessId", 1}, {"ExecutablePath", "/sbin/init"}});
    srv01().owners.insert(QStringLiteral("System Idle Process"),
                          {QStringLiteral("bob"), QStringLiteral("CORP")});
}

void tst_ProcessManagerNow::cleanup() {
    test::closeAllWindows();
    m_f.reset();
}

void tst_ProcessManagerNow::listsAndLogsEachProcess() {
    ProcessManagerNow* w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Process Manager"));
    w->ListProcess(nullptr); // not connected: no file is made
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    QCOMPARE(inventory(), QStringLiteral("<missing>"));

    QTest::mouseClick(w->CmdConnect, Qt::LeftButton);
    QCOMPARE(w->panelText(4), QStringLiteral("No server selected!"));
    w->ComboDomaine->setEditText(QStringLiteral("NOWHERE"));
    w->FillServerList();
    QCOMPARE(w->panelText(4), QStringLiteral("Domain unreachable!"));

    connected();
    QCOMPARE(m_f->net->connects().last().request.nameSpace, QStringLiteral("root\\cimv2"));
    QCOMPARE(row(w, 0), (QStringList{"System Idle Process", "42", "CORP\\bob", "Not Available",
                                     "Friday Dec 5, 2014 at 09:30:07", "123,456 kb", "00:28:47", "17"}));
    // the owner of a process that tells none is never the row before's
    QCOMPARE(row(w, 1), (QStringList{"init", "1", "\\", "/sbin/init", "Not Available", "", "", ""}));
    QCOMPARE(w->panelText(3), QStringLiteral("Process listing done"));
    QCOMPARE(w->ProgressLabel1->text(), QStringLiteral("End enumerating..."));
    const QStringList lines = inventory().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).endsWith(" CORP SRV01 System_Idle_Process 42 CORP\\bob Not_Available "
                                  "Friday_Dec_5/_2014_at_09:30:07 123.456_kb 00:28:47 17"),
             qPrintable(lines.at(0)));
    QVERIFY(lines.at(1).endsWith(" CORP SRV01 init 1 \\ /sbin/init Not_Available   "));

    // a listing that breaks off keeps the day's earlier log
    srv01().failAt = 1;
    w->butConnect_Load();
    QCOMPARE(w->panelText(2), QStringLiteral("Generic failure "));
    QCOMPARE(inventory().count(QStringLiteral("\r\n")), 2);
    QCOMPARE(names(w), QStringList{"System Idle Process"});
}

void tst_ProcessManagerNow::failuresAreTold() {
    srv01().failAt = 0;
    srv01().failure = QStringLiteral("Timed out");
    ProcessManagerNow* w = connected();
    QCOMPARE(w->panelText(2), QStringLiteral("Timed out"));
    QCOMPARE(w->panelText(3), QStringLiteral("Process listing done"));
    QVERIFY(m_f->ui.shown().isEmpty());

    srv01().failAt = -1;
    const QString log = QDir(AppFolder::path(Known::InventoryProcess)).filePath(kLogName);
    QVERIFY(QDir().mkpath(log)); // a folder where the log goes
    w->butConnect_Load();
    QCOMPARE(names(w).size(), 2);
    QCOMPARE(w->panelText(2), QString());
    QCOMPARE(m_f->ui.shown().size(), 1);
    QCOMPARE(m_f->ui.shown().at(0).text,
             QStringLiteral("The inventory log %1 cannot be written: a folder of that name is in its place")
                 .arg(QDir::toNativeSeparators(log)));
    w->butConnect_Load();
    QCOMPARE(m_f->ui.shown().size(), 1); // once while it stays
}

void tst_ProcessManagerNow::dialogFlows() {
    ProcessManagerNow* w = open();
    w->menuWindow()->CreateProcess->trigger(); // not connected
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    QVERIFY(!dialog());

    connected();
    m_f->net->clear();
    w->menuWindow()->CreateProcess->trigger();
    QPointer<CreateProcess> d = dialog();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Create a Process"));
    QVERIFY(m_f->net->requests().isEmpty()); // the menu only opens the dialog

    const QString panel3 = w->panelText(3);
    QTest::mouseClick(d->ZemCommand1, Qt::LeftButton); // empty entry
    QVERIFY(m_f->net->requests().isEmpty());
    QCOMPARE(w->panelText(3), panel3);
    QVERIFY(d && !d->isVisible());

    w->menuWindow()->CreateProcess->trigger(); // brings the same dialog back
    QCOMPARE(dialog(), d.data());
    QVERIFY(d->isVisible());
    QTest::keyClicks(d->TextBox1, QStringLiteral("notepad \"my file.txt\""));
    watchRelist(w);
    w->menuWindow()->CreateProcess->trigger(); // the menu again starts nothing
    QVERIFY(m_f->net->requests().isEmpty());
    QTest::mouseClick(d->ZemCommand1, Qt::LeftButton);
    QVERIFY(m_f->net->requests().contains(
        QStringLiteral("ExecMethod Win32_Process. Create notepad \"my file.txt\" Null Null 0")));
    QCOMPARE(m_panelAtRelist, QStringLiteral("Process created with ID: 4242"));
    QCOMPARE(w->panelText(3), QStringLiteral("Process listing done"));
    QVERIFY(names(w).contains(QStringLiteral("notepad")));
    QVERIFY(d && !d->isVisible() && d->TextBox1->text().isEmpty());

    w->menuWindow()->CreateProcess->trigger();
    QTest::keyClicks(d->TextBox1, QStringLiteral("calc"));
    QTest::mouseClick(w->Disconnect, Qt::LeftButton);
    m_f->net->clear();
    QTest::mouseClick(d->ZemCommand1, Qt::LeftButton);
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    test::flushDeletes();
    QVERIFY(!d);
    QVERIFY(m_f->net->requests().isEmpty());

    // the manager gone, "Create" starts nothing and closes the dialog
    connected();
    w->menuWindow()->CreateProcess->trigger();
    d = dialog();
    QTest::keyClicks(d->TextBox1, QStringLiteral("calc"));
    w->close();
    test::flushDeletes();
    m_f->net->clear();
    QTest::mouseClick(d->ZemCommand1, Qt::LeftButton);
    test::flushDeletes();
    QVERIFY(!d);
    QVERIFY(m_f->net->requests().isEmpty());
}

void tst_ProcessManagerNow::createResults_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("raises");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<QString>("panel3");
    QTest::newRow("negative id shown unsigned")
        << 0 << false << -2LL << "Process created with ID: 4294967294";
    QTest::newRow("not found") << 9 << false << 1LL << "Failed to start Process";
    QTest::newRow("raises") << 0 << true << 1LL << "Failed to start Process";
}

void tst_ProcessManagerNow::createResults() {
    QFETCH(int, result);
    QFETCH(bool, raises);
    QFETCH(qlonglong, id);
    if (result != 0)
        srv01().methodResults.insert(QStringLiteral("Create"), result);
    if (raises)
        srv01().raisingMethods << QStringLiteral("Create");
    srv01().nextProcessId = id;
    ProcessManagerNow* w = connected();
    w->CmdNewProcess_Load();
    QTest::keyClicks(dialog()->TextBox1, QStringLiteral("calc"));
    watchRelist(w);
    QTest::mouseClick(dialog()->ZemCommand1, Qt::LeftButton);
    QTEST(m_panelAtRelist.isEmpty() ? w->panelText(3) : m_panelAtRelist, "panel3");
    QCOMPARE(w->panelText(2), QString());
    QVERIFY(dialog()->TextBox1->text().isEmpty());
}

void tst_ProcessManagerNow::terminate_data() {
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("raises");
    QTest::addColumn<QString>("panel3");
    QTest::addColumn<bool>("asked");
    QTest::newRow("ended") << QVariant(42) << 0 << false << "Process 42 killed " << true;
    QTest::newRow("refused") << QVariant(42) << 2 << false << "Failed to stop process 42 . " << true;
    QTest::newRow("raises") << QVariant(42) << 0 << true << "Failed to stop process 42 . " << true;
    QTest::newRow("not digits") << QVariant("4 2") << 0 << false << "Failed to stop process 4 2 . " << false;
}

void tst_ProcessManagerNow::terminate() {
    QFETCH(QVariant, id);
    QFETCH(int, result);
    QFETCH(bool, raises);
    srv01().processFacts[QStringLiteral("System Idle Process")].insert(QStringLiteral("ProcessId"), id);
    if (result != 0)
        srv01().methodResults.insert(QStringLiteral("Terminate"), result);
    if (raises)
        srv01().raisingMethods << QStringLiteral("Terminate");
    ProcessManagerNow* w = connected();
    select(w, QStringLiteral("System Idle Process"));
    m_f->net->clear();
    watchRelist(w);
    w->menuWindow()->KillProcess->trigger();
    QTEST(m_panelAtRelist.isEmpty() ? w->panelText(3) : m_panelAtRelist, "panel3");
    QFETCH(bool, asked);
    QCOMPARE(m_f->net->requests().contains(QStringLiteral("Get Win32_Process.Handle=\"42\"")), asked);
    QCOMPARE(names(w).contains(QStringLiteral("System Idle Process")), result != 0 || raises || !asked);
}

void tst_ProcessManagerNow::endsAChildOfThisMachine() {
    m_f->net.reset();
    qint64 id = 0;
    QVERIFY(QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("30")}, {}, &id));
    ProcessManagerNow* w = open();
    w->ComboServer->setEditText(QStringLiteral("localhost"));
    QTest::mouseClick(w->CmdConnect, Qt::LeftButton);
    QVERIFY(w->isConnected);
    const auto rowOf = [w, id] {
        for (int r = 0; r < w->objectRows().rowCount(); ++r)
            if (w->objectRows().cell(r, 1) == QString::number(id))
                return r;
        return -1;
    };
    const int r = rowOf();
    QVERIFY(r >= 0);
    QCOMPARE(w->objectRows().cell(r, 0), QStringLiteral("sleep"));
    QVERIFY(w->objectRows().cell(r, 5).endsWith(QLatin1String(" kb")));
    selectRow(w->lstProcess(), r);
    w->menuWindow()->KillProcess->trigger();
    QCOMPARE(rowOf(), -1);
    QCOMPARE(w->panelText(3), QStringLiteral("Process listing done"));
}

void tst_ProcessManagerNow::menuRefreshAndListing() {
    ProcessManagerNow* w = open();
    MenuProcessManagerNow* menu = w->menuWindow();
    QStringList items;
    for (QAction* a : menu->MenuCommand->actions())
        items << a->objectName() + QLatin1Char('=') + a->text();
    QCOMPARE(items, (QStringList{"CreateProcess=Create process", "KillProcess=Terminate process",
                                 "refresh=Refresh", "mnu=-", "ExportIE=View in internet browser"}));
    menu->KillProcess->trigger();
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    w->ComboServer->setEditText(QStringLiteral("SRV01"));
    menu->refresh->trigger(); // connects
    QVERIFY(w->isConnected);
    QCOMPARE(w->objectRows().rowCount(), 2);

    w->Disconnect->click();
    m_f->ui.answerFile(QDir(AppFolder::path(Known::InventoryProcess)).filePath(kLogName));
    menu->ExportIE->trigger(); // works while disconnected
    QCOMPARE(m_f->ui.shown().first().filter, QStringLiteral("*Processes.log"));
    QFile page(QDir(AppFolder::path(Known::InventoryProcess)).filePath("SRV01-12262026Processes.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    QVERIFY(
        text.contains("<table width='100%' border='1' align='center'>\r\n<table border=0 width = 100%>\r\n"
                      "<img src="));
    QVERIFY(text.contains("<th> Process_Started_On </th>"));
    QVERIFY(text.contains("<td valign=top>123.456_kb</td>"));
    QCOMPARE(m_f->opener.opened.size(), 1);
}

QTEST_MAIN(tst_ProcessManagerNow)
#include "tst_ProcessManagerNow.moc"
