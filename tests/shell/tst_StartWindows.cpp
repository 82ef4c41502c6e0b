#include "common/AppFolder.h"
#include "common/Settings.h"
#include "shell/Loading.h"
#include "shell/aboute.h"
#include "shell/rules.h"
#include "tests/support/ui/UiSupport.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace kv;

class tst_StartWindows final : public QObject {
    Q_OBJECT

    static QString textOf(QWidget* w, const QString& name) {
        if (auto* label = w->findChild<QLabel*>(name))
            return label->text();
        if (auto* button = w->findChild<QPushButton*>(name))
            return button->text();
        return QStringLiteral("<no %1>").arg(name);
    }

private Q_SLOTS:
    // On a dark desktop the white splash keeps dark text.
    void splashReadsUnderADarkPalette();
    void splashShowsTheProductAndThisMachine_data();
    void splashShowsTheProductAndThisMachine();
    void gettingStartedTexts_data();
    void gettingStartedTexts();
    void gettingStartedLook();

    // At twice the font every paragraph wraps whole; what the window cannot show is scrolled to.
    void gettingStartedParagraphsGrowWithTheFont();
    void viewTechnetOpensTheDocumentationAndStaysOpen();
    void closeButtonsClose();
    void aboutTexts();
};

void tst_StartWindows::splashReadsUnderADarkPalette() {
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    QApplication::setPalette(dark);
    Loading splash;
    QApplication::setPalette(before);
    for (const QLabel* label : splash.findChildren<QLabel*>())
        QVERIFY2(label->palette().color(QPalette::WindowText).lightness() < 64,
                 qPrintable(label->objectName()));
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(Qt::white));
}

void tst_StartWindows::splashShowsTheProductAndThisMachine_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("computer");
    QTest::newRow("qualified host") << "SRV01.corp.example"
                                    << "SRV01";
    QTest::newRow("failed look-up") << ""
                                    << "";
}

void tst_StartWindows::splashShowsTheProductAndThisMachine() {
    QFETCH(QString, host);
    QFETCH(QString, computer);
    test::FakeMachine machine(host, QStringLiteral("/opt/system"), QString());
    Loading splash;
    QCOMPARE(splash.windowTitle(), QStringLiteral(" Loading Kestrova..."));
    QCOMPARE(textOf(&splash, "Label5"), QStringLiteral("Kestrova Vuduzur"));
    QCOMPARE(textOf(&splash, "Label1"), QStringLiteral("Computer name: ") + computer);
    QCOMPARE(textOf(&splash, "Label2"), QStringLiteral("System folder: /opt/system"));
    QCOMPARE(textOf(&splash, "Label3"), QStringLiteral("Windows folder: "));
    QCOMPARE(textOf(&splash, "Label8"), QStringLiteral("Wait while loading..."));
    QVERIFY(splash.findChild<QPushButton*>() == nullptr);
}

void tst_StartWindows::gettingStartedTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << "Label1"
                           << "Kestrova rules ";
    QTest::newRow("heading 1") << "Label6"
                               << "Windows rights";
    QTest::newRow("text 1") << "Label5"
                            << "The windows account your are using must be local administrator of each "
                               "server or station you inventory, to do this in the easiest manner create an "
                               "account in your domain as kestrova_admin and add this account as member of "
                               "the domain admin group.";
    QTest::newRow("heading 2") << "Label2"
                               << "Flows to use";
    QTest::newRow("text 2") << "Label7"
                            << "If you receive the message 'the RPC server is not available' it means that "
                               "you need to use 'Allow remote administration' rights from the Kestrova "
                               "machine only in order to use remote WMI.";
    QTest::newRow("button") << "Command1"
                            << "View Technet";
    QTest::newRow("heading 3") << "Label3"
                               << "Windows 7, 2008 GPO";
    QTest::newRow("text 3")
        << "Label4"
        << "Since Windows 2008 versions, Microsoft has increase the security for Windows "
           "Management Instrumentation requests, so the Kestrova service account used "
           "for Kestrova Engine Service must be also embed in Performance Log Users (PLU) "
           "group or in PMU (Performance Monitor users) group of each Windows Server 2008 "
           "monitored this can be done Server by Server or from Domain GPO.";
    QTest::newRow("heading 4") << "Label8"
                               << "Windows 8 and Windows 2012 GPO";
    QTest::newRow("text 4")
        << "Label9"
        << "When monitoring Windows 2008 and Windows you have specific requirements to monitor "
           "performance "
           "counters that are: Remote registry service must be started on each computer you monitor "
           "remotely "
           "(for Windows 8 and 2012 no need to start remote registry that is already in the right "
           "status) "
           "and the Kestrova service account who monitors must be member of the local group Performance "
           "Monitor Users group";
    QTest::newRow("close") << "CmdClose"
                           << "Close";
}

void tst_StartWindows::gettingStartedTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    rules window;
    QCOMPARE(textOf(&window, name), text);
}

void tst_StartWindows::gettingStartedLook() {
    rules window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Getting started"));
    QCOMPARE(window.xpPanelB->toolTip(), QStringLiteral("Select action "));
    QVERIFY(window.Label1->font().bold());
    for (QLabel* heading : {window.Label6, window.Label2, window.Label3, window.Label8}) {
        QVERIFY(heading->font().bold());
        QCOMPARE(heading->palette().color(QPalette::WindowText), rules::inactiveTitleColour());
    }
    QVERIFY(!window.Label5->font().bold());
}

void tst_StartWindows::gettingStartedParagraphsGrowWithTheFont() {
    rules window;
    QFont big = window.font();
    big.setPointSize(big.pointSize() * 2);
    window.setFont(big);
    window.resize(window.sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QLabel* body : {window.Label5, window.Label7, window.Label4, window.Label9}) {
        QVERIFY(body->wordWrap());
        QVERIFY2(body->height() >= body->heightForWidth(body->width()), qPrintable(body->objectName()));
    }
    auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("RulesScroll"));
    QVERIFY(scroll);
    QVERIFY(scroll->widget()->height() <=
            scroll->viewport()->height() + scroll->verticalScrollBar()->maximum());
    QVERIFY(window.CmdClose->isVisible());
}

void tst_StartWindows::viewTechnetOpensTheDocumentationAndStaysOpen() {
    test::TempAppFolder home;
    test::OpenerRecorder opener;
    Settings::setDocumentationSite(QStringLiteral("https://docs.example"));
    rules window;
    window.show();
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QCOMPARE(opener.opened, QList<QUrl>{QUrl("https://docs.example/en-us/library/cc947792(v=ws.10).aspx")});
    QVERIFY(window.isVisible());

    test::UiRecorder ui;
    Settings::setDocumentationSite(QString());
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QCOMPARE(opener.opened.size(), 1);
    QCOMPARE(
        ui.messages(),
        QStringList{QStringLiteral("No web site is set: add MakerSite (or DocumentationSite) to [Web] in ") +
                    QDir::toNativeSeparators(AppFolder::path(Known::Settings))});
    QVERIFY(window.isVisible());
}

void tst_StartWindows::closeButtonsClose() {
    QPointer<rules> r = new rules;
    r->setAttribute(Qt::WA_DeleteOnClose);
    r->show();
    QTest::mouseClick(r->CmdClose, Qt::LeftButton);
    QVERIFY(!r->isVisible());
    QPointer<aboute> a = new aboute;
    a->setAttribute(Qt::WA_DeleteOnClose);
    a->show();
    QTest::mouseClick(a->CmdReturn, Qt::LeftButton);
    QVERIFY(!a->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!r && !a);
}

void tst_StartWindows::aboutTexts() {
    aboute window;
    QCOMPARE(window.windowTitle(), QStringLiteral(" About"));
    QCOMPARE(textOf(&window, "Label1"), QStringLiteral("Kestrova Vuduzur "));
    QCOMPARE(textOf(&window, "Label3"), QStringLiteral("Version 5.4.1"));
    QCOMPARE(textOf(&window, "CmdReturn"), QStringLiteral("Close"));
}

QTEST_MAIN(tst_StartWindows)
#include "tst_StartWindows.moc"
