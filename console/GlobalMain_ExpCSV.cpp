#include "console/GlobalMain_ExpCSV.h"

#include "console/Console_Main.h"
#include "platform/Ui.h"
#include "widgets/NamedControls.h"
#include "widgets/XpPanels.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

GlobalMain_ExpCSV::GlobalMain_ExpCSV(Console_Main* console)
    : QDialog(console)
    , m_console(console) {
    setObjectName(QStringLiteral("GlobalMain_ExpCSV"));
    setWindowTitle(QStringLiteral("Expot to CSV"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const XpHeader header = makeXpHeader(this, QStringLiteral("Image1"), QStringLiteral("Label3"),
                                         QStringLiteral("Export to csv"));
    styleXpHeader(header);
    outer->addWidget(header.panel);

    QGroupBox* frame = makeFrame(this, QStringLiteral("xpFrame2"), QStringLiteral("Parser parameters"));
    auto* grid = new QGridLayout(frame);
    txtSeparate = makeLineEdit(frame, QStringLiteral("txtSeparate"));
    txtSeparate->setText(QStringLiteral(";"));
    txtEnclose = makeLineEdit(frame, QStringLiteral("txtEnclose"));
    grid->addWidget(makeLabel(frame, QStringLiteral("Label1"), QStringLiteral("Source  parser"), txtSeparate),
                    0, 0);
    grid->addWidget(txtSeparate, 0, 1);
    grid->addWidget(makeLabel(frame, QStringLiteral("Label2"),
                              QStringLiteral("Destination parser (optional)"), txtEnclose),
                    1, 0);
    grid->addWidget(txtEnclose, 1, 1);
    outer->addWidget(frame);

    const XpBottom bottom = makeXpBottom(this);
    bottom.panel->setToolTip(QStringLiteral("Select action "));
    cmdCancel = makeButton(bottom.panel, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    cmdAccept = makeButton(bottom.panel, QStringLiteral("cmdAccept"), QStringLiteral("Export"));
    cmdAccept->setDefault(true);
    bottom.row->addStretch();
    bottom.row->addWidget(cmdCancel);
    bottom.row->addWidget(cmdAccept);
    outer->addWidget(bottom.panel);
    connect(cmdAccept, &QPushButton::clicked, this, &GlobalMain_ExpCSV::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &GlobalMain_ExpCSV::cmdCancel_Click);
}

void GlobalMain_ExpCSV::cmdAccept_Click() {
    if (m_console->StrTableName.isEmpty()) {
        ui::MsgBox(this, QStringLiteral("No selection available"), QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    try {
        // a failure is told by the export itself; the dialog closes either way
        m_console->ExportCsvWith(txtSeparate->text(), txtEnclose->text(), this);
    } catch (...) {
        ui::MsgBox(this, QStringLiteral("The CSV file could not be written."), QMessageBox::Ok,
                   QMessageBox::Warning);
    }
    accept();
}

void GlobalMain_ExpCSV::cmdCancel_Click() {
    reject();
}

} // namespace kv
