#include "admin/EnumServices.h"

#include "platform/Management.h"
#include "platform/Ui.h"

#include <cmath>

namespace kv {

void ListWin32Services(quint32 state, const QString& machine, std::optional<QStringList>& names,
                       QWidget* parent) {
    using namespace platform;
    quint32 lastError = 0;
    std::unique_ptr<ServiceManagerHandle> manager =
        locator().OpenSCManager(machine, scm::kEnumerate, &lastError);
    if (!manager)
        return;
    const ServiceEnumeration probe = manager->EnumServicesStatus(scm::kWin32Services, state, 0);
    if (probe.succeeded) {
        names = QStringList(); // nothing to list needs no buffer
        return;
    }
    if (probe.lastError != scm::kMoreData) {
        ui::MsgBox(parent, QStringLiteral("LastDLLError = ") + QString::number(probe.lastError),
                   QMessageBox::Ok, QMessageBox::NoIcon);
        return;
    }
    // whole entries, one more than the bytes asked for hold (halves to the even one)
    const auto entries = quint32(std::nearbyint(double(probe.bytesNeeded) / scm::kEntryBytes + 1));
    const ServiceEnumeration read =
        manager->EnumServicesStatus(scm::kWin32Services, state, entries * scm::kEntryBytes);
    if (!read.succeeded) {
        ui::MsgBox(parent,
                   QStringLiteral("EnumServicesStatus failed. LastDllError = ") +
                       QString::number(read.lastError),
                   QMessageBox::Ok, QMessageBox::NoIcon);
        return;
    }
    names = read.names;
}

} // namespace kv
