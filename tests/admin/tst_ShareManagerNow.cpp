#include "admin/AdminWindows.h"
#include "admin/Createshare.h"
#include "admin/MenuShareManagerNow.h"
#include "admin/ReportView.h"
#include "admin/ShareManagerNow.h"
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
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace kv;

namespace {

const QDateTime kWhen(QDate(2026, 12, 26), QTime(10, 41, 15));
const QString kLogName = QStringLiteral("SRV01-12262026Shares.log");

} // namespace

class tst_ShareManagerNow final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ManagerFixture> m_f;
    QStringList m_panelsAtRelist; // panels 2 to 4 when the listing after an action began

    test::FakeManagement::Machine& srv01() { return m_f->srv01(); }

    ShareManagerNow* open() {
        return test::openManager<ShareManagerNow>(QStringLiteral("ShareManagerNow"), kWhen);
    }
    ShareManagerNow* connected() {
        ShareManagerNow* w = test::connectToSrv01(open());
        QPointer<ShareManagerNow> window(w);
        m_f->net->setOnRequest([this, window](const QString& request) {
            if (window && request.startsWith(QLatin1String("ExecQuery")))
                m_panelsAtRelist = {window->panelText(2), window->panelText(3), window->panelText(4)};
        });
        return w;
    }
    static QStringList panels(ShareManagerNow* w) {
        return {w->panelText(2), w->panelText(3), w->panelText(4)};
    }
    static QStringList names(ShareManagerNow* w) { return test::managerColumn(w, 0); }
    QString inventory() const { return test::ManagerFixture::inventory(Known::InventoryShare, kLogName); }
    static Createshare* dialog() {
        return WindowRegistry::instance().find<Createshare>(QStringLiteral("Createshare"));
    }
    Createshare* openDialog(ShareManagerNow* w) {
        w->menuWindow()->Createshare->trigger();
        return dialog();
    }
    static void fill(Createshare* d, const QString& name, const QString& path, const QString& description,
                     const QString& type) {
        const std::pair<QLineEdit*, QString> fields[] = {{d->txtShareName, name},
                                                         {d->txtPath, path},
                                                         {d->txtDescription, description},
                                                         {d->lstShareType, type}};
        for (const auto& [edit, text] : fields) {
            edit->clear();
            QTest::keyClicks(edit, text);
        }
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listsAndLogs();
    void validateShare_data();
    void validateShare();
    void opensWithAnEmptyPath();
    void create_data();
    void create();

    // Escape is the dialog's Cancel: nothing is created.
    void escapeCancelsCreateShare();
    void createWithoutAConnection();
    void deleteSelected_data();
    void deleteSelected();
    void menuAndPage();
};

void tst_ShareManagerNow::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterAdminWindows();
}

void tst_ShareManagerNow::init() {
    m_f = std::make_unique<test::ManagerFixture>();
    m_panelsAtRelist.clear();
    srv01().shares = {QStringLiteral("print$"), QStringLiteral("Odd")};
    srv01().shareFacts.insert(
        QStringLiteral("print$"),
        {{"Type", -2147483647}, {"Description", "Printer drivers"}, {"Path", "C:\\Windows\\System32,spool"}});
    srv01().shareFacts.insert(QStringLiteral("Odd"), {{"Type", 4}});
}

void tst_ShareManagerNow::cleanup() {
    test::closeAllWindows();
    m_f.reset();
}

void tst_ShareManagerNow::listsAndLogs() {
    ShareManagerNow* w = connected();
    QCOMPARE(w->windowTitle(), QStringLiteral(" Share Manager"));
    QCOMPARE(m_f->net->connects().last().request.nameSpace, QStringLiteral("root\\cimv2"));
    QCOMPARE(w->objectRows().cell(0, 1), QStringLiteral("Hidden Printer Queue"));
    QCOMPARE(w->objectRows().cell(0, 2), QStringLiteral("Printer drivers"));
    QCOMPARE(w->objectRows().cell(1, 1), QStringLiteral("Unknown"));
    QCOMPARE(w->panelText(3), QStringLiteral("Share listing done"));
    const QStringList lines = inventory().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).endsWith(
                 " CORP SRV01 print$ Hidden_Printer_Queue Printer_drivers C:\\Windows\\System32/spool  "),
             qPrintable(lines.at(0)));
    QVERIFY(lines.at(1).endsWith(" SRV01 Odd Unknown    "));

    w->ComboDomaine->setEditText(QStringLiteral("NOWHERE"));
    w->FillServerList();
    QCOMPARE(w->panelText(4), QStringLiteral(" Domain unreachable!"));

    QTest::mouseClick(w->Disconnect, Qt::LeftButton);
    w->menuWindow()->refresh->trigger();
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    QCOMPARE(w->ProgressLabel1->text(), QStringLiteral("Start enumerating..."));
    QCOMPARE(inventory().count(QStringLiteral("\r\n")), 2);
}

void tst_ShareManagerNow::validateShare_data() {
    QTest::addColumn<QStringList>("fields"); // name, path, description, type
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("name") << QStringList{"", "", "", ""} << "Share missing !"
                          << "txtShareName";
    QTest::newRow("path before description") << QStringList{"Pub", "", "", "Disk"} << "Path missing !"
                                             << "txtPath";
    QTest::newRow("description") << QStringList{"Pub", "/srv", "", ""} << "Description missing ! "
                                 << "txtDescription";
    QTest::newRow("type") << QStringList{"Pub", "/srv", " ", ""} << "Share type missing ! "
                          << "lstShareType";
}

void tst_ShareManagerNow::validateShare() {
    QFETCH(QStringList, fields);
    ShareManagerNow* w = connected();
    Createshare* d = openDialog(w);
    m_f->net->clear();
    fill(d, fields.at(0), fields.at(1), fields.at(2), fields.at(3));
    QTest::mouseClick(d->butCreate, Qt::LeftButton);
    QTEST(m_f->ui.lastMessage(), "message");
    QCOMPARE(m_f->ui.shown().size(), 1);
    QCOMPARE(m_f->ui.shown().first().icon, QMessageBox::Information);
    QTEST(d->focusWidget()->objectName(), "focus");
    QVERIFY(m_f->net->requests().isEmpty());
    QCOMPARE(dialog(), d); // stays with its texts
    QCOMPARE(d->txtShareName->text(), fields.at(0));
}

void tst_ShareManagerNow::opensWithAnEmptyPath() {
    Createshare* d = openDialog(connected());
    QCOMPARE((QStringList{d->txtShareName->text(), d->txtPath->text(), d->txtDescription->text(),
                          d->lstShareType->text()}),
             (QStringList{"My_share", "", "Example", "Disk"}));
    QTest::mouseClick(d->butCreate, Qt::LeftButton);
    QCOMPARE(m_f->ui.messages(), QStringList{"Path missing !"});
}

void tst_ShareManagerNow::create_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("raises");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("panels"); // 2 to 4
    const QString disk = QStringLiteral("ExecMethod Win32_Share. Create C:\\Pub Pub 0 Null x Null Null");
    // a success lists again, whose texts replace the action's; a failure leaves the listing's panel 3
    QTest::newRow("created") << "Disk" << 0 << false << disk
                             << QStringList{"", "Share listing done", "Current session"};
    QTest::newRow("lower-case type: no type value")
        << "disk" << 21 << false << "ExecMethod Win32_Share. Create C:\\Pub Pub Null Null x Null Null"
        << QStringList{"", "Share listing done", "Unable to create share"};
    QTest::newRow("refused") << "Disk" << 22 << false << disk
                             << QStringList{"", "Share listing done", "Unable to create share"};
    QTest::newRow("raises") << "Disk" << 0 << true << disk
                            << QStringList{"", "Share listing done", "Unable to create share"};
}

void tst_ShareManagerNow::create() {
    QFETCH(QString, type);
    QFETCH(int, result);
    QFETCH(bool, raises);
    QFETCH(QStringList, panels);
    if (result != 0)
        srv01().methodResults.insert(QStringLiteral("Create"), result);
    if (raises)
        srv01().raisingMethods << QStringLiteral("Create");
    ShareManagerNow* w = connected();
    QPointer<Createshare> d = openDialog(w);
    fill(d, QStringLiteral("Pub"), QStringLiteral("C:\\Pub"), QStringLiteral("x"), type);
    m_f->net->clear();
    m_panelsAtRelist.clear();
    QTest::mouseClick(d->butCreate, Qt::LeftButton);
    QVERIFY(m_f->net->requests().contains(QStringLiteral("Get Win32_Share")));
    QTEST(m_f->net->requests().last() ==
                  QLatin1String("ExecQuery Select Name,Description,Path,Type From Win32_Share")
              ? m_f->net->requests().at(m_f->net->requests().size() - 2)
              : m_f->net->requests().last(),
          "request");
    const bool created = result == 0 && !raises;
    QCOMPARE(this->panels(w), panels);
    QCOMPARE(m_panelsAtRelist.isEmpty(), !created);
    QCOMPARE(names(w).contains(QStringLiteral("Pub")), created);
    test::flushDeletes();
    QVERIFY(!d); // closed whatever the outcome
}

void tst_ShareManagerNow::escapeCancelsCreateShare() {
    ShareManagerNow* w = connected();
    QPointer<Createshare> d = openDialog(w);
    QVERIFY(d);
    fill(d, QStringLiteral("Pub"), QStringLiteral("C:\\Pub"), QStringLiteral("x"), QStringLiteral("Disk"));
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    m_f->net->clear();
    QTest::keyClick(d->txtShareName, Qt::Key_Escape);
    test::flushDeletes();
    QVERIFY(!d || !d->isVisible());
    QVERIFY(m_f->net->requests().isEmpty());
    QVERIFY(!names(w).contains(QStringLiteral("Pub")));
}

void tst_ShareManagerNow::createWithoutAConnection() {
    ShareManagerNow* w = open();
    w->menuWindow()->Createshare->trigger();
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    QVERIFY(!dialog());

    connected();
    QPointer<Createshare> d = openDialog(w);
    fill(d, QStringLiteral("Pub"), QStringLiteral("C:\\Pub"), QStringLiteral("x"), QStringLiteral("Disk"));
    QTest::mouseClick(w->Disconnect, Qt::LeftButton);
    m_f->net->clear();
    QTest::mouseClick(d->butCreate, Qt::LeftButton);
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    test::flushDeletes();
    QVERIFY(!d);

    connected();
    d = openDialog(w);
    fill(d, QStringLiteral("Pub"), QStringLiteral("C:\\Pub"), QStringLiteral("x"), QStringLiteral("Disk"));
    w->close(); // the dialog stays
    test::flushDeletes();
    QVERIFY(d);
    QTest::mouseClick(d->butCreate, Qt::LeftButton);
    test::flushDeletes();
    QVERIFY(!d);
    QVERIFY(m_f->net->requests().filter(QStringLiteral("Create")).isEmpty());
}

void tst_ShareManagerNow::deleteSelected_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("panels");
    QTest::newRow("deleted, path escaped") << "a\"b\\c" << 0 << QStringList{"", "Share listing done", ""};
    QTest::newRow("refused") << "a\"b\\c" << 2 << QStringList{"", "", "Unable to delete share"};
    QTest::newRow("gone meanwhile") << "gone" << 0 << QStringList{"", "", "Unable to delete share"};
}

void tst_ShareManagerNow::deleteSelected() {
    QFETCH(QString, name);
    QFETCH(int, result);
    QFETCH(QStringList, panels);
    srv01().shares << name;
    if (result != 0)
        srv01().methodResults.insert(QStringLiteral("Delete"), result);
    ShareManagerNow* w = connected();
    selectRow(w->lstShare(), int(names(w).indexOf(name)));
    if (name == QLatin1String("gone"))
        srv01().shares.removeOne(name);
    m_f->net->clear();
    m_panelsAtRelist.clear();
    w->menuWindow()->Deleteshare->trigger(); // no question asked
    QCOMPARE(m_f->ui.shown().size(), 0);
    QCOMPARE(m_f->net->requests().first(),
             QStringLiteral("Get Win32_Share.Name=\"%1\"")
                 .arg(name == QLatin1String("gone") ? name : QStringLiteral("a\\\"b\\\\c")));
    const bool deleted = panels.at(2).isEmpty();
    QCOMPARE(this->panels(w), panels);
    QCOMPARE(m_panelsAtRelist.isEmpty(), !deleted);
    QCOMPARE(names(w).contains(name), !deleted); // a failure leaves the list as it was
}

void tst_ShareManagerNow::menuAndPage() {
    ShareManagerNow* w = open();
    QStringList items;
    for (QAction* a : w->menuWindow()->MenuCommand->actions())
        items << a->objectName() + QLatin1Char('=') + a->text();
    QCOMPARE(items, (QStringList{"Createshare=Create share", "Deleteshare=Delete share", "MnuBar=-",
                                 "ExportHTML=View in internet browser", "refresh=Refresh"}));
    w->menuWindow()->Deleteshare->trigger();
    QCOMPARE(w->panelText(1), QStringLiteral("Disconnected"));
    connected();
    QTest::mouseClick(w->Disconnect, Qt::LeftButton);
    m_f->ui.answerFile(QDir(AppFolder::path(Known::InventoryShare)).filePath(kLogName));
    w->menuWindow()->ExportHTML->trigger();
    QCOMPARE(m_f->ui.shown().first().filter, QStringLiteral("*Shares.log"));
    QFile page(QDir(AppFolder::path(Known::InventoryShare)).filePath("SRV01-12262026Shares.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    QVERIFY(text.contains("Listing for shares"));
    QVERIFY(text.contains("<th> Share_Path </th>"));
    QVERIFY(text.contains("<td valign=top>Hidden_Printer_Queue</td>"));
}

QTEST_MAIN(tst_ShareManagerNow)
#include "tst_ShareManagerNow.moc"
