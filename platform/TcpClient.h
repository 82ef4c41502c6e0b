#pragma once

// The TCP client the port windows test a server with: the states and events they expect, over
// QTcpSocket. Connect returns at once; the state moves on while the event loop runs. A peer's close
// (8) and an error (9) stay until Close or the next Connect.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpSocket;
class QTimer;

namespace kv::platform {

class TcpClient final : public QObject {
    Q_OBJECT
public:
    enum State {
        Closed = 0,
        Open = 1,
        Listening = 2,
        ConnectionPending = 3,
        ResolvingHost = 4,
        HostResolved = 5,
        Connecting = 6,
        Connected = 7,
        Closing = 8,
        Error = 9,
    };

    // A refused call, as the windows show it: "Error : " + number + " " + description.
    struct Failure {
        int number = 0;
        QString description;
    };

    static constexpr int kConnectLimitMs = 10000;

    explicit TcpClient(QObject* parent = nullptr);
    ~TcpClient() override;

    int State() const { return m_state; }

    QString RemoteHost() const { return m_host; }
    void setRemoteHost(const QString& host) { m_host = host; }
    int RemotePort() const { return m_port; }
    // 1 to 65535; anything else is refused with 380 "Invalid property value" and changes nothing.
    bool setRemotePort(qint64 port, Failure* failure = nullptr);

    // Starts connecting to RemoteHost:RemotePort, closing what was open; fails at once without a
    // host or a port. Not connected within the limit: state 9.
    bool Connect(Failure* failure = nullptr);
    // State 0 at once; nothing of the old connection arrives afterwards.
    void Close();

    // Writes the text as UTF-8, no terminator; SendComplete follows once every byte is written.
    bool SendData(const QString& text, Failure* failure = nullptr);
    // Every byte received and not read yet.
    QByteArray GetData();

    // For tests of the limit; kConnectLimitMs otherwise.
    void setConnectLimitMs(int ms) { m_limitMs = ms; }

Q_SIGNALS:
    void DataArrival(qint64 bytesTotal);
    void SendComplete();

private:
    void dropSocket();
    void onSocketState(int socketState);
    void onSocketError(int socketError);
    void onBytesWritten();
    void onLimit();

    QPointer<QTcpSocket> m_socket;
    QTimer* m_limit = nullptr;
    QString m_host;
    int m_port = 0;
    int m_state = Closed;
    int m_limitMs = kConnectLimitMs;
    bool m_sending = false;
};

} // namespace kv::platform
