#include "admin/AdminWindows.h"
#include "admin/MenuPrinterManagerNow.h"
#include "admin/PrinterManagerNow.h"
#include "admin/ReportView.h"
#include "common/AppFolder.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/machine/FakeManagement.h"
#include "tests/support/machine/FakePrinterUi.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/Opener.h"
#include "widgets/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace kv;

namespace {

const QDateTime kWhen(QDate(2026, 12, 26), QTime(10, 41, 15));
const QString kLogName = QStringLiteral("SRV01-12262026Printers.log");

} // namespace

class tst_PrinterManagerNow final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ManagerFixture> m_f;
    std::unique_ptr<test::FakePrinterUi> m_printers;

    test::FakeManagement::Machine& srv01() { return m_f->srv01(); }

    PrinterManagerNow* open() {
        return test::openManager<PrinterManagerNow>(QStringLiteral("PrinterManagerNow"), kWhen);
    }
    PrinterManagerNow* connected() { return test::connectToSrv01(open()); }
    static QStringList row(PrinterManagerNow* w, int r) { return test::managerRow(w, r, 6); }
    QString inventory() const { return test::ManagerFixture::inventory(Known::InventoryPrinter, kLogName); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listsInWordsAndLogsTheLogWords();
    void noPrinterOrNoConnection();
    void commands_data();
    void commands();
    void commandOutcomes();
    void printingPages_data();
    void printingPages();
    void menuAndPage();
};

void tst_PrinterManagerNow::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterAdminWindows();
}

void tst_PrinterManagerNow::init() {
    m_f = std::make_unique<test::ManagerFixture>();
    m_printers = std::make_unique<test::FakePrinterUi>();
    srv01().printers = {QStringLiteral("HP 4050, old"), QStringLiteral("\\\\PS1\\HP"),
                        QStringLiteral("Blank")};
    srv01().printerFacts.insert(QStringLiteral("HP 4050, old"), {{"PortName", "LPT1:"},
                                                                 {"DetectedErrorState", 8},
                                                                 {"PrinterStatus", 3},
                                                                 {"Status", "Unknown"},
                                                                 {"ServerName", QVariant()}});
    srv01().printerFacts.insert(QStringLiteral("\\\\PS1\\HP"), {{"PortName", "IP_10.0.0.9"},
                                                                {"DetectedErrorState", 2},
                                                                {"PrinterStatus", 0},
                                                                {"Status", "ok"},
                                                                {"ServerName", "\\\\PS1"}});
    srv01().printerFacts.insert(QStringLiteral("Blank"), {{"ServerName", QString()}});
}

void tst_PrinterManagerNow::cleanup() {
    test::closeAllWindows();
    m_printers.reset();
    m_f.reset();
}

void tst_PrinterManagerNow::listsInWordsAndLogsTheLogWords() {
    PrinterManagerNow* w = connected();
    QCOMPARE(w->windowTitle(), QStringLiteral("Printer Manager"));
    QCOMPARE(row(w, 0), (QStringList{"HP 4050, old", "LPT1:", "Jammed", "Idle", "Unknown", "Local_Printer"}));
    QCOMPARE(row(w, 1),
             (QStringList{"\\\\PS1\\HP", "IP_10.0.0.9", "No Error", "No Info", "No Info", "\\\\PS1"}));
    QCOMPARE(row(w, 2), (QStringList{"Blank", "", "No Info", "No Info", "No Info", "Local_Printer"}));
    QCOMPARE(w->panelText(3), QStringLiteral("Printer listing done"));
    const QStringList lines = inventory().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).endsWith(" CORP SRV01 HP_4050/_old LPT1: Jammed Idle Unknow Local_Printer"),
             qPrintable(lines.at(0)));
    QVERIFY(lines.at(1).endsWith(" SRV01 \\\\PS1\\HP IP_10.0.0.9 No_Error No_Info No_info \\\\PS1"));
    QVERIFY(lines.at(2).endsWith(" SRV01 Blank  No_Info No_Info No_info No_info"));
    QCOMPARE(w->counter, 3);
    w->Refresh_Load(); // counts from 0 again; panel 1 stays empty
    QCOMPARE(w->counter, 3);
    QCOMPARE(w->panelText(1), QString());
    QCOMPARE(w->objectRows().rowCount(), 3);
}

void tst_PrinterManagerNow::noPrinterOrNoConnection() {
    srv01().printers.clear();
    PrinterManagerNow* w = connected();
    QCOMPARE(w->panelText(3), QStringLiteral(" Empty or Missing Class"));
    QCOMPARE(w->panelText(2), QString());
    QCOMPARE(w->ProgressLabel1->text(), QStringLiteral("End enumerating..."));
    QCOMPARE(inventory(), QString()); // made, and empty

    // a failed request says why beside the class's text
    srv01().printers = {QStringLiteral("Blank")};
    srv01().failAt = 0;
    w->Refresh_Load();
    QCOMPARE(w->panelText(3), QStringLiteral(" Empty or Missing Class"));
    QCOMPARE(w->panelText(2), QStringLiteral("Generic failure "));
    srv01().failAt = -1;
    srv01().printers.clear();
    w->Refresh_Load();

    srv01().printers = {QStringLiteral("Blank")};
    w->Refresh_Load();
    QTest::mouseClick(w->Disconnect, Qt::LeftButton);
    w->Refresh_Load();
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    QCOMPARE(w->panelText(3), QString());
    QCOMPARE(w->ProgressLabel1->text(), QStringLiteral("Start enumerating..."));
    QCOMPARE(inventory().count(QStringLiteral("\r\n")), 1); // kept

    w->ComboServer->setEditText(QStringLiteral("GONE"));
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    QCOMPARE(w->panelText(1), QStringLiteral("Unable to connect"));
    QCOMPARE(w->ProgressLabel1->text(), QStringLiteral("-2147023174"));
}

void tst_PrinterManagerNow::commands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("call");
    QTest::newRow("printer properties")
        << "PrinterProperties" << 0 << "rundll32 printui.dll,PrintUIEntry /p /n\"\\\\SRV01\\HP 4050, old\""
        << "0 \\\\SRV01\\HP 4050, old";
    QTest::newRow("server properties, no row needed")
        << "ServerProperties" << -1 << "rundll32 printui.dll,PrintUIEntry /s /t1 /n\"\\\\SRV01\""
        << "1 \\\\SRV01";
    QTest::newRow("printer setting") << "PrinterSetting" << 0
                                     << "rundll32 printui.dll,PrintUIEntry /Xg /n\"\\\\SRV01\\HP 4050, old\""
                                     << "2 \\\\SRV01\\HP 4050, old";
    QTest::newRow("pause")
        << "PausePrinterSetting" << 0
        << "rundll32 printui.dll,PrintUIEntry /Xs /n\"\\\\SRV01\\HP 4050, old\" status Pause"
        << "3 \\\\SRV01\\HP 4050, old Pause";
    QTest::newRow("pause, row of a print server")
        << "PausePrinterSetting" << 1
        << "rundll32 printui.dll,PrintUIEntry /Xs /n\"\\\\PS1\\HP\" status pause"
        << "3 \\\\PS1\\HP pause";
    QTest::newRow("resume, row of a print server")
        << "StartPrinterSetting" << 1
        << "rundll32 printui.dll,PrintUIEntry /Xs /n\"\\\\PS1\\HP\" status Resume"
        << "4 \\\\PS1\\HP Resume";
}

void tst_PrinterManagerNow::commands() {
    QFETCH(QString, command);
    QFETCH(int, row);
    PrinterManagerNow* w = connected();
    w->ComboServer->setEditText(QStringLiteral("OTHER")); // the server of the connect is kept
    selectRow(w->lstPrinter(), row);
    w->menuWindow()->findChild<QAction*>(command)->trigger();
    QTEST(w->lastCommandLine, "line");
    QCOMPARE(m_printers->calls.size(), 1);
    QTEST(m_printers->calls.first(), "call");
    QCOMPARE(w->panelText(1), QStringLiteral("Connected"));
}

void tst_PrinterManagerNow::commandOutcomes() {
    PrinterManagerNow* w = open();
    w->DisplayServerProperties();
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    QVERIFY(m_printers->calls.isEmpty());

    connected();
    w->PausePrinterSetting(); // no row
    QCOMPARE(w->ProgressLabel1->text(), QStringLiteral("91"));
    QVERIFY(m_printers->calls.isEmpty());

    selectRow(w->lstPrinter(), 0);
    m_printers->answer = {0, QStringLiteral("/printers/HP 4050, old"), {}};
    w->DisplayPrinterProperties();
    QCOMPARE(m_f->opener.opened,
             QList<QUrl>{QUrl(QStringLiteral("http://localhost:631/printers/HP%204050%2C%20old"))});
    m_printers->answer = {0, QStringLiteral("/admin"), QStringLiteral("SRV01")}; // another machine's
    w->DisplayServerProperties();
    QCOMPARE(m_f->opener.opened.last(), QUrl(QStringLiteral("http://SRV01:631/admin")));
    m_printers->answer = {2, {}, {}};
    w->StartPrinterSetting();
    QCOMPARE(w->ProgressLabel1->text(), QStringLiteral("2"));

    srv01().printers = {QStringLiteral("a\" /x")};
    w->Refresh_Load();
    selectRow(w->lstPrinter(), 0);
    m_printers->calls.clear();
    w->DisplayPrinterSetting(); // a quote could end the target
    QVERIFY(m_printers->calls.isEmpty());
}

void tst_PrinterManagerNow::printingPages_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");
    QTest::newRow("admin") << "/admin"
                           << "localhost"
                           << "http://localhost:631/admin";
    QTest::newRow("another machine's") << "/printers/HP"
                                       << "web1.corp"
                                       << "http://web1.corp:631/printers/HP";
    QTest::newRow("an IPv6 machine's") << "/admin"
                                       << "2001:db8::1"
                                       << "http://[2001:db8::1]:631/admin";
    QTest::newRow("queue") << "/printers/HP 4050"
                           << "localhost"
                           << "http://localhost:631/printers/HP%204050";
    QTest::newRow("queue with a slash") << "/printers/a/../b"
                                        << "localhost"
                                        << "http://localhost:631/printers/a%2F..%2Fb";
    QTest::newRow("no queue") << "/printers/"
                              << "localhost"
                              << "";
    QTest::newRow("other") << "/jobs"
                           << "localhost"
                           << "";
}

void tst_PrinterManagerNow::printingPages() {
    QFETCH(QString, path);
    QFETCH(QString, host);
    QFETCH(QString, url);
    QCOMPARE(OpenPrintingPage(path, host), !url.isEmpty());
    QCOMPARE(m_f->opener.opened, url.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(url)});
}

void tst_PrinterManagerNow::menuAndPage() {
    PrinterManagerNow* w = connected();
    QStringList items;
    for (QAction* a : w->menuWindow()->MenuCommand->actions())
        items << a->objectName() + QLatin1Char('=') + a->text();
    QCOMPARE(items, (QStringList{"PrinterProperties=Printer properties", "ServerProperties=Server properties",
                                 "MnuBar=-", "PrinterSetting=Printer setting",
                                 "PausePrinterSetting=Pause printer", "StartPrinterSetting=Resume printer",
                                 "MnuBar1=-", "Refresh=Refresh", "ExportToHtm=View in internet browser"}));
    QCOMPARE(w->menuWindow()->windowTitle(), QStringLiteral("Menu printer manager"));
    QTest::mouseClick(w->Disconnect, Qt::LeftButton);
    m_f->ui.answerFile(QDir(AppFolder::path(Known::InventoryPrinter)).filePath(kLogName));
    w->menuWindow()->ExportToHtm->trigger();
    QCOMPARE(m_f->ui.shown().first().filter, QStringLiteral("*Printers.log"));
    QFile page(QDir(AppFolder::path(Known::InventoryPrinter)).filePath("SRV01-12262026Printers.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    QVERIFY(text.contains("Listing for printers"));
    QVERIFY(text.contains("<th> Server_Name </th>"));
    QVERIFY(text.contains("<td valign=top>Unknow</td>"));
}

QTEST_MAIN(tst_PrinterManagerNow)
#include "tst_PrinterManagerNow.moc"
