#include "admin/CreateProcess.h"

#include "widgets/NamedControls.h"
#include "widgets/WindowRegistry.h"
#include "widgets/XpPanels.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

CreateProcess::CreateProcess(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("CreateProcess"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Create a Process"));
    WindowRegistry::keepTopLevel(this);
    auto* outer = new QVBoxLayout(this);
    const XpHeader header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label1"),
                                         QStringLiteral("Create a process"));
    outer->addWidget(header.panel);

    QGroupBox* frame = makeFrame(this, QStringLiteral("xpFrame1"), QStringLiteral("New process"));
    auto* inner = new QVBoxLayout(frame);
    TextBox1 = makeLineEdit(frame, QStringLiteral("TextBox1"));
    inner->addWidget(makeLabel(frame, QStringLiteral("Label3"),
                               QStringLiteral("Input the process name without \".exe\""), TextBox1));
    inner->addWidget(TextBox1);
    outer->addWidget(frame);

    auto* note = makeNamed<QLabel>(
        QStringLiteral("Label2"),
        QStringLiteral(
            "You can call the process or executable remotely without providing the full path, if the "
            "process or executable's path is  known by the remote system.            In order to verify, "
            "you can use the \"set\" command on the remote PC or server. You can either specify the full "
            "path for the remote Server or PC as follow:            C:\\program Files\\MyProgram\\MyExe"),
        this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    outer->addWidget(note);

    const XpBottom bottom = makeXpBottom(this);
    bottom.panel->setToolTip(QStringLiteral("Select action "));
    ZemCommand1 = makeButton(bottom.panel, QStringLiteral("ZemCommand1"), QStringLiteral("Create"));
    ZemCommand2 = makeButton(bottom.panel, QStringLiteral("ZemCommand2"), QStringLiteral("Cancel"));
    bottom.row->addWidget(ZemCommand1);
    bottom.row->addWidget(ZemCommand2);
    outer->addWidget(bottom.panel);
    connect(ZemCommand1, &QPushButton::clicked, this, &CreateProcess::ZemCommand1_Click);
    connect(ZemCommand2, &QPushButton::clicked, this, &CreateProcess::ZemCommand2_Click);
    pressOnEscape(this, ZemCommand2);
    styleXpHeader(header);
}

void CreateProcess::ZemCommand1_Click() {
    if (!isSignalConnected(QMetaMethod::fromSignal(&CreateProcess::createAsked))) {
        close(); // the manager has gone: there is no connection to start anything on
        return;
    }
    QPointer<CreateProcess> self(this);
    Q_EMIT createAsked();
    if (self)
        hide();
}

void CreateProcess::ZemCommand2_Click() {
    close();
}

} // namespace kv
