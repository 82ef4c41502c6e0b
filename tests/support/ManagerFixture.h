#pragma once

// The remote managers' tests: a fresh application folder, the dialog and opener recorders and the
// fake machines for each case (ManagerFixture), the window opened with a pinned clock and connected
// to SRV01 of CORP.

#include "admin/RemoteManagerFrame.h"
#include "common/AppFolder.h"
#include "tests/support/TestSupport.h"
#include "tests/support/machine/FakeManagement.h"
#include "tests/support/machine/FakeSsh.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace kv::test {

// One case's world; every window is closed before it goes.
struct ManagerFixture {
    TempAppFolder app;
    UiRecorder ui;
    OpenerRecorder opener;
    std::unique_ptr<FakeManagement> net = std::make_unique<FakeManagement>(); // reset: this machine

    ~ManagerFixture() { closeAllWindows(); }
    FakeManagement::Machine& srv01() { return net->machine(QStringLiteral("SRV01")); }

    // The day's inventory log `name` in `folder`; "<missing>" when there is none.
    static QString inventory(Known folder, const QString& name) {
        QFile file(QDir(AppFolder::path(folder)).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("<missing>");
    }
};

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

// A case of a manager on another machine, reached through the real locator and a fake ssh client.
struct SshManagerFixture {
    TempAppFolder app;
    UiRecorder ui;
    FakeSsh ssh;

    ~SshManagerFixture() { closeAllWindows(); }
};

// Column `c` of every list row.
inline QStringList managerColumn(RemoteManagerFrame* w, int c) {
    QStringList out;
    for (int r = 0; r < w->objectRows().rowCount(); ++r)
        out << w->objectRows().cell(r, c);
    return out;
}

// The first `columns` cells of list row `r`.
inline QStringList managerRow(RemoteManagerFrame* w, int r, int columns) {
    QStringList out;
    for (int c = 0; c < columns; ++c)
        out << w->objectRows().cell(r, c);
    return out;
}

} // namespace kv::test
