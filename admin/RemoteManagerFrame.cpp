#include "admin/RemoteManagerFrame.h"

#include "admin/ReportView.h"
#include "common/AppFolder.h"
#include "common/DateTimeText.h"
#include "platform/Colours.h"
#include "platform/Ui.h"
#include "widgets/ComboBoxes.h"
#include "widgets/ComboEntry.h"
#include "widgets/DomainServerBoxes.h"
#include "widgets/HeaderColours.h"
#include "widgets/NamedControls.h"
#include "widgets/StatusPanels.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kv {

RemoteManagerFrame::Listing::Listing(RemoteManagerFrame* frame)
    : m_frame(frame)
    , m_outer(!frame->isListing())
    , m_busy(frame->m_busy) {}

RemoteManagerFrame::Listing::~Listing() {
    // before m_busy ends: a close held meanwhile comes after this
    if (m_frame && m_outer)
        m_frame->tellLostConnection();
}

RemoteManagerFrame::RemoteManagerFrame(const RemoteManagerConfig& config, QWidget* parent)
    : QWidget(parent)
    , m_config(config)
    , m_busy(BusyGuard::of(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(config.caption);
    buildForm(config);
}

RemoteManagerFrame::~RemoteManagerFrame() = default;

void RemoteManagerFrame::buildForm(const RemoteManagerConfig& config) {
    auto* outer = new QVBoxLayout(this);
    m_header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label2"), config.title);
    xpPanelH = m_header.panel;
    outer->addWidget(xpPanelH);

    ProgressLabel1 = makeNamed<QLabel>(QStringLiteral("ProgressLabel1"), this);
    ProgressLabel1->setTextFormat(Qt::PlainText);

    QGroupBox* logon = makeFrame(this, QStringLiteral("xpFrame1"), QStringLiteral("Logon"));
    auto* grid = new QGridLayout(logon);
    Option1 = makeNamed<QRadioButton>(QStringLiteral("Option1"), QStringLiteral("Current logon "), logon);
    Option3 = makeNamed<QRadioButton>(QStringLiteral("Option3"), QStringLiteral("Other credential"), logon);
    ComboDomaine = makeNamed<QComboBox>(QStringLiteral("ComboDomaine"), logon);
    ComboServer = makeNamed<QComboBox>(QStringLiteral("ComboServer"), logon);
    for (QComboBox* combo : {ComboDomaine, ComboServer}) {
        combo->setEditable(true);
        prepareComboBox(combo);
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    txtUsername = makeLineEdit(logon, QStringLiteral("txtUsername"));
    txtPassword = makeLineEdit(logon, QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    Shape1 =
        makeSquare(logon, QStringLiteral("Shape1"), fromWindowsColour(0xFF), QStringLiteral("Disconnected"));
    Shape2 =
        makeSquare(logon, QStringLiteral("Shape2"), fromWindowsColour(0xFF00), QStringLiteral("Connected"));
    grid->addWidget(Option1, 0, 0);
    grid->addWidget(Option3, 0, 1);
    grid->addWidget(makeLabel(logon, QStringLiteral("Label7"), QStringLiteral("Domain"), ComboDomaine), 1, 0);
    grid->addWidget(ComboDomaine, 1, 1);
    grid->addWidget(makeLabel(logon, QStringLiteral("Label1"), QStringLiteral("Server"), ComboServer), 2, 0);
    grid->addWidget(ComboServer, 2, 1);
    grid->addWidget(makeLabel(logon, QStringLiteral("Label5"), QStringLiteral("Username"), txtUsername), 3,
                    0);
    grid->addWidget(txtUsername, 3, 1);
    grid->addWidget(makeLabel(logon, QStringLiteral("Label4"), QStringLiteral("Password"), txtPassword), 4,
                    0);
    grid->addWidget(txtPassword, 4, 1);
    auto* lamps = new QHBoxLayout;
    lamps->addWidget(Shape1);
    lamps->addWidget(Shape2);
    lamps->addStretch();
    grid->addLayout(lamps, 5, 0, 1, 2);
    connect(Option1, &QRadioButton::clicked, this, &RemoteManagerFrame::Option1_Click);
    connect(Option3, &QRadioButton::clicked, this, &RemoteManagerFrame::Option3_Click);

    m_rows.setColumns(config.columns);
    objectList = makeReportView(this, config.listName, &m_rows);
    objectList->setAccessibleName(config.listTitle);
    objectList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(objectList, &QWidget::customContextMenuRequested, this, &RemoteManagerFrame::showPopup);
    connect(objectList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { objectClicked(index.row()); });

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(logon);
    left->addWidget(ProgressLabel1);
    left->addStretch();
    middle->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(objectList, 3);
    if (config.eventLog) {
        m_log = std::make_unique<ListRows>();
        m_log->setColumns({QString(76, QLatin1Char('_'))});
        Listlog = makeReportView(this, QStringLiteral("Listlog"), m_log.get());
        Listlog->setAccessibleName(QStringLiteral("Event log"));
        right->addWidget(Listlog, 1);
    }
    middle->addLayout(right, 1);
    outer->addLayout(middle, 1);

    const XpBottom bottom = makeXpBottom(this);
    xpPanelB = bottom.panel;
    CmdOK = makeButton(xpPanelB, QStringLiteral("CmdOK"), QStringLiteral("Close"));
    butConnect = makeButton(xpPanelB, QStringLiteral("butConnect"), QStringLiteral("Connect"));
    Disconnect = makeButton(xpPanelB, QStringLiteral("Disconnect"), QStringLiteral("Disconnect"));
    bottom.row->addWidget(CmdOK);
    bottom.row->addWidget(butConnect);
    bottom.row->addWidget(Disconnect);
    if (config.displayButton) {
        CmdDisplayName = makeButton(xpPanelB, QStringLiteral("CmdDisplayName"), QStringLiteral("Display"));
        bottom.row->addWidget(CmdDisplayName);
    }
    xpProgress1 = makeNamed<QProgressBar>(QStringLiteral("xpProgress1"), xpPanelB);
    xpProgress1->setRange(0, 0);
    xpProgress1->setMaximum(1);
    xpProgress1->setValue(0);
    xpProgress1->setAccessibleName(QStringLiteral("Listing progress"));
    bottom.row->addWidget(xpProgress1, 1);
    outer->addWidget(xpPanelB);
    connect(CmdOK, &QPushButton::clicked, this, &RemoteManagerFrame::CmdOK_Click);
    connect(butConnect, &QPushButton::clicked, this, &RemoteManagerFrame::butConnect_Click);
    connect(Disconnect, &QPushButton::clicked, this, &RemoteManagerFrame::Disconnect_Click);

    BarStatus = new StatusPanels(4, this, StatusPanels::Look{160, true, false});
    outer->addWidget(BarStatus);
    resize(900, 560);
}

void RemoteManagerFrame::Form_Load() {
    styleXpHeader(m_header);
    xpPanelB->setToolTip(QStringLiteral("Select action "));
    m_sorter.AttachControl(objectList);
    ListView_AutoSize(objectList);
    strCSS = AppFolder::path(Known::StyleSheet);
    Option1->setChecked(true);
    ComboDomaine->setVisible(true);
    ComboServer->setVisible(true);
    txtUsername->setVisible(false);
    txtPassword->setVisible(false);
    isConnected = false;
    showLamp(false);
    m_services.reset();
    SubclassHeaderColours(objectList, true);
    setHeaderBackColour(objectList, fromWindowsColour(0xFFFFFF));
    setHeaderTextColour(objectList, fromWindowsColour(0));
    m_coloured = true;
}

void RemoteManagerFrame::showLamp(bool connected) {
    Shape1->setVisible(!connected);
    Shape2->setVisible(connected);
}

QString RemoteManagerFrame::panelText(int panel) const {
    return BarStatus->text(panel);
}

// A request found the connection gone: the window must not stay "Connected" over it.
bool RemoteManagerFrame::tellLostConnection() {
    if (!m_services || !m_services->connectionLost())
        return false;
    DisconnectWmi();
    SetStatusPanel(2, QStringLiteral("Connect again"));
    return true;
}

bool RemoteManagerFrame::requireConnected() {
    tellLostConnection();
    if (!isConnected)
        SetStatusPanel(1, QStringLiteral("Disconnected"));
    return isConnected;
}

void RemoteManagerFrame::tellInventory(const QString& error) {
    if (!error.isEmpty() && error != m_toldInventory)
        ui::MsgBox(this, error);
    m_toldInventory = error;
}

void RemoteManagerFrame::SetStatusPanel(int panel, const QString& text) {
    BarStatus->setText(panel, text);
    if (!m_log)
        return;
    if (!text.isEmpty()) {
        const int row = m_log->addRow({GeneralDateTimeText(now()) + QLatin1Char(' ') + text});
        counter = m_log->rowCount();
        selectRow(Listlog, row);
    }
    ListView_AutoSize(Listlog);
}

void RemoteManagerFrame::ListView_AutoSize(QTreeView* iListView) {
    if (!iListView || !iListView->model())
        return;
    QHeaderView* header = iListView->header();
    for (int c = 0; c < iListView->model()->columnCount(); ++c)
        header->resizeSection(c, qMax(static_cast<QAbstractItemView*>(iListView)->sizeHintForColumn(c),
                                      header->sectionSizeHint(c)));
}

bool RemoteManagerFrame::eventFilter(QObject* watched, QEvent* event) {
    if (isComboEntry(event)) {
        // the edit line of a combo takes the focus in its place
        if (watched == ComboDomaine || watched == ComboDomaine->lineEdit())
            FillDomainList();
        else if (watched == ComboServer || watched == ComboServer->lineEdit())
            FillServerList();
    }
    return QWidget::eventFilter(watched, event);
}

void RemoteManagerFrame::FillDomainList() {
    if (!fillDomainBox(ComboDomaine))
        SetStatusPanel(4, m_config.domainUnreachable);
}

void RemoteManagerFrame::FillServerList() {
    if (!fillServerBox(ComboServer, ComboDomaine))
        SetStatusPanel(4, m_config.serversUnreachable);
}

void RemoteManagerFrame::Option1_Click() {
    ComboDomaine->setVisible(true);
    ComboServer->setVisible(true);
    txtUsername->setVisible(false);
    txtPassword->setVisible(false);
}

void RemoteManagerFrame::Option3_Click() {
    ComboDomaine->setVisible(true);
    txtUsername->setVisible(true);
    txtPassword->setVisible(true);
}

void RemoteManagerFrame::clearForConnect(bool panel1) {
    m_rows.clear();
    for (int p = panel1 ? 1 : 2; p <= 4; ++p)
        SetStatusPanel(p, QString());
    ProgressLabel1->clear();
    xpProgress1->setValue(0);
}

void RemoteManagerFrame::butConnect_Click() {
    if (isListing())
        return;
    clearForConnect(true);
    ConnectWmi();
}

void RemoteManagerFrame::ConnectWmi() {
    if (isListing())
        return;
    const QString server = ComboServer->currentText();
    if (server.isEmpty()) {
        SetStatusPanel(4, m_config.noServer);
        return;
    }
    const bool currentSession = Option1->isChecked();
    if (!currentSession) {
        clearForConnect(false);
        m_account = platform::accountName(ComboDomaine->currentText(), txtUsername->text());
    }
    // a second Connect meanwhile does nothing; a close waits for the listing too
    Listing connecting(this);
    SetStatusPanel(1, QStringLiteral("Connecting..."));
    SetStatusPanel(4, currentSession ? QStringLiteral("Current session") : m_account);
    BarStatus->repaint(); // seen during the wait, not only after it
    QString error;
    std::unique_ptr<platform::Services> connection =
        platform::connectWithLogon(server, m_config.nameSpace, currentSession ? QString() : m_account,
                                   currentSession ? QString() : txtPassword->text(), &error);
    if (!connection) {
        ProgressLabel1->setText(error);
        SetStatusPanel(1, QStringLiteral("Unable to connect"));
        for (int p = 2; p <= 4; ++p)
            SetStatusPanel(p, QString());
        SetStatusPanel(2, error); // the cause, whatever the label above the list shows
        isConnected = false;
        showLamp(false);
        m_services.reset();
        return;
    }
    m_services = std::move(connection);
    m_server = server;
    m_domain = ComboDomaine->currentText();
    isConnected = true;
    showLamp(true);
    SetStatusPanel(1, QStringLiteral("Connected"));
    listObjects(m_services.get());
}

void RemoteManagerFrame::Disconnect_Click() {
    if (isListing())
        return;
    clearForConnect(false);
    DisconnectWmi();
}

void RemoteManagerFrame::DisconnectWmi() {
    isConnected = false;
    showLamp(false);
    m_rows.clear();
    xpProgress1->setValue(0);
    m_services.reset();
    SetStatusPanel(1, QStringLiteral("Disconnected"));
}

void RemoteManagerFrame::showPopup(const QPoint& at) {
    if (isListing())
        return;
    updateMenuState();
    if (QMenu* menu = popupMenu())
        menu->popup(objectList->viewport()->mapToGlobal(at));
}

void RemoteManagerFrame::CmdOK_Click() {
    close();
}

void RemoteManagerFrame::closeEvent(QCloseEvent* event) {
    // never during a connect or listing: the busy guard holds that close until it ends
    Form_Unload();
    QWidget::closeEvent(event);
}

void RemoteManagerFrame::Form_Unload() {
    isConnected = false;
    m_rows.clear();
    for (int p = 1; p <= 4; ++p)
        SetStatusPanel(p, QString());
    if (m_coloured) {
        SubclassHeaderColours(objectList, false);
        m_coloured = false;
    }
    m_services.reset(); // released without a call to the machine
}

} // namespace kv
