#include "admin/Createshare.h"

#include "platform/Ui.h"
#include "widgets/NamedControls.h"
#include "widgets/WindowRegistry.h"
#include "widgets/XpPanels.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

Createshare::Createshare(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Createshare"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Create a share"));
    WindowRegistry::keepTopLevel(this);
    auto* outer = new QVBoxLayout(this);
    const XpHeader header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label1"),
                                         QStringLiteral("Create a share"));
    outer->addWidget(header.panel);
    auto* note = makeNamed<QLabel>(
        QStringLiteral("Label2"),
        QStringLiteral(
            "Add a new share\nOnly provide the path as you was working locally, the share will be created "
            "in the choosen path on the remote server or PC.\nThis operation will not be sucessfull if "
            "you do not have sufficient rights on the remote server or PC."),
        this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    outer->addWidget(note);

    auto* grid = new QGridLayout;
    int row = 0;
    const auto field = [&](const char* name, const char* label, const QString& text) {
        QLineEdit* edit = makeLineEdit(this, QLatin1String(name));
        edit->setText(text);
        grid->addWidget(makeLabel(this, QStringLiteral("Label%1").arg(row + 3), QLatin1String(label), edit),
                        row, 0);
        grid->addWidget(edit, row++, 1);
        return edit;
    };
    txtShareName = field("txtShareName", "Share Name:", QStringLiteral("My_share"));
    txtPath =
        field("txtPath", "Path:", QString()); // a path offered by default would be shared by a quick click
    txtDescription = field("txtDescription", "Description:", QStringLiteral("Example"));
    lstShareType = field("lstShareType", "Share Type:", QStringLiteral("Disk"));
    outer->addLayout(grid);

    const XpBottom bottom = makeXpBottom(this);
    bottom.panel->setToolTip(QStringLiteral("Select action "));
    butCreate = makeButton(bottom.panel, QStringLiteral("butCreate"), QStringLiteral("Create"));
    butCancel = makeButton(bottom.panel, QStringLiteral("butCancel"), QStringLiteral("Cancel"));
    bottom.row->addWidget(butCreate);
    bottom.row->addWidget(butCancel);
    outer->addWidget(bottom.panel);
    connect(butCreate, &QPushButton::clicked, this, &Createshare::butCreate_Click);
    connect(butCancel, &QPushButton::clicked, this, &Createshare::butCancel_Click);
    pressOnEscape(this, butCancel);
    styleXpHeader(header);
}

bool Createshare::ValidateShare() {
    const std::pair<QLineEdit*, const char*> checks[] = {{txtShareName, "Share missing !"},
                                                         {txtPath, "Path missing !"},
                                                         {txtDescription, "Description missing ! "},
                                                         {lstShareType, "Share type missing ! "}};
    for (const auto& [edit, message] : checks) {
        if (edit->text().isEmpty()) {
            edit->setFocus();
            ui::MsgBox(this, QLatin1String(message), QMessageBox::Ok, QMessageBox::Information);
            return false;
        }
    }
    return true;
}

void Createshare::butCreate_Click() {
    if (!ValidateShare())
        return;
    QPointer<Createshare> self(this);
    Q_EMIT shareAsked(txtShareName->text(), txtPath->text(), txtDescription->text(), lstShareType->text());
    if (self)
        close();
}

void Createshare::butCancel_Click() {
    close();
}

} // namespace kv
