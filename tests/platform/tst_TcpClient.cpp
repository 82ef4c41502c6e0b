#include "platform/TcpClient.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kv;
using platform::TcpClient;

namespace {
// A port where nothing listens: one that a listener has just given back.
quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}
} // namespace

class tst_TcpClient final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void talksWithAListenerUntilThePeerCloses();
    void aRefusedPortIsAnErrorKeptUntilTheNextConnect();
    void aHostNameIsLookedUpFirst();

    // Close is state 0 at once, and nothing of that connection arrives afterwards.
    void closeSilencesTheOldConnection();
    void refusedCalls_data();
    void refusedCalls();

    // A listener whose backlog is full drops the handshake: the attempt hangs until the limit.
    void anAttemptNotConnectedInTimeEndsInError();
};

void tst_TcpClient::talksWithAListenerUntilThePeerCloses() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TcpClient client;
    client.setRemoteHost(QStringLiteral("127.0.0.1"));
    QVERIFY(client.setRemotePort(server.serverPort()));
    QVERIFY(client.Connect());
    QVERIFY(client.State() == TcpClient::Connecting || client.State() == TcpClient::Connected);
    QTRY_COMPARE(client.State(), int(TcpClient::Connected));
    QTRY_VERIFY(server.hasPendingConnections());
    QTcpSocket* peer = server.nextPendingConnection();

    QSignalSpy sent(&client, &TcpClient::SendComplete);
    QVERIFY(client.SendData(QStringLiteral("srv\u00e9")));
    QTRY_COMPARE(sent.count(), 1);
    QTRY_COMPARE(peer->bytesAvailable(), qint64(5));
    QCOMPARE(peer->readAll(), QByteArray("srv\xc3\xa9")); // UTF-8, no terminator

    QSignalSpy arrived(&client, &TcpClient::DataArrival);
    peer->write("pong");
    QTRY_VERIFY(!arrived.isEmpty());
    QCOMPARE(client.GetData(), QByteArray("pong"));
    QCOMPARE(client.GetData(), QByteArray());

    peer->close();
    QTRY_COMPARE(client.State(), int(TcpClient::Closing));
    QTest::qWait(50);
    QCOMPARE(client.State(), int(TcpClient::Closing)); // kept until Close
    QVERIFY(!client.SendData(QStringLiteral("x")));
    client.Close();
    QCOMPARE(client.State(), int(TcpClient::Closed));
}

void tst_TcpClient::aRefusedPortIsAnErrorKeptUntilTheNextConnect() {
    TcpClient client;
    client.setRemoteHost(QStringLiteral("127.0.0.1"));
    QVERIFY(client.setRemotePort(closedPort()));
    QVERIFY(client.Connect());
    QTRY_COMPARE(client.State(), int(TcpClient::Error));
    QTest::qWait(50);
    QCOMPARE(client.State(), int(TcpClient::Error));

    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QVERIFY(client.setRemotePort(server.serverPort()));
    QVERIFY(client.Connect());
    QTRY_COMPARE(client.State(), int(TcpClient::Connected));
}

void tst_TcpClient::aHostNameIsLookedUpFirst() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TcpClient client;
    client.setRemoteHost(QStringLiteral("localhost"));
    QVERIFY(client.setRemotePort(server.serverPort()));
    QVERIFY(client.Connect());
    QCOMPARE(client.State(), int(TcpClient::ResolvingHost));
    QTRY_COMPARE(client.State(), int(TcpClient::Connected));
}

void tst_TcpClient::closeSilencesTheOldConnection() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TcpClient client;
    client.setRemoteHost(QStringLiteral("127.0.0.1"));
    client.setRemotePort(server.serverPort());
    client.Connect();
    QTRY_COMPARE(client.State(), int(TcpClient::Connected));
    QTRY_VERIFY(server.hasPendingConnections());
    QTcpSocket* peer = server.nextPendingConnection();
    QSignalSpy arrived(&client, &TcpClient::DataArrival);
    QSignalSpy sent(&client, &TcpClient::SendComplete);
    client.SendData(QStringLiteral("a"));
    client.Close();
    QCOMPARE(client.State(), int(TcpClient::Closed));
    peer->write("late");
    peer->close();
    QTest::qWait(100);
    QCOMPARE(client.State(), int(TcpClient::Closed));
    QCOMPARE(arrived.count(), 0);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(client.GetData(), QByteArray());
}

void tst_TcpClient::refusedCalls_data() {
    QTest::addColumn<qint64>("port");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << qint64(0) << false;
    QTest::newRow("1") << qint64(1) << true;
    QTest::newRow("65535") << qint64(65535) << true;
    QTest::newRow("65536") << qint64(65536) << false;
    QTest::newRow("-5") << qint64(-5) << false;
}

void tst_TcpClient::refusedCalls() {
    QFETCH(qint64, port);
    QFETCH(bool, accepted);
    TcpClient client;
    client.setRemotePort(80);
    TcpClient::Failure failure;
    QCOMPARE(client.setRemotePort(port, &failure), accepted);
    QCOMPARE(client.RemotePort(), accepted ? int(port) : 80);
    if (!accepted) {
        QCOMPARE(failure.number, 380);
        QCOMPARE(failure.description, QStringLiteral("Invalid property value"));
    }
    // no host: refused at once, the state stays closed; nothing to send on
    failure = {};
    QVERIFY(!client.Connect(&failure));
    QVERIFY(failure.number != 0);
    QCOMPARE(client.State(), int(TcpClient::Closed));
    QVERIFY(!client.SendData(QStringLiteral("x"), &failure));
    QCOMPARE(failure.number, 40006);
}

void tst_TcpClient::anAttemptNotConnectedInTimeEndsInError() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    QCOMPARE(::listen(listener, 0), 0);
    QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    QList<int> fillers;
    for (int i = 0; i < 3; ++i) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(s, F_SETFL, O_NONBLOCK);
        ::connect(s, reinterpret_cast<sockaddr*>(&address), length);
        fillers << s;
    }
    QTest::qWait(100);

    TcpClient client;
    client.setConnectLimitMs(300);
    client.setRemoteHost(QStringLiteral("127.0.0.1"));
    client.setRemotePort(ntohs(address.sin_port));
    client.Connect();
    QCOMPARE(client.State(), int(TcpClient::Connecting));
    QTRY_COMPARE_WITH_TIMEOUT(client.State(), int(TcpClient::Error), 5000);
    for (int s : fillers)
        ::close(s);
    ::close(listener);
}

QTEST_GUILESS_MAIN(tst_TcpClient)
#include "tst_TcpClient.moc"
