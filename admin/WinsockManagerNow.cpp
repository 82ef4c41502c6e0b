#include "admin/WinsockManagerNow.h"

#include "admin/ReportView.h"
#include "common/DateTimeText.h"
#include "common/PortText.h"
#include "common/TextDecoder.h"
#include "platform/TcpClient.h"
#include "platform/Ui.h"
#include "widgets/ComboBoxes.h"
#include "widgets/ComboEntry.h"
#include "widgets/DomainServerBoxes.h"
#include "widgets/NamedControls.h"
#include "widgets/SocketLights.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>

namespace kv {

namespace {

using platform::TcpClient;

} // namespace

WinsockManagerNow::WinsockManagerNow(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("WinsockManagerNow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Socket Manager"));
    Winsock1 = new TcpClient(this);
    Winsock1->setObjectName(QStringLiteral("Winsock1"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    buildWindow();
    connect(Winsock1, &TcpClient::DataArrival, this, &WinsockManagerNow::Winsock1_DataArrival);
    connect(Winsock1, &TcpClient::SendComplete, this, &WinsockManagerNow::Winsock1_SendComplete);
    connect(Timer1, &QTimer::timeout, this, &WinsockManagerNow::Timer1_Timer);
    Form_Load();
}

WinsockManagerNow::~WinsockManagerNow() = default;

QString WinsockManagerNow::stateLabel(int state) {
    return socketStateText(state);
}

QString WinsockManagerNow::stateEvent(int state) {
    // the closed state alone is written in lower case in the list
    return state == TcpClient::Closed ? QStringLiteral("close ") : stateLabel(state);
}

void WinsockManagerNow::buildWindow() {
    auto* root = new QVBoxLayout(this);
    m_header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label13"),
                            QStringLiteral("Socket manager"));
    root->addWidget(m_header.panel);

    root->addWidget(makeLabel(this, QStringLiteral("Label10"), QStringLiteral("Select a socket")));
    QGroupBox* input = makeFrame(this, QStringLiteral("xpFrame1"), QString());
    auto* grid = new QGridLayout(input);
    ComboDomaine = makeNamed<QComboBox>(QStringLiteral("ComboDomaine"), input);
    ComboServer = makeNamed<QComboBox>(QStringLiteral("ComboServer"), input);
    for (QComboBox* combo : {ComboDomaine, ComboServer}) {
        combo->setEditable(true);
        prepareComboBox(combo);
    }
    RemoteP = makeLineEdit(input, QStringLiteral("RemoteP"));
    grid->addWidget(makeLabel(input, QStringLiteral("Label7"), QStringLiteral("Domain"), ComboDomaine), 0, 0);
    grid->addWidget(ComboDomaine, 0, 1);
    grid->addWidget(makeLabel(input, QStringLiteral("Label1"), QStringLiteral("Server"), ComboServer), 1, 0);
    grid->addWidget(ComboServer, 1, 1);
    grid->addWidget(makeLabel(input, QStringLiteral("Label2"), QStringLiteral("Port Number"), RemoteP), 2, 0);
    grid->addWidget(RemoteP, 2, 1);
    root->addWidget(input);

    root->addWidget(makeLabel(this, QStringLiteral("Label14"), QStringLiteral("Output")));
    QGroupBox* output = makeFrame(this, QStringLiteral("xpFrame2"), QString());
    lights = addSocketLights(output, new QGridLayout(output));
    root->addWidget(output);

    m_log.setColumns({QString(76, QLatin1Char('_'))});
    Listlog = makeReportView(this, QStringLiteral("Listlog"), &m_log);
    Listlog->setAccessibleName(QStringLiteral("Event log"));
    Listlog->header()->setStretchLastSection(false);
    Listlog->setUniformRowHeights(true);
    root->addWidget(Listlog, 1);

    const XpBottom bottom = makeXpBottom(this);
    m_bottom = bottom.panel;
    auto* connectButton = makeButton(bottom.panel, QStringLiteral("CmdConnect"), QStringLiteral("Connect"));
    auto* disconnect =
        makeButton(bottom.panel, QStringLiteral("Cmddisconnect"), QStringLiteral("Disconnect"));
    auto* close = makeButton(bottom.panel, QStringLiteral("CmdClose"), QStringLiteral("Close"));
    for (QPushButton* b : {connectButton, disconnect, close}) {
        b->setAutoDefault(false);
        bottom.row->addWidget(b);
    }
    root->addWidget(bottom.panel);
    BarStatus = new StatusPanels(4, this, StatusPanels::Look{120, true, false});
    root->addWidget(BarStatus);

    connect(connectButton, &QPushButton::clicked, this, &WinsockManagerNow::CmdConnect_Click);
    connect(disconnect, &QPushButton::clicked, this, &WinsockManagerNow::Cmddisconnect_Click);
    connect(close, &QPushButton::clicked, this, &WinsockManagerNow::CmdClose_Click);
    onComboEntry(ComboDomaine, [this] { FillDomainList(); });
    onComboEntry(ComboServer, [this] { FillServerList(); });
    resize(640, 600);
}

void WinsockManagerNow::Form_Load() {
    styleXpHeader(m_header);
    m_bottom->setToolTip(QStringLiteral("Select action "));
    Listlog->header()->resizeSection(0, Listlog->header()->sectionSizeHint(0));
}

void WinsockManagerNow::closeEvent(QCloseEvent* event) {
    // the window may live on until its deletion: no tick and no socket event may reach it
    Timer1->stop();
    Winsock1->Close();
    Winsock1->disconnect(this);
    QWidget::closeEvent(event);
}

void WinsockManagerNow::warn(const QString& text) {
    ui::MsgBox(this, text, QMessageBox::Ok, QMessageBox::Warning);
}

void WinsockManagerNow::FillDomainList() {
    if (!fillDomainBox(ComboDomaine))
        warn(QStringLiteral(
            " Domain unreachable, no sufficient rights \r\n or connectivity to reach this domain "
            "or server... "));
}

void WinsockManagerNow::FillServerList() {
    if (!fillServerBox(ComboServer, ComboDomaine))
        warn(QStringLiteral(" Domain unreachable or \r\n no sufficient rights or connectivity to reach this "
                            "domain or server... "));
}

void WinsockManagerNow::AddLogLine(const QString& text) {
    if (!text.isEmpty()) {
        if (m_log.rowCount() >= kMaxLogRows)
            m_log.removeFirst(m_log.rowCount() - kMaxLogRows + 1);
        const int row = m_log.addRow({GeneralDateTimeText(now()) + QLatin1Char(' ') + text});
        counter = m_log.rowCount();
        selectRow(Listlog, row);
        // the new line alone is measured: the widest so far decides the width
        m_logWidth = qMax(m_logWidth, Listlog->sizeHintForIndex(m_log.index(row, 0)).width());
    }
    ListView_AutoSize(Listlog);
}

void WinsockManagerNow::ListView_AutoSize(QTreeView* iListView) {
    if (iListView != Listlog)
        return;
    QHeaderView* header = Listlog->header();
    header->resizeSection(0, qMax(m_logWidth, header->sectionSizeHint(0)));
}

void WinsockManagerNow::ShowSocketState() {
    const int state = Winsock1->State();
    if (state < 0 || state > 9)
        return;
    lights.connection->setText(stateLabel(state));
    AddLogLine(stateEvent(state));
}

void WinsockManagerNow::CmdConnect_Click() {
    m_log.clear();
    counter = 0;
    m_logWidth = 0;
    ListView_AutoSize(Listlog);
    Timer1->start(); // the polling starts here, whatever follows
    lights.hideTryLights();
    if (Winsock1->State() != TcpClient::Closed)
        Winsock1->Close();
    const QString server = ComboServer->currentText();
    const PortText port = PortText::read(RemoteP->text());
    if (server.isEmpty() || port.kind == PortText::Empty)
        return;
    if (port.kind == PortText::Number && port.value > 65535) {
        warn(QStringLiteral("Error Port number too high ! "));
        return;
    }
    TcpClient::Failure failure{13, QStringLiteral("Type mismatch")};
    bool ok = port.kind == PortText::Number;
    if (ok) {
        Winsock1->setRemoteHost(server);
        ok = Winsock1->setRemotePort(port.value, &failure);
    }
    if (ok) {
        ShowSocketState();
        ok = Winsock1->Connect(&failure);
    }
    if (!ok) {
        warn(QStringLiteral("Error : ") + QString::number(failure.number) + QLatin1Char(' ') +
             failure.description);
        return;
    }
    ShowSocketState();
}

void WinsockManagerNow::Cmddisconnect_Click() {
    Timer1->stop();
    lights.hideTryLights();
    lights.clearTexts();
    ShowSocketState();
    Winsock1->Close();
    ShowSocketState();
}

void WinsockManagerNow::CmdClose_Click() {
    WindowRegistry::closeWindow(this);
}

// A host lookup still under way is left to finish within the client's limit: restarting it at
// every tick would never let a name that takes longer than a tick to resolve connect.
void WinsockManagerNow::PollSocket() {
    ShowSocketState();
    if (Winsock1->State() == TcpClient::Connected) {
        Winsock1->SendData(ComboServer->currentText()); // a refused send is not reported
        lights.sending->setText(QStringLiteral("Sending Data"));
        AddLogLine(QStringLiteral("Sending Data"));
        ShowSocketState();
    } else {
        lights.sending->setText(QStringLiteral("Not currently connected to host"));
        AddLogLine(QStringLiteral("Not currently connected to host"));
    }
}

void WinsockManagerNow::Timer1_Timer() {
    // a tick that comes while the last one still runs (it served timers meanwhile) is skipped
    if (m_busy->isBusy())
        return;
    BusyGuard::Scope polling(m_busy, {}, BusyGuard::Pointer::Unchanged);
    try {
        PollSocket();
    } catch (const std::exception&) {
        // the polling goes on
    }
    lights.showConnectionLights(Winsock1->State());
}

void WinsockManagerNow::Winsock1_DataArrival() {
    const QByteArray data = Winsock1->GetData();
    lights.showReceived(!data.isEmpty());
    if (data.isEmpty())
        return;
    AddLogLine(decodeLine(data));
    lights.receiving->setText(QStringLiteral("Received Data"));
    AddLogLine(QStringLiteral("Received Data"));
}

void WinsockManagerNow::Winsock1_SendComplete() {
    lights.sending->setText(QStringLiteral("Completed Data Transmission"));
    AddLogLine(QStringLiteral("Completed Data Transmission"));
}

} // namespace kv
