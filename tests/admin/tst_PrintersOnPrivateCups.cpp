#include "admin/AdminWindows.h"
#include "admin/MenuPrinterManagerNow.h"
#include "admin/PrinterManagerNow.h"
#include "admin/ReportView.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/machine/PrivateCups.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"
#include "wizard/ResourcePicker.h"
#include "wizard/WizardWindows.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QTest>

using namespace kv;

// The printer manager and the printer picker of this machine against a real CUPS scheduler of the
// test's own: the real lpstat, cupsdisable and cupsenable.
class tst_PrintersOnPrivateCups final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_app;
    std::unique_ptr<test::UiRecorder> m_ui;
    std::unique_ptr<test::OpenerRecorder> m_opener;
    std::unique_ptr<test::PrivateCups> m_cups;

    QByteArray printerLine() const {
        return m_cups->lpstat({QStringLiteral("-p"), QLatin1String(test::PrivateCups::kPrinter)});
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void managerListsPausesAndResumes();
    void pickerListsThePrinter();
};

void tst_PrintersOnPrivateCups::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterAdminWindows();
    RegisterWizardWindows();
}

void tst_PrintersOnPrivateCups::init() {
    m_app = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
    m_opener = std::make_unique<test::OpenerRecorder>();
    m_cups = std::make_unique<test::PrivateCups>();
    if (!m_cups->whyNot().isEmpty())
        QSKIP(qPrintable(m_cups->whyNot()));
}

void tst_PrintersOnPrivateCups::cleanup() {
    test::closeAllWindows();
    m_cups.reset();
    m_opener.reset();
    m_ui.reset();
    m_app.reset();
}

void tst_PrintersOnPrivateCups::managerListsPausesAndResumes() {
    auto* w = WindowRegistry::instance().open<PrinterManagerNow>(QStringLiteral("PrinterManagerNow"));
    w->ComboDomaine->setEditText(QStringLiteral("LAB"));
    w->ComboServer->setEditText(QStringLiteral("localhost"));
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    QCOMPARE(w->panelText(3), QStringLiteral("Printer listing done"));
    QCOMPARE(w->objectRows().rowCount(), 1);
    QCOMPARE(test::managerRow(w, 0, 2), (QStringList{"KV_TEST", "/dev/null"}));
    QVERIFY(printerLine().contains(" enabled since "));

    selectRow(w->lstPrinter(), 0);
    w->menuWindow()->PausePrinterSetting->trigger();
    QCOMPARE(
        w->lastCommandLine,
        QStringLiteral("rundll32 printui.dll,PrintUIEntry /Xs /n\"\\\\localhost\\KV_TEST\" status Pause"));
    QVERIFY2(printerLine().contains(" disabled since "), printerLine().constData());

    selectRow(w->lstPrinter(), 0);
    w->menuWindow()->StartPrinterSetting->trigger();
    QVERIFY2(printerLine().contains(" enabled since "), printerLine().constData());
    QCOMPARE(w->panelText(1), QStringLiteral("Connected"));
    QVERIFY(m_ui->shown().isEmpty());
}

void tst_PrintersOnPrivateCups::pickerListsThePrinter() {
    auto* p = WindowRegistry::instance().open<ResourcePicker>(QStringLiteral("WMISelectPrinter"));
    test::child<QComboBox>(p, "ComboDomaine")->setEditText(QStringLiteral("LAB"));
    test::child<QComboBox>(p, "ComboServer")->setEditText(QStringLiteral("localhost"));
    auto* printers = test::child<QComboBox>(p, "ComboPrinter");
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(printers, &focus);
    QCOMPARE(printers->count(), 1);
    QCOMPARE(printers->itemText(0), QStringLiteral("KV_TEST"));
    QVERIFY(m_ui->shown().isEmpty());
}

QTEST_MAIN(tst_PrintersOnPrivateCups)
#include "tst_PrintersOnPrivateCups.moc"
