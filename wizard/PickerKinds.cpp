#include "wizard/PickerKinds.h"

namespace kv {

const QList<PickerKind>& PickerKinds::all() {
    using L = PickerKind::Listing;
    using B = PickerKind::EnumBox;
    static const QList<PickerKind> kinds{
        {"WMISelectService", " Service to control", "Select Service to control", "ComboService", "Service",
         "Select service", "Server", "Select action ", "Service missing", "SelectServicesAlerts", L::Service,
         B::ServiceTwoBoxes, true, true, true, true},
        {"WMISelectProcess", " Process to control", "Select Process to control", "ComboProcess", "Process",
         "Select process", "Server", "Select action", "Process missing", "SelectProcessesAlerts", L::Process,
         B::Warning, false, false, false, true},
        {"WMISelectPrinter", " Printer to control", "Select Printer to control", "ComboPrinter", "Printer",
         "", "Server ", "Select action ", "Printer missing", "SelectPrintersAlerts", L::Printer, B::Plain,
         false, false, true, false},
        {"WMISelectShare", " Share to control", "Select Share to control", "ComboShare", "Share",
         "Select share", "Server", "Select action ", "Share missing", "SelectSharesAlerts", L::Share,
         B::Plain, false, false, true, true},
    };
    return kinds;
}

const PickerKind* PickerKinds::find(const QString& name) {
    for (const PickerKind& kind : all())
        if (kind.name == name)
            return &kind;
    return nullptr;
}

} // namespace kv
