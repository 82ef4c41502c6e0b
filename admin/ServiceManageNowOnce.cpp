#include "admin/ServiceManageNowOnce.h"

#include "admin/EnumServices.h"
#include "platform/Colours.h"
#include "platform/Management.h"
#include "platform/Ui.h"
#include "widgets/BusyGuard.h"
#include "widgets/ComboBoxes.h"
#include "widgets/ComboEntry.h"
#include "widgets/DomainServerBoxes.h"
#include "widgets/NamedControls.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

QFrame* indicator(QWidget* parent, const QString& name, quint32 colour, const QString& what) {
    auto* shape = makeNamed<QFrame>(name, parent);
    shape->setFixedSize(14, 14);
    shape->setFrameShape(QFrame::Box);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, fromWindowsColour(colour));
    shape->setPalette(palette);
    shape->setAccessibleName(what);
    return shape;
}

} // namespace

ServiceManageNowOnce::ServiceManageNowOnce(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ServiceManageNowOnce"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Check a service"));
    buildWindow();
    Form_Load();
}

ServiceManageNowOnce::~ServiceManageNowOnce() {
    platform::locator().CloseServiceConnections(); // the connections of other machines end with the window
}

void ServiceManageNowOnce::buildWindow() {
    auto* root = new QVBoxLayout(this);
    m_header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label3"),
                            QStringLiteral("Display service "));
    root->addWidget(m_header.panel);

    QGroupBox* choice = makeFrame(this, QStringLiteral("xpFrame1"), QString());
    auto* grid = new QGridLayout(choice);
    ComboDomaine = makeNamed<QComboBox>(QStringLiteral("ComboDomaine"), choice);
    ComboServer = makeNamed<QComboBox>(QStringLiteral("ComboServer"), choice);
    ComboService = makeNamed<QComboBox>(QStringLiteral("ComboService"), choice);
    for (QComboBox* combo : {ComboDomaine, ComboServer, ComboService}) {
        combo->setEditable(true);
        prepareComboBox(combo);
    }
    grid->addWidget(makeLabel(choice, QStringLiteral("Label1"), QStringLiteral("Domain"), ComboDomaine), 0,
                    0);
    grid->addWidget(ComboDomaine, 0, 1);
    grid->addWidget(makeLabel(choice, QStringLiteral("Label2"), QStringLiteral("Server"), ComboServer), 1, 0);
    grid->addWidget(ComboServer, 1, 1);
    grid->addWidget(makeLabel(choice, QStringLiteral("Label4"), QStringLiteral("Service"), ComboService), 2,
                    0);
    grid->addWidget(ComboService, 2, 1);
    grid->addWidget(makeLabel(choice, QStringLiteral("Label7"), QStringLiteral("Filter")), 3, 0);
    SActInact = makeNamed<QCheckBox>(QStringLiteral("SActInact"),
                                     QStringLiteral("Sorting only running services"), choice);
    grid->addWidget(SActInact, 3, 1);
    Text1 = makeNamed<QLabel>(QStringLiteral("Text1"), choice);
    Text1->setTextFormat(Qt::PlainText);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    grid->addWidget(makeLabel(choice, QStringLiteral("Label5"), QStringLiteral("Display name"), Text1), 4, 0);
    grid->addWidget(Text1, 4, 1);
    root->addWidget(choice);

    QGroupBox* state = makeFrame(this, QStringLiteral("xpFrame2"), QString());
    auto* stateRow = new QGridLayout(state);
    auto* picture = makeNamed<QLabel>(QStringLiteral("Image2"), state);
    stateRow->addWidget(picture, 0, 0);
    stateRow->addWidget(makeLabel(state, QStringLiteral("Label6"), QStringLiteral("Service informations")), 0,
                        1);
    Label8 = makeNamed<QLabel>(QStringLiteral("Label8"), QStringLiteral("Service status"), state);
    Label8->setTextFormat(Qt::PlainText);
    Label8->setAccessibleName(QStringLiteral("Service status"));
    Shape1 = indicator(state, QStringLiteral("Shape1"), 0xFF00, QStringLiteral("Running"));
    Shape2 = indicator(state, QStringLiteral("Shape2"), 0xFF, QStringLiteral("Stopped"));
    stateRow->addWidget(Label8, 1, 1);
    stateRow->addWidget(Shape1, 1, 2);
    stateRow->addWidget(Shape2, 1, 3);
    stateRow->setColumnStretch(1, 1);
    root->addWidget(state);

    // the record of the last check, never shown
    DomainList = makeLineEdit(this, QStringLiteral("DomainList"));
    ServerList = makeLineEdit(this, QStringLiteral("ServerList"));
    ServiceList = makeLineEdit(this, QStringLiteral("ServiceList"));
    ServiceDisplay = makeLineEdit(this, QStringLiteral("ServiceDisplay"));

    const XpBottom bottom = makeXpBottom(this);
    m_bottom = bottom.panel;
    struct Button {
        const char* name;
        const char* caption;
        void (ServiceManageNowOnce::*slot)();
    };
    const Button buttons[] = {
        {"Command2", "Status", &ServiceManageNowOnce::Command2_Click},
        {"CmdDisp", "Display", &ServiceManageNowOnce::CmdDisp_Click},
        {"Command1", "Start", &ServiceManageNowOnce::Command1_Click},
        {"ZemCommand1", "Stop ", &ServiceManageNowOnce::ZemCommand1_Click},
        {"Command3", "Refresh", &ServiceManageNowOnce::Command3_Click},
        {"CmdOK", "Close", &ServiceManageNowOnce::CmdOK_Click},
    };
    for (const Button& b : buttons) {
        QPushButton* button = makeButton(m_bottom, QLatin1String(b.name), QLatin1String(b.caption));
        button->setAutoDefault(false);
        bottom.row->addWidget(button);
        connect(button, &QPushButton::clicked, this, b.slot);
    }
    root->addWidget(m_bottom);
    BarStatus = new StatusPanels(4, this, StatusPanels::Look{140, true, false});
    root->addWidget(BarStatus);

    onComboEntry(ComboDomaine, [this] { FillDomainList(); });
    onComboEntry(ComboServer, [this] { FillServerList(); });
    onComboEntry(ComboService, [this] { FillServiceList(); });
}

void ServiceManageNowOnce::Form_Load() {
    styleXpHeader(m_header);
    m_bottom->setToolTip(QStringLiteral("Select action "));
    for (QWidget* w :
         std::initializer_list<QWidget*>{Shape1, Shape2, DomainList, ServerList, ServiceList, ServiceDisplay})
        w->hide();
}

QString ServiceManageNowOnce::stateText(int state) {
    static const char* const kTexts[] = {"The Service is Stopped",
                                         "The Service Being Started",
                                         "The Service is in the process of being stopped",
                                         "The Service is Running",
                                         "The Service is in the process of being Continued",
                                         "The Service is in the process of being Paused",
                                         "The Service is Paused"};
    return state >= 1 && state <= 7 ? QLatin1String(kTexts[state - 1]) : QString();
}

QString ServiceManageNowOnce::panelText(int panel) const {
    return BarStatus->text(panel);
}

void ServiceManageNowOnce::FillDomainList() {
    if (!fillDomainBox(ComboDomaine))
        BarStatus->setText(4, QStringLiteral("Domain unreachable!"));
}

void ServiceManageNowOnce::FillServerList() {
    if (!fillServerBox(ComboServer, ComboDomaine))
        BarStatus->setText(4, QStringLiteral("Domain unreachable!"));
}

void ServiceManageNowOnce::FillServiceList() {
    BusyGuard::Scope busy(BusyGuard::of(this)); // another machine's listing waits on ssh
    std::optional<QStringList> names;
    ListWin32Services(SActInact->isChecked() ? 1 : 3, ComboServer->currentText(), names, this);
    fillComboBox(ComboService, names.value_or(QStringList()));
    if (!names)
        BarStatus->setText(4, QStringLiteral("No administrator's rights!"));
}

// The first empty field gets the focus and its message; the caller's check runs on all the same.
void ServiceManageNowOnce::CheckEntries() {
    const struct {
        QComboBox* box;
        const char* missing;
    } checks[] = {{ComboDomaine, "Domain missing !"},
                  {ComboServer, "Server missing !"},
                  {ComboService, "Service missing !"}};
    for (const auto& check : checks) {
        if (!check.box->currentText().isEmpty())
            continue;
        check.box->setFocus(Qt::OtherFocusReason);
        BarStatus->setText(4, QLatin1String(check.missing));
        return;
    }
}

void ServiceManageNowOnce::copyToCheckFields() {
    DomainList->setText(ComboDomaine->currentText());
    ServerList->setText(ComboServer->currentText());
    ServiceList->setText(ComboService->currentText());
    ServiceDisplay->setText(Text1->text());
}

void ServiceManageNowOnce::Command2_Click() {
    BarStatus->setText(4, QString());
    CheckEntries();
    copyToCheckFields();
    VerifyService();
}

void ServiceManageNowOnce::Command3_Click() {
    BarStatus->setText(3, QString());
    ReCheckService();
}

void ServiceManageNowOnce::ReCheckService() {
    CheckEntries();
    copyToCheckFields();
    VerifyService();
}

// A state that cannot be read shows as none: an old state beside a new name would mislead.
void ServiceManageNowOnce::unreadable() {
    Label8->setText(QStringLiteral("Service status"));
    Shape1->hide();
    Shape2->hide();
}

void ServiceManageNowOnce::VerifyService() {
    using namespace platform;
    BusyGuard::Scope busy(BusyGuard::of(this));
    quint32 lastError = 0;
    const std::unique_ptr<ServiceManagerHandle> manager =
        locator().OpenSCManager(ServerList->text(), scm::kConnect, &lastError);
    const std::unique_ptr<ServiceHandle> service =
        manager ? manager->OpenService(ServiceList->text().trimmed(), scm::kGenericRead) : nullptr;
    int state = 0;
    if (!service || !service->QueryServiceStatus(&state)) {
        unreadable();
        return;
    }
    Label8->setText(stateText(state));
    if (state == scm::Stopped) {
        Shape1->hide();
        Shape2->show();
    } else if (state == scm::Running) {
        Shape1->show();
        Shape2->hide();
    }
}

void ServiceManageNowOnce::CmdDisp_Click() {
    ShowDisplayName();
}

void ServiceManageNowOnce::ShowDisplayName() {
    using namespace platform;
    BarStatus->setText(4, QString());
    BusyGuard::Scope busy(BusyGuard::of(this));
    quint32 lastError = 0;
    const std::unique_ptr<ServiceManagerHandle> manager =
        locator().OpenSCManager(ComboServer->currentText(), scm::kConnect, &lastError);
    const std::unique_ptr<ServiceHandle> service =
        manager ? manager->OpenService(ComboService->currentText().trimmed(), scm::kGenericRead) : nullptr;
    int state = 0;
    QString displayName;
    if (service && service->QueryServiceStatus(&state) && service->QueryServiceConfig(&displayName))
        Text1->setText(displayName);
}

void ServiceManageNowOnce::Command1_Click() {
    startOrStop(true);
}

void ServiceManageNowOnce::ZemCommand1_Click() {
    startOrStop(false);
}

void ServiceManageNowOnce::startOrStop(bool start) {
    const QString server = ServerList->text();
    const QString service = ServiceList->text();
    const QString question =
        (start ? QStringLiteral("Starting service ") : QStringLiteral("Stopping service ")) + service +
        QStringLiteral(" on ") + server;
    const auto answer = ui::MsgBox(this, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
                                   {}, QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        BarStatus->setText(4, QStringLiteral("Operation cancelled"));
        BarStatus->setText(3, QStringLiteral("Refresh"));
        return;
    }
    BarStatus->setText(4, QString());
    BarStatus->setText(3, QStringLiteral("Refresh"));
    const QString name = service.trimmed();
    if (!platform::scm::isServiceName(name)) {
        BarStatus->setText(4, QStringLiteral("Operation failed"));
        return;
    }
    // the window does not wait: the tool's end is told later, if the window is still there
    const QPointer<StatusPanels> panels = BarStatus;
    platform::locator().StartServiceTool(
        {QStringLiteral("\\\\") + server, start ? QStringLiteral("start") : QStringLiteral("stop"), name},
        this, [panels](const platform::ToolResult& result) {
            if (panels)
                panels->setText(4, result.succeeded() ? QStringLiteral("Operation done")
                                                      : QStringLiteral("Operation failed"));
        });
}

void ServiceManageNowOnce::CmdOK_Click() {
    WindowRegistry::closeWindow(this);
}

} // namespace kv
