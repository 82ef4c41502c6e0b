#pragma once

// Appends one Alert row to Schedule.mdb on the window's own connection. The file is never created:
// a missing file, a missing table or a refused write is an error that names its cause.

#include "editors/AlertRow.h"

#include <QString>

namespace kv {

class DbConnection;

class AlertStore final {
public:
    explicit AlertStore(DbConnection& connection);

    // One INSERT in its own transaction; the connection is open only for the call. Nothing is
    // stored when it fails, and a later call starts afresh.
    bool append(const AlertRow& row, QString* error);

private:
    bool insert(const AlertRow& row, const QString& path, QString* cause);

    DbConnection& m_connection;
};

} // namespace kv
