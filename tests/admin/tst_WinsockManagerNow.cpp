#include "admin/AdminWindows.h"
#include "admin/ReportView.h"
#include "admin/WinsockManagerNow.h"
#include "common/AppFolder.h"
#include "common/DateTimeText.h"
#include "platform/TcpClient.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace kv;
using platform::TcpClient;

namespace {
const QDateTime kWhen(QDate(2026, 12, 26), QTime(10, 41, 15));
}

class tst_WinsockManagerNow final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_app;
    std::unique_ptr<test::UiRecorder> m_ui;

    static WinsockManagerNow* open() {
        auto* w = WindowRegistry::instance().open<WinsockManagerNow>(QStringLiteral("WinsockManagerNow"));
        w->now = [] { return kWhen; };
        return w;
    }
    static WinsockManagerNow* connecting(const QString& server, const QString& port) {
        WinsockManagerNow* w = open();
        w->ComboServer->setEditText(server);
        w->RemoteP->setText(port);
        QTest::mouseClick(test::child<QPushButton>(w, QStringLiteral("CmdConnect")), Qt::LeftButton);
        return w;
    }
    // The event lines less their date and time, which must lead each of them.
    static QStringList events(WinsockManagerNow* w) {
        const QString stamp = GeneralDateTimeText(kWhen) + QLatin1Char(' ');
        QStringList out;
        for (int r = 0; r < w->logRows().rowCount(); ++r) {
            const QString line = w->logRows().cell(r, 0);
            if (!line.startsWith(stamp))
                return {QStringLiteral("<no date> ") + line};
            out << line.mid(stamp.size());
        }
        return out;
    }
    static bool lights(WinsockManagerNow* w, bool wait, bool go, bool error) {
        return w->lights.connectionLights[SocketLights::Yellow]->isVisible() == wait &&
               w->lights.connectionLights[SocketLights::Green]->isVisible() == go &&
               w->lights.connectionLights[SocketLights::Red]->isVisible() == error;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void loadsIdle();
    void talksToAListener();
    void aClosedPortShowsTheRedLight();
    void anEmptyServerPollsTheClosedState();

    // The port as the pickers read it; a refused one makes no attempt, and the polling runs.
    void portChecks_data();
    void portChecks();
    void theLogKeepsTheNewestLines();
    void closingEndsTheTimerAndTheSocket();
    void listFailuresWarn_data();
    void listFailuresWarn();
};

void tst_WinsockManagerNow::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterAdminWindows();
}

void tst_WinsockManagerNow::init() {
    m_app = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
}

void tst_WinsockManagerNow::cleanup() {
    test::closeAllWindows();
    m_ui.reset();
    m_app.reset();
}

void tst_WinsockManagerNow::loadsIdle() {
    WinsockManagerNow* w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Socket Manager"));
    QVERIFY(!w->Timer1->isActive());
    QCOMPARE(w->Timer1->interval(), 5000);
    QVERIFY(lights(w, true, true, true) && w->lights.receivingLights[SocketLights::Green]->isVisible() &&
            w->lights.receivingLights[SocketLights::Red]->isVisible());
    QCOMPARE(w->logRows().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString(76, '_'));
    QCOMPARE(w->BarStatus->count(), 4);
    QCOMPARE(WinsockManagerNow::stateLabel(0), QStringLiteral("Close "));
    QCOMPARE(WinsockManagerNow::stateEvent(0), QStringLiteral("close "));
    QCOMPARE(WinsockManagerNow::stateEvent(3), QStringLiteral("ConnetionPending "));
}

void tst_WinsockManagerNow::talksToAListener() {
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    WinsockManagerNow* w = connecting(QStringLiteral("127.0.0.1"), QString::number(listener.serverPort()));
    QVERIFY(m_ui->messages().isEmpty());
    QVERIFY(w->Timer1->isActive());
    QCOMPARE(events(w).value(0), QStringLiteral("close "));
    QCOMPARE(events(w).size(), 2); // the state before and after Connect
    QTRY_COMPARE(w->Winsock1->State(), int(TcpClient::Connected));
    QTRY_VERIFY(listener.hasPendingConnections());
    QTcpSocket* peer = listener.nextPendingConnection();
    const int before = int(events(w).size());

    w->Timer1_Timer();
    QCOMPARE(events(w).mid(before), (QStringList{"Connected ", "Sending Data", "Connected "}));
    QCOMPARE(w->lights.connection->text(), QStringLiteral("Connected "));
    QVERIFY(lights(w, false, true, false));
    QTRY_COMPARE(w->lights.sending->text(), QStringLiteral("Completed Data Transmission"));
    QCOMPARE(events(w).constLast(), QStringLiteral("Completed Data Transmission"));
    QTRY_COMPARE(peer->bytesAvailable(), qint64(9));
    QCOMPARE(peer->readAll(), QByteArray("127.0.0.1"));

    peer->write("hello");
    QTRY_COMPARE(w->lights.receiving->text(), QStringLiteral("Received Data"));
    QCOMPARE(events(w).mid(events(w).size() - 2), (QStringList{"hello", "Received Data"}));
    QVERIFY(w->lights.receivingLights[SocketLights::Green]->isVisible());
    QCOMPARE(w->counter, w->logRows().rowCount());
    QCOMPARE(selectedRow(w->Listlog), w->logRows().rowCount() - 1);

    QTest::mouseClick(test::child<QPushButton>(w, QStringLiteral("Cmddisconnect")), Qt::LeftButton);
    QVERIFY(!w->Timer1->isActive());
    QCOMPARE(events(w).mid(events(w).size() - 2), (QStringList{"Connected ", "close "}));
    QTRY_COMPARE(peer->state(), QAbstractSocket::UnconnectedState);
}

void tst_WinsockManagerNow::aClosedPortShowsTheRedLight() {
    quint16 port = 0;
    {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        port = gone.serverPort();
    }
    WinsockManagerNow* w = connecting(QStringLiteral("127.0.0.1"), QString::number(port));
    QTRY_COMPARE(w->Winsock1->State(), int(TcpClient::Error));
    w->Timer1_Timer();
    QCOMPARE(w->lights.connection->text(), QStringLiteral("Error "));
    QVERIFY(lights(w, false, false, true));
}

void tst_WinsockManagerNow::anEmptyServerPollsTheClosedState() {
    WinsockManagerNow* w = connecting(QString(), QStringLiteral("80"));
    QVERIFY(m_ui->messages().isEmpty());
    QVERIFY(w->Timer1->isActive());
    QVERIFY(events(w).isEmpty());
    w->Timer1_Timer();
    w->Timer1_Timer();
    QCOMPARE(events(w), (QStringList{"close ", "Not currently connected to host", "close ",
                                     "Not currently connected to host"}));
    QCOMPARE(w->lights.connection->text(), QStringLiteral("Close "));
    QVERIFY(lights(w, false, false, true));
}

void tst_WinsockManagerNow::portChecks_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    QTest::newRow("too high") << "65536"
                              << "Error Port number too high ! ";
    QTest::newRow("far too high") << "99999999999"
                                  << "Error Port number too high ! ";
    QTest::newRow("zero") << "0"
                          << "Error : 380 Invalid property value";
    QTest::newRow("negative") << "-5"
                              << "Error : 13 Type mismatch";
    QTest::newRow("fraction") << "80.5"
                              << "Error : 13 Type mismatch";
    QTest::newRow("letters") << "abc"
                             << "Error : 13 Type mismatch";
    QTest::newRow("the highest, blanks dropped") << " 65535 "
                                                 << "";
}

void tst_WinsockManagerNow::portChecks() {
    QFETCH(QString, port);
    QFETCH(QString, message);
    WinsockManagerNow* w = connecting(QStringLiteral("127.0.0.1"), port);
    QCOMPARE(m_ui->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(w->Timer1->isActive());
    if (message.isEmpty()) {
        QCOMPARE(w->Winsock1->RemotePort(), 65535);
    } else {
        QCOMPARE(w->Winsock1->State(), int(TcpClient::Closed));
        QCOMPARE(w->Winsock1->RemotePort(), 0);
    }
}

void tst_WinsockManagerNow::theLogKeepsTheNewestLines() {
    WinsockManagerNow* w = connecting(QString(), QString());
    const int ticks = WinsockManagerNow::kMaxLogRows / 2 + 2;
    for (int i = 0; i < ticks; ++i)
        w->Timer1_Timer();
    QCOMPARE(w->logRows().rowCount(), WinsockManagerNow::kMaxLogRows);
    QCOMPARE(w->counter, WinsockManagerNow::kMaxLogRows);
    QCOMPARE(events(w).constLast(), QStringLiteral("Not currently connected to host"));
    QCOMPARE(selectedRow(w->Listlog), WinsockManagerNow::kMaxLogRows - 1);
    QVERIFY(w->Listlog->columnWidth(0) >=
            static_cast<QAbstractItemView*>(w->Listlog)->sizeHintForColumn(0)); // still fitted
}

void tst_WinsockManagerNow::closingEndsTheTimerAndTheSocket() {
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    QPointer<WinsockManagerNow> w =
        connecting(QStringLiteral("127.0.0.1"), QString::number(listener.serverPort()));
    QTRY_VERIFY(listener.hasPendingConnections());
    QTcpSocket* peer = listener.nextPendingConnection();
    QTest::mouseClick(test::child<QPushButton>(w, QStringLiteral("CmdClose")), Qt::LeftButton);
    peer->write("late");
    QTRY_COMPARE(peer->state(), QAbstractSocket::UnconnectedState);
    test::flushDeletes();
    QVERIFY(!w);
}

void tst_WinsockManagerNow::listFailuresWarn_data() {
    QTest::addColumn<bool>("domains");
    QTest::addColumn<QString>("message");
    QTest::newRow("domains")
        << true
        << " Domain unreachable, no sufficient rights \r\n or connectivity to reach this "
           "domain or server... ";
    QTest::newRow("servers")
        << false
        << " Domain unreachable or \r\n no sufficient rights or connectivity to reach this "
           "domain or server... ";
}

void tst_WinsockManagerNow::listFailuresWarn() {
    QFETCH(bool, domains);
    // a browse list that cannot be read
    QVERIFY(QDir().mkpath(AppFolder::path(Known::NetworkList)));
    WinsockManagerNow* w = open();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QComboBox* box = domains ? w->ComboDomaine : w->ComboServer;
    box->addItem(QStringLiteral("stale"));
    w->ComboDomaine->setEditText(QStringLiteral("CORP"));
    w->RemoteP->setFocus(Qt::OtherFocusReason); // the window gave the domain box the focus first
    box->setFocus(Qt::TabFocusReason);
    QTEST(m_ui->lastMessage(), "message");
    QCOMPARE(m_ui->shown().constLast().icon, QMessageBox::Warning);
    QCOMPARE(box->count(), 0);
}

QTEST_MAIN(tst_WinsockManagerNow)
#include "tst_WinsockManagerNow.moc"
