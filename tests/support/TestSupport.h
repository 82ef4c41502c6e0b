#pragma once

// What every test needs: a fresh application folder and the rows of a table. No widgets here, so the
// tests of the widget-free libraries link no QtWidgets; the recorders are in tests/support/ui.

#include "common/MachineFacts.h"

#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

namespace kv::test {

// A new application folder, prepared as the start-up does (unless asked not to), removed at the end.
class TempAppFolder final {
public:
    explicit TempAppFolder(bool prepare = true);
    ~TempAppFolder();
    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    QStringList prepareErrors() const { return m_errors; }

private:
    QTemporaryDir m_dir;
    QStringList m_errors;
};

// The machine as a test tells it, installed while it lives; an empty host name is a failed look-up.
class FakeMachine final : public MachineFactsSource {
public:
    explicit FakeMachine(const QString& host, const QString& system = QStringLiteral("/sys32"),
                         const QString& windows = QStringLiteral("/win"));
    ~FakeMachine() override;
    QString hostName() const override { return m_host; }
    QString systemFolder() const override { return m_system; }
    QString windowsFolder() const override { return m_windows; }

private:
    QString m_host, m_system, m_windows;
};

// Every row of `table` in rowid order, read on a connection of its own that is closed after. When the
// file or the table can't be read returns nothing and sets `error`.
QList<QSqlRecord> tableRecords(const QString& dbPath, const QString& table, QString* error = nullptr);

// The same rows as column -> value.
QList<QVariantMap> tableRows(const QString& dbPath, const QString& table);

// The same rows as texts in column order; a NULL shows as "<null>" (so an empty value stays an empty
// text) and a failed read as the one row "<error> ...".
QList<QStringList> tableTexts(const QString& dbPath, const QString& table);

// A fixture file under tests/fixtures.
QString fixture(const QString& name);

} // namespace kv::test
