#pragma once

// The remote managers' tests open their window with a pinned clock and connect it to SRV01 of CORP
// on the fake machines.

#include "admin/RemoteManagerFrame.h"
#include "widgets/WindowRegistry.h"

#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QTest>

namespace kv::test {

template <class Manager> Manager* openManager(const QString& name, const QDateTime& when) {
    auto* w = WindowRegistry::instance().open<Manager>(name);
    w->now = [when] { return when; };
    return w;
}

template <class Manager> Manager* connectToSrv01(Manager* w) {
    w->ComboDomaine->setEditText(QStringLiteral("CORP"));
    w->ComboServer->setEditText(QStringLiteral("SRV01"));
    QTest::mouseClick(w->butConnect, Qt::LeftButton);
    return w;
}

// The first `columns` cells of list row `r`.
inline QStringList managerRow(RemoteManagerFrame* w, int r, int columns) {
    QStringList out;
    for (int c = 0; c < columns; ++c)
        out << w->objectRows().cell(r, c);
    return out;
}

} // namespace kv::test
