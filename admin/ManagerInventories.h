#pragma once

// The inventory kinds of the process, printer and share listings.

#include "admin/Inventory.h"

namespace kv {

InventoryKind processInventory();
InventoryKind printerInventory();
InventoryKind shareInventory();

} // namespace kv

class QWidget;

namespace kv {

// "View in internet browser": the kind's log chosen in its folder, made into a page and opened.
void viewInventoryPage(QWidget* parent, const InventoryKind& kind, const QDateTime& now);

} // namespace kv
