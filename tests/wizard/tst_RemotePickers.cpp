#include "common/AppFolder.h"
#include "tests/support/machine/FakeSsh.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"
#include "wizard/PickerKinds.h"
#include "wizard/ResourcePicker.h"
#include "wizard/WizardWindows.h"

#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace kv;
using test::child;

// The pickers reach another machine through the real locator and a fake ssh client.
class tst_RemotePickers final : public test::AskpassTestCase {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_home;
    std::unique_ptr<test::UiRecorder> m_ui;
    std::unique_ptr<test::FakeSsh> m_ssh;

    static void enter(QComboBox* c) {
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(c, &focus);
    }
    static QStringList items(const QComboBox* combo) {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }
    static QStringList panels(QWidget* w) {
        auto* bar = child<StatusPanels>(w, "BarStatus");
        return {bar->text(1), bar->text(2), bar->text(3), bar->text(4)};
    }
    ResourcePicker* openOn(const QString& name, const QString& server) {
        auto* picker = WindowRegistry::instance().open<ResourcePicker>(name);
        // the domain and server come from the browse list, as the operator picks them
        QFile network(AppFolder::path(Known::NetworkList));
        if (network.open(QIODevice::WriteOnly))
            network.write("LAB " + server.toUtf8() + "\n");
        network.close();
        enter(child<QComboBox>(picker, "ComboDomaine"));
        child<QComboBox>(picker, "ComboDomaine")
            ->setCurrentIndex(child<QComboBox>(picker, "ComboDomaine")->findText("LAB"));
        enter(child<QComboBox>(picker, "ComboServer"));
        child<QComboBox>(picker, "ComboServer")->setCurrentIndex(0);
        return picker;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listsAnotherMachine_data();
    void listsAnotherMachine();

    // Without CUPS or Samba there, the empty list says which tool is missing.
    void aMissingToolIsNamed_data();
    void aMissingToolIsNamed();
    void accountFailuresInThePlatformsWords();
    void unknownHostKeyIsNeverAccepted();
};

void tst_RemotePickers::initTestCase() {
    RegisterWizardWindows();
}

void tst_RemotePickers::init() {
    m_home = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
    m_ssh = std::make_unique<test::FakeSsh>();
    m_ssh->answer("systemctl_list-units", "cron.service loaded active running Regular background jobs\n"
                                          "nginx.service loaded inactive dead A web server\n");
    m_ssh->answer("systemctl_list-unit-files", "cron.service enabled enabled\n");
    m_ssh->answer("ps", "    1     0 root     systemd         /sbin/init\n"
                        "  700     1 www      nginx           nginx: master process\n");
    m_ssh->answer("lpstat_-p", "printer Office_2F is idle.  enabled since Thu 31 Dec 2026\n");
    m_ssh->answer("net", "[public]\npath=/srv/public\ncomment=\n");
}

void tst_RemotePickers::cleanup() {
    test::closeAllWindows();
    m_ssh.reset();
    m_ui.reset();
    m_home.reset();
}

void tst_RemotePickers::listsAnotherMachine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("services") << "WMISelectService" << QStringList{"cron", "nginx"};
    QTest::newRow("processes") << "WMISelectProcess" << QStringList{"systemd", "nginx"};
    QTest::newRow("printers") << "WMISelectPrinter" << QStringList{"Office_2F"};
    QTest::newRow("shares") << "WMISelectShare" << QStringList{"public"};
}

void tst_RemotePickers::listsAnotherMachine() {
    QFETCH(QString, name);
    QFETCH(QStringList, listed);
    ResourcePicker* p = openOn(name, "web1");
    QCOMPARE(child<QComboBox>(p, "ComboServer")->currentText(), QStringLiteral("web1"));
    QComboBox* resource = child<QComboBox>(p, PickerKinds::find(name)->comboName);
    enter(resource);
    QCOMPARE(items(resource), listed);
    QCOMPARE(panels(p).at(0), QStringLiteral("Connected"));
    QVERIFY(m_ui->shown().isEmpty());
    // each entry makes its own connection and ends the one before
    enter(resource);
    QCOMPARE(items(resource), listed);
    int opened = 0, ended = 0;
    for (const auto& call : m_ssh->calls()) {
        opened += call.arguments.contains("-N");
        ended += call.arguments.contains("-O");
        QCOMPARE(call.arguments.at(call.arguments.indexOf("--") + 1), QStringLiteral("web1"));
    }
    QCOMPARE(opened, 2);
    QCOMPARE(ended, 1);
    QCOMPARE(m_ssh->directRequests(), 0);
}

void tst_RemotePickers::aMissingToolIsNamed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("text");
    QTest::newRow("printers") << "WMISelectPrinter"
                              << "lpstat"
                              << "CUPS is not installed on web1 (lpstat not found)";
    QTest::newRow("shares") << "WMISelectShare"
                            << "net"
                            << "Samba is not installed on web1 (net not found)";
}

void tst_RemotePickers::aMissingToolIsNamed() {
    QFETCH(QString, name);
    QFETCH(QString, tool);
    QFETCH(QString, text);
    m_ssh->removeTool(tool);
    ResourcePicker* p = openOn(name, "web1");
    QComboBox* resource = child<QComboBox>(p, PickerKinds::find(name)->comboName);
    enter(resource);
    QCOMPARE(items(resource), QStringList());
    QCOMPARE(panels(p).at(0), QStringLiteral("Connected"));
    QCOMPARE(panels(p).at(1), text);
}

void tst_RemotePickers::accountFailuresInThePlatformsWords() {
    m_ssh->acceptPassword("right one");
    ResourcePicker* p = openOn("WMISelectShare", "web1");
    QTest::mouseClick(child<QRadioButton>(p, "Option3"), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(p, "txtUsername"), "adm");
    QTest::keyClicks(child<QLineEdit>(p, "txtPassword"), "wrong pass");
    enter(child<QComboBox>(p, "ComboShare"));
    QCOMPARE(child<QLabel>(p, "ProgressLabel1")->text(), QStringLiteral("Access is denied."));
    QCOMPARE(panels(p), (QStringList{"Unable to connect", "Access is denied.", "", ""}));
    QCOMPARE(m_ssh->calls().size(), 1);

    child<QLineEdit>(p, "txtPassword")->setText("right one");
    enter(child<QComboBox>(p, "ComboShare"));
    QCOMPARE(items(child<QComboBox>(p, "ComboShare")), QStringList{"public"});
    QCOMPARE(panels(p).at(3), QStringLiteral("LAB\\adm"));
    for (const auto& call : m_ssh->calls())
        QVERIFY(!call.arguments.join(' ').contains("right one") &&
                !call.environment.join(' ').contains("right"));
}

void tst_RemotePickers::unknownHostKeyIsNeverAccepted() {
    m_ssh->failEveryCall(255,
                         "No ED25519 host key is known for web1 and you have requested strict checking.\n"
                         "Host key verification failed.\n");
    ResourcePicker* p = openOn("WMISelectPrinter", "web1");
    enter(child<QComboBox>(p, "ComboPrinter"));
    QCOMPARE(child<QLabel>(p, "ProgressLabel1")->text(),
             QStringLiteral("The host key of web1 is not known: connect once with ssh to accept it"));
    QCOMPARE(panels(p).at(0), QStringLiteral("Unable to connect"));
    QVERIFY(child<QComboBox>(p, "ComboPrinter")->count() == 0);
}

QTEST_MAIN(tst_RemotePickers)
#include "tst_RemotePickers.moc"
