#pragma once

// The four resource pickers (services, processes, printers, shares), one row each.

#include <QList>
#include <QString>

namespace kv {

struct PickerKind {
    enum class Listing { Service, Process, Printer, Share };
    // How a failed domain or server enumeration is told.
    enum class EnumBox { Warning, Plain, ServiceTwoBoxes };

    QString name;        // "WMISelectService"
    QString caption;     // window caption
    QString header;      // header title
    QString comboName;   // "ComboService"
    QString comboLabel;  // "Service"
    QString hint;        // beside the resource combo; empty: none
    QString serverLabel; // "Server", "Server " in the printer picker
    QString bottomTip;   // tooltip of xpPanelB
    QString missing;     // "Service missing"
    QString chooser;     // "SelectServicesAlerts"
    Listing listing = Listing::Service;
    EnumBox enumBox = EnumBox::Warning;
    bool dropsOnDomainEntry = false; // entering the domain or server combo disconnects first
    bool emptiesPanelsAtConnect = false;
    bool warnsEmptyServer = true; // "No server selected..."
    bool closesConsole = true;    // closes the graphical-reports hub at load
};

namespace PickerKinds {
const QList<PickerKind>& all();
const PickerKind* find(const QString& name);
} // namespace PickerKinds

} // namespace kv
