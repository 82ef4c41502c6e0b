#include "platform/TcpClient.h"

#include <QTcpSocket>
#include <QTimer>

namespace kv::platform {

namespace {
void fail(TcpClient::Failure* failure, int number, const char* description) {
    if (failure)
        *failure = {number, QString::fromLatin1(description)};
}
} // namespace

TcpClient::TcpClient(QObject* parent)
    : QObject(parent)
    , m_limit(new QTimer(this)) {
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, &TcpClient::onLimit);
}

TcpClient::~TcpClient() {
    dropSocket();
}

bool TcpClient::setRemotePort(qint64 port, Failure* failure) {
    if (port < 1 || port > 65535) {
        fail(failure, 380, "Invalid property value");
        return false;
    }
    m_port = int(port);
    return true;
}

// The old socket says nothing more: its signals go before it is aborted, and it is deleted later
// because this may run inside one of its own signals.
void TcpClient::dropSocket() {
    m_limit->stop();
    m_sending = false;
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

bool TcpClient::Connect(Failure* failure) {
    if (m_host.trimmed().isEmpty() || m_port == 0) {
        fail(failure, 40020, "Invalid operation at current state");
        return false;
    }
    dropSocket();
    m_state = Closed;
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QAbstractSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState s) { onSocketState(int(s)); });
    connect(m_socket, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError e) { onSocketError(int(e)); });
    connect(m_socket, &QIODevice::readyRead, this, [this] {
        if (m_socket)
            Q_EMIT DataArrival(m_socket->bytesAvailable());
    });
    connect(m_socket, &QIODevice::bytesWritten, this, &TcpClient::onBytesWritten);
    m_limit->start(m_limitMs);
    m_socket->connectToHost(m_host.trimmed(), quint16(m_port));
    return true;
}

void TcpClient::Close() {
    dropSocket();
    m_state = Closed;
}

void TcpClient::onSocketState(int socketState) {
    switch (QAbstractSocket::SocketState(socketState)) {
    case QAbstractSocket::HostLookupState:
        m_state = ResolvingHost;
        break;
    case QAbstractSocket::ConnectingState:
        m_state = Connecting;
        break;
    case QAbstractSocket::ConnectedState:
        m_limit->stop();
        m_state = Connected;
        break;
    case QAbstractSocket::ClosingState:
    case QAbstractSocket::UnconnectedState:
        // the error signal came first and set 8 or 9; a plain end of a connection is the peer's
        if (m_state != Closing && m_state != Error)
            m_state = m_state == Connected ? Closing : Error;
        m_limit->stop();
        m_sending = false;
        break;
    default:
        break;
    }
}

void TcpClient::onSocketError(int socketError) {
    m_limit->stop();
    m_state = socketError == QAbstractSocket::RemoteHostClosedError && m_state == Connected ? Closing : Error;
}

void TcpClient::onBytesWritten() {
    if (m_sending && m_socket && m_socket->bytesToWrite() == 0) {
        m_sending = false;
        Q_EMIT SendComplete();
    }
}

void TcpClient::onLimit() {
    if (m_state == Connected)
        return;
    dropSocket();
    m_state = Error;
}

bool TcpClient::SendData(const QString& text, Failure* failure) {
    if (m_state != Connected || !m_socket) {
        fail(failure, 40006, "Wrong protocol or connection state for the requested transaction or request");
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty()) {
        // nothing to write, so no written-bytes signal: complete on the next turn of the loop
        QPointer<QTcpSocket> socket = m_socket;
        QTimer::singleShot(0, this, [this, socket] {
            if (socket && socket == m_socket)
                Q_EMIT SendComplete();
        });
        return true;
    }
    if (m_socket->write(bytes) != bytes.size()) {
        fail(failure, 40006, "Wrong protocol or connection state for the requested transaction or request");
        return false;
    }
    m_sending = true;
    return true;
}

QByteArray TcpClient::GetData() {
    return m_socket ? m_socket->readAll() : QByteArray();
}

} // namespace kv::platform
