#pragma once

// The inventory of a listing: one log a server, kind and day under the kind's inventory folder, and
// the HTML page made from such a log. The log is written to a temporary file that replaces the day's
// file only when the listing ends normally, so a listing that breaks off keeps the earlier log.

#include "common/AppFolder.h"

#include <QDateTime>
#include <QLocale>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;

namespace kv {

struct InventoryKind {
    Known folder;
    QString suffix;          // "Services.log"
    QString pattern;         // the dialog's mask, "*Services.log"
    QString headingCell;     // "<td align=center> Listing for services"
    QStringList columnCells; // after Date, Time, Domain, Server
    bool tableTwice = false; // the page opens its borderless table once more before the banner
};

InventoryKind serviceInventory();

class InventoryLog final {
public:
    InventoryLog() = default;
    ~InventoryLog();
    InventoryLog(const InventoryLog&) = delete;
    InventoryLog& operator=(const InventoryLog&) = delete;

    // Letters, digits, ".", "-" and "_" stay; every other character becomes "_".
    static QString sanitisedServer(const QString& server);
    // server "-" MMddyyyy suffix
    static QString fileName(const QString& server, const QDate& day, const QString& suffix);
    // Blanks become "_", then commas "/".
    static QString fieldText(const QString& value);
    static QString line(const QDateTime& when, const QString& domain, const QString& server,
                        const QStringList& fields, const QLocale& locale = QLocale());

    // Starts the day's log of `server` in `folder`; false (and nothing written later) when the
    // temporary file can't be made, error() then telling why.
    bool begin(const QString& folder, const QString& server, const QDate& day, const QString& suffix);
    void write(const QString& line);
    // The normal end: the day's file is replaced. False when it could not be, error() telling why.
    bool commit();
    // A listing that broke off: the day's file stays as it was.
    void discard();
    bool isOpen() const { return m_file != nullptr; }
    QString path() const { return m_path; }
    // "The inventory log PATH cannot be written: CAUSE" once begin() or commit() failed, else empty.
    QString error() const { return m_error; }

private:
    void fail();

    std::unique_ptr<QSaveFile> m_file;
    QString m_path;
    QString m_error;
};

namespace inventory {

// The chosen file's name less a final ".log" in any case.
QString baseName(const QString& chosenPath);

// Writes the page of `log` into `page`. False when a read or a write failed.
bool writePage(QIODevice* page, QIODevice* log, const InventoryKind& kind, const QString& baseName,
               const QString& cssPath, const QString& bannerPath, const QDateTime& now,
               const QLocale& locale = QLocale());

// The page of the chosen log, into the kind's folder; its path, or empty when nothing was written
// (the earlier page of that name then stays).
QString exportPage(const QString& chosenLog, const InventoryKind& kind,
                   const QDateTime& now = QDateTime::currentDateTime());

} // namespace inventory
} // namespace kv
