#include "admin/ShareManagerNow.h"

#include "admin/Createshare.h"
#include "admin/Inventory.h"
#include "admin/ManagerInventories.h"
#include "admin/MenuShareManagerNow.h"
#include "admin/ReportView.h"
#include "widgets/StatusPanels.h"
#include "widgets/WindowRegistry.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace kv {

namespace {

RemoteManagerConfig shareConfig() {
    RemoteManagerConfig c;
    c.caption = QStringLiteral(" Share Manager");
    c.title = QStringLiteral("Share manager");
    c.listName = QStringLiteral("lstShare");
    c.listTitle = QStringLiteral("Shares");
    c.columns = {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Description"),
                 QStringLiteral("Path")};
    c.nameSpace = QLatin1String(platform::requests::kNamespace);
    c.domainUnreachable = QStringLiteral(" Domain unreachable! ");
    c.serversUnreachable = QStringLiteral(" Domain unreachable!");
    return c;
}

QString plain(const QVariant& value) {
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

} // namespace

QString ShareTypeText(const QVariant& type) {
    bool ok = false;
    const qlonglong value = type.toLongLong(&ok);
    if (!ok || type.isNull())
        return QStringLiteral("Unknown");
    switch (quint32(value)) {
    case 0u:
        return QStringLiteral("Disk");
    case 1u:
        return QStringLiteral("Printer Queue");
    case 2u:
        return QStringLiteral("Device");
    case 3u:
        return QStringLiteral("IPC");
    case 2147483648u:
        return QStringLiteral("Hidden Disk");
    case 2147483649u:
        return QStringLiteral("Hidden Printer Queue");
    case 2147483650u:
        return QStringLiteral("Hidden Device");
    case 2147483651u:
        return QStringLiteral("Hidden IPC");
    default:
        return QStringLiteral("Unknown");
    }
}

ShareManagerNow::ShareManagerNow(QWidget* parent)
    : RemoteManagerFrame(shareConfig(), parent) {
    setObjectName(QStringLiteral("ShareManagerNow"));
    CmdConnect = butConnect;
    CmdConnect->setObjectName(QStringLiteral("CmdConnect"));
    Form_Load();
}

ShareManagerNow::~ShareManagerNow() = default;

MenuShareManagerNow* ShareManagerNow::menuWindow() {
    if (!m_menu)
        m_menu = new MenuShareManagerNow(this);
    return m_menu;
}

QMenu* ShareManagerNow::popupMenu() {
    return menuWindow()->MenuCommand;
}

void ShareManagerNow::UpdateMenuState() {
    const int row = selectedRow(objectList);
    if (row < 0 || objectRows().cell(row, 0).isEmpty())
        return;
    menuWindow()->Createshare->setEnabled(true);
    menuWindow()->Deleteshare->setEnabled(true);
}

void ShareManagerNow::ListShare(platform::Services* objSWbemServices) {
    Listing listing(this); // its callers start none while another runs
    ProgressLabel1->clear();
    ProgressLabel1->setText(QStringLiteral("Start enumerating..."));
    if (!requireConnected())
        return;
    InventoryLog log;
    const InventoryKind kind = shareInventory();
    log.begin(AppFolder::path(kind.folder), connectedServer(), now().date(), kind.suffix);
    objectRows().clear();
    SetStatusPanel(2, QStringLiteral("Enumerating share(s)..."));
    SetStatusPanel(3, QString());

    platform::ObjectSet set;
    QString error;
    if (!objSWbemServices ||
        !objSWbemServices->ExecQuery(QLatin1String(platform::requests::kShares), &set, &error)) {
        SetStatusPanel(2, error.isEmpty() ? QLatin1String(platform::errors::kUnavailable) : error);
        tellInventory(log.error());
        return; // the day's earlier log stays
    }

    const int count = set.readable();
    if (count > 0)
        xpProgress1->setMaximum(count);
    QList<QStringList> shares;
    // the items before a failure: those the bar counts
    forEachObject(set, [&](int n, const platform::ManagedObject* object) {
        xpProgress1->setValue(n + 1);
        if (!object)
            return true;
        const platform::ManagedObject& o = *object;
        const QStringList share{
            plain(o.property(QStringLiteral("Name"))), ShareTypeText(o.property(QStringLiteral("Type"))),
            plain(o.property(QStringLiteral("Description"))), plain(o.property(QStringLiteral("Path")))};
        shares << share;
        // the line ends with the path and two blanks, as the engine's readers expect
        log.write(InventoryLog::line(now(), connectedDomain(), connectedServer(),
                                     share + QStringList{QString(), QString()}));
        return true;
    });
    log.commit();
    for (const QStringList& share : std::as_const(shares))
        objectRows().addRow(share);

    ProgressLabel1->setText(QStringLiteral("End enumerating..."));
    SetStatusPanel(2, QString());
    SetStatusPanel(3, QStringLiteral("Share listing done"));
    SetStatusPanel(2, set.missingText(connectedServer())); // no Samba there: why the list is empty
    ListView_AutoSize(objectList);
    tellInventory(log.error());
}

void ShareManagerNow::RefreshShare_Load() {
    if (isListing())
        return;
    ListShare(services());
}

void ShareManagerNow::CmdCreateShare_Load() {
    if (!requireConnected())
        return;
    if (auto* dialog = WindowRegistry::instance().open<Createshare>(QStringLiteral("Createshare")))
        connect(dialog, &Createshare::shareAsked, this, &ShareManagerNow::NewShare, Qt::UniqueConnection);
}

void ShareManagerNow::CmdDeleteShare_Load() {
    if (isListing())
        return;
    if (!requireConnected())
        return;
    Listing busy(this);
    DeleteSelectedShare();
}

void ShareManagerNow::NewShare(const QString& strShareName, const QString& strSharePath,
                               const QString& strShareComment, const QString& strShareType) {
    if (isListing())
        return;
    Listing busy(this); // the method's wait included
    SetStatusPanel(2, QStringLiteral("Creating share..."));
    if (!isConnected) {
        SetStatusPanel(1, QStringLiteral("Disconnected"));
        if (QWidget* dialog = WindowRegistry::instance().find(QStringLiteral("Createshare")))
            dialog->close();
        return;
    }
    QVariant type; // no type value unless the word is one of the two
    if (strShareType == QLatin1String("Disk"))
        type = 0;
    else if (strShareType == QLatin1String("Printer"))
        type = 1;
    platform::Services* connection = services();
    platform::ManagedObject shareClass;
    QString error;
    int result = -1;
    const bool called =
        connection && connection->Get(QLatin1String(platform::requests::kShareClass), &shareClass, &error) &&
        connection->ExecMethod(
            shareClass, QStringLiteral("Create"),
            {strSharePath, strShareName, type, QVariant(), strShareComment, QVariant(), QVariant()}, &result,
            &error);
    if (called && result == 0) {
        SetStatusPanel(2, QStringLiteral("Share created successfully"));
        SetStatusPanel(3, QString());
        ListShare(connection);
    } else {
        SetStatusPanel(2, QString()); // "Creating share..." would claim it is still under way
        SetStatusPanel(4, QStringLiteral("Unable to create share"));
    }
}

void ShareManagerNow::DeleteSelectedShare() {
    const int row = selectedRow(objectList);
    if (row < 0)
        return; // nothing chosen, nothing deleted
    const QString name = objectRows().cell(row, 0);
    platform::Services* connection = services();
    platform::ManagedObject share;
    QString error;
    int result = -1;
    const bool called = connection &&
                        connection->Get(platform::objectPath(QLatin1String(platform::requests::kShareClass),
                                                             QStringLiteral("Name"), name),
                                        &share, &error) &&
                        connection->ExecMethod(share, QStringLiteral("Delete"), {}, &result, &error);
    if (called && result == 0) {
        SetStatusPanel(2, QString());
        SetStatusPanel(3, QStringLiteral("Share deleted"));
        SetStatusPanel(4, QString());
        ListShare(connection);
    } else {
        SetStatusPanel(2, QString());
        SetStatusPanel(3, QString());
        SetStatusPanel(4, QStringLiteral("Unable to delete share"));
    }
}

void ShareManagerNow::CmdExportIE_Load() {
    if (isListing())
        return;
    viewInventoryPage(this, shareInventory(), now());
}

} // namespace kv
