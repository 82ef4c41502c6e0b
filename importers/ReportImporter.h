#pragma once

// The import of one engine log or alarm file into `Export` of its kind's report database, with no
// window: the console picks the file and shows the result. One import is one transaction on one
// connection: `Export` is emptied and refilled in it, and any failure leaves the table as it was.

#include "common/Schema.h"
#include "importers/ReportParser.h"

#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>

class QIODevice;

namespace kv {

struct ImportProgress {
    qint64 linesRead = 0;
    qint64 rowsStored = 0;
    qint64 bytesRead = 0;
    qint64 bytesTotal = -1; // -1 when the device cannot tell
};

// Which side an import failed on.
enum class ImportFailure {
    None,
    File,     // the file cannot be opened or read
    Database, // the database cannot be opened, emptied or written
    Running,  // another import into the same database file is under way
    Stopped,  // the stop flag was raised; nothing was imported
};

struct ImportResult {
    bool ok = false;
    ImportFailure failure = ImportFailure::None;
    qint64 rowsStored = 0; // rows in `Export` after the import; 0 when it failed
    qint64 linesRead = 0;
    qint64 rowsRemoved = 0; // rows the emptying took out of `Export`; 0 when it failed (rolled back)
    QString error;          // names the cause and the file or database; empty on success
    // The first and last rowid stored, when each row's rowid is the one before's plus one: the
    // table then holds exactly the rowids first..last. Unset on failure, with no rows, or with a gap.
    std::optional<std::pair<qint64, qint64>> rowidRange;
    // Per column of `Export`, in the table's field order: the most characters (as LENGTH() counts
    // them) of a value stored. Empty on failure.
    QList<int> longest;
};

class ReportImporter final {
public:
    using Progress = std::function<void(const ImportProgress&)>;

    ReportImporter(Kind kind, ParserFlavour flavour);

    // The database to fill; by default the kind's report database in the application folder.
    void setDatabasePath(const QString& path) { m_databasePath = path; }
    QString databasePath() const;

    // Called on the importing thread once the table is emptied, then about every EventIntervalMs
    // and once at the end. It serves no events: a window imports on a worker thread.
    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Read on the importing thread between lines; once raised, the import stops and rolls back.
    void setStopFlag(const std::atomic_bool* stop) { m_stop = stop; }

    // Called with the parser of each row once it is stored, so a caller can note what the rows hold
    // without reading the table again. The rows count only when the import succeeds.
    using RowObserver = std::function<void(const ReportParser&)>;
    void setRowObserver(RowObserver observer) { m_rowObserver = std::move(observer); }

    ImportResult importFile(const QString& file);
    // `device` is open for reading; `name` names it in error texts.
    ImportResult importDevice(QIODevice* device, const QString& name);

    static constexpr int EventIntervalMs = 50;

private:
    Kind m_kind;
    ParserFlavour m_flavour;
    QString m_databasePath;
    Progress m_progress;
    RowObserver m_rowObserver;
    const std::atomic_bool* m_stop = nullptr;
};

// True while an import into that database file runs (on any thread).
bool importRunningInto(const QString& databasePath);

} // namespace kv
