#include "wizard/WMISelectSocket.h"

#include "common/PortText.h"
#include "platform/TcpClient.h"
#include "platform/Ui.h"
#include "widgets/ComboBoxes.h"
#include "widgets/ComboEntry.h"
#include "widgets/DomainServerBoxes.h"
#include "widgets/NamedControls.h"
#include "widgets/SocketLights.h"
#include "widgets/WindowRegistry.h"
#include "wizard/AlarmModeChooser.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

namespace {

using platform::TcpClient;

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    QPushButton* b = makeButton(parent, QLatin1String(name), QLatin1String(caption));
    b->setAutoDefault(false);
    return b;
}

} // namespace

WMISelectSocket::WMISelectSocket(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("WMISelectSocket"));
    setWindowTitle(QStringLiteral("Socket to control"));
    m_socket = new TcpClient(this);
    m_socket->setObjectName(QStringLiteral("Winsock1"));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(500);
    buildWindow();
    connect(m_socket, &TcpClient::DataArrival, this, &WMISelectSocket::Winsock1_DataArrival);
    connect(m_socket, &TcpClient::SendComplete, this, &WMISelectSocket::Winsock1_SendComplete);
    connect(m_timer, &QTimer::timeout, this, &WMISelectSocket::Timer1_Timer);
    Form_Load();
}

WMISelectSocket::~WMISelectSocket() = default;

QString WMISelectSocket::stateText(int state) {
    return socketStateText(state);
}

void WMISelectSocket::buildWindow() {
    auto* root = new QVBoxLayout(this);
    m_header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label13"),
                            QStringLiteral("Select Socket to control"));
    root->addWidget(m_header.panel);
    root->addWidget(makeLabel(this, QStringLiteral("Label10"), QStringLiteral("Select socket")));

    auto* input = new QGridLayout;
    m_domain = makeNamed<QComboBox>(QStringLiteral("ComboDomaine"), this);
    m_domain->setEditable(true);
    prepareComboBox(m_domain);
    m_server = makeNamed<QComboBox>(QStringLiteral("ComboServer"), this);
    m_server->setEditable(true);
    prepareComboBox(m_server);
    m_port = makeLineEdit(this, QStringLiteral("RemoteP"));
    m_external = makeNamed<QCheckBox>(QStringLiteral("CheckBox1"),
                                      QStringLiteral("External address (no local domain)"), this);
    input->addWidget(makeLabel(this, QStringLiteral("Label7"), QStringLiteral("Domain"), m_domain), 0, 0);
    input->addWidget(m_domain, 0, 1);
    input->addWidget(makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Server"), m_server), 1, 0);
    input->addWidget(m_server, 1, 1);
    input->addWidget(makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Port Number"), m_port), 2, 0);
    input->addWidget(m_port, 2, 1);
    input->addWidget(m_external, 3, 1);
    root->addLayout(input);

    root->addWidget(makeLabel(this, QStringLiteral("Label14"), QStringLiteral("Output")));
    auto* output = new QGridLayout;
    m_lights = addSocketLights(this, output);
    root->addLayout(output);

    const XpBottom bottom = makeXpBottom(this);
    m_bottom = bottom.panel;
    auto* tryButton = button(bottom.panel, "CmdConnect", "Try");
    auto* stop = button(bottom.panel, "Cmddisconnect", "Stop");
    auto* create = button(bottom.panel, "Command1", "Create alert");
    auto* close = button(bottom.panel, "CmdClose", "Close");
    bottom.row->addWidget(tryButton);
    bottom.row->addWidget(stop);
    bottom.row->addStretch(1);
    bottom.row->addWidget(create);
    bottom.row->addWidget(close);
    root->addWidget(bottom.panel);

    connect(tryButton, &QPushButton::clicked, this, &WMISelectSocket::CmdConnect_Click);
    connect(stop, &QPushButton::clicked, this, &WMISelectSocket::Cmddisconnect_Click);
    connect(create, &QPushButton::clicked, this, &WMISelectSocket::Command1_Click);
    connect(close, &QPushButton::clicked, this, &WMISelectSocket::CmdClose_Click);
    connect(m_external, &QCheckBox::toggled, this, &WMISelectSocket::CheckBox1_Click);
    onComboEntry(m_domain, [this] { FillDomainList(); });
    onComboEntry(m_server, [this] { FillServerList(); });
}

void WMISelectSocket::Form_Load() {
    styleXpHeader(m_header);
    m_bottom->setToolTip(QStringLiteral("Select action "));
    m_timer->start();
}

void WMISelectSocket::closeEvent(QCloseEvent* event) {
    // the window may live on until its deletion: nothing of the test may reach it after its close
    m_timer->stop();
    m_socket->Close();
    QWidget::closeEvent(event);
}

void WMISelectSocket::listingFailed() {
    ui::MsgBox(
        this,
        QStringLiteral(" Domain unreachable or \r\n no sufficient rights or connectivity to reach this "
                       "domain or server... "),
        QMessageBox::Ok, QMessageBox::Warning);
}

void WMISelectSocket::FillDomainList() {
    if (!fillDomainBox(m_domain))
        listingFailed();
}

void WMISelectSocket::FillServerList() {
    if (!fillServerBox(m_server, m_domain))
        listingFailed();
}

void WMISelectSocket::CheckBox1_Click() {
    m_domain->setVisible(!m_external->isChecked());
}

void WMISelectSocket::ShowSocketState() {
    m_lights.connection->setText(stateText(m_socket->State()));
}

void WMISelectSocket::tryFailed(int number, const QString& description) {
    ui::MsgBox(this, QStringLiteral("Error : ") + QString::number(number) + QLatin1Char(' ') + description,
               QMessageBox::Ok, QMessageBox::Warning);
}

void WMISelectSocket::CmdConnect_Click() {
    m_lights.hideTryLights();
    if (m_socket->State() != TcpClient::Closed)
        m_socket->Close();
    const QString server = m_server->currentText();
    const PortText port = PortText::read(m_port->text());
    if (server.isEmpty() || port.kind == PortText::Empty)
        return;
    if (port.kind == PortText::NotANumber) {
        tryFailed(13, QStringLiteral("Type mismatch"));
        return;
    }
    TcpClient::Failure failure;
    m_socket->setRemoteHost(server);
    if (!m_socket->setRemotePort(port.value, &failure)) {
        tryFailed(failure.number, failure.description);
        return;
    }
    ShowSocketState();
    if (!m_socket->Connect(&failure)) {
        tryFailed(failure.number, failure.description);
        return;
    }
    ShowSocketState();
}

void WMISelectSocket::Cmddisconnect_Click() {
    m_lights.hideTryLights();
    m_lights.clearTexts();
    ShowSocketState();
    m_socket->Close();
    ShowSocketState();
}

void WMISelectSocket::CmdClose_Click() {
    WindowRegistry::closeWindow(this);
}

// A lookup still under way at a tick is left to finish within its limit: restarting it at every
// tick would never let a name that takes longer than a tick to resolve connect.
void WMISelectSocket::Timer1_Timer() {
    ShowSocketState();
    if (m_socket->State() == TcpClient::Connected) {
        m_socket->SendData(m_server->currentText());
        m_lights.sending->setText(QStringLiteral("Sending Data"));
        ShowSocketState();
    } else {
        m_lights.sending->setText(QStringLiteral("Not currently connected to host"));
    }
    m_lights.showConnectionLights(m_socket->State());
}

void WMISelectSocket::Winsock1_DataArrival() {
    const QByteArray data = m_socket->GetData();
    m_lights.showReceived(!data.isEmpty());
    if (data.isEmpty())
        return;
    m_lights.receiving->setText(QStringLiteral("Received Data"));
}

void WMISelectSocket::Winsock1_SendComplete() {
    m_lights.sending->setText(QStringLiteral("Completed Data Transmission"));
}

// A port that reads as no port: both warnings, and the window stays with its input.
void WMISelectSocket::errorRoad() {
    ui::MsgBox(this, QStringLiteral(" Error creating alert, verify entries...  "), QMessageBox::Ok,
               QMessageBox::Warning);
    ui::MsgBox(this,
               QStringLiteral(" Error port number alphanumeric entries not allowed, this alert has not been "
                              "created...  "),
               QMessageBox::Ok, QMessageBox::Warning);
    m_port->setFocus(Qt::OtherFocusReason);
}

void WMISelectSocket::Command1_Click() {
    const PortText port = PortText::read(m_port->text());
    if (port.kind != PortText::Number || port.value == 0) {
        errorRoad();
        return;
    }
    if (port.value > 65535) {
        ui::MsgBox(this, QStringLiteral("Error Port number too high ! "), QMessageBox::Ok,
                   QMessageBox::NoIcon);
        m_port->clear();
        return;
    }
    const bool external = m_external->isChecked();
    // CheckEntries: a box given the focus by the check is entered, so it is emptied and refilled
    if (m_domain->currentText().isEmpty() && !external) {
        m_domain->setFocus(Qt::OtherFocusReason);
        FillDomainList();
        ui::MsgBox(this, QStringLiteral("Domain missing"), QMessageBox::Ok, QMessageBox::Information);
    } else if (m_server->currentText().isEmpty()) {
        m_server->setFocus(Qt::OtherFocusReason);
        FillServerList();
        ui::MsgBox(this, QStringLiteral("Server missing"), QMessageBox::Ok, QMessageBox::Information);
    }
    if (!external && m_domain->currentText().isEmpty())
        return;
    if (external && m_domain->currentText().isEmpty())
        m_domain->setEditText(QStringLiteral("NoDomain"));
    if (m_server->currentText().isEmpty())
        return;
    auto* chooser = WindowRegistry::instance().open<AlarmModeChooser>(QStringLiteral("SelectSocketsAlerts"));
    if (chooser) {
        chooser->Text1()->setText(m_domain->currentText());
        chooser->Text2()->setText(m_server->currentText());
        chooser->Text3()->setText(port.digits);
    }
    WindowRegistry::closeWindow(this);
}

} // namespace kv
