#pragma once

// One new row of the table Alert, composed from an editor's values. Columns the writer does not set
// stay null.

#include "editors/AlertInput.h"

#include <QList>
#include <QVariant>

namespace kv {

class AlertRow final {
public:
    static AlertRow compose(const AlertInput& input);

    // Null when the writer leaves the column unset; columns match without regard to case.
    QVariant value(const QString& column) const;
    bool isSet(const QString& column) const { return !value(column).isNull(); }

    // In the order of the table's declared columns.
    const QList<QVariant>& values() const { return m_values; }

private:
    AlertRow();
    void set(const QString& column, const QVariant& value);

    QList<QVariant> m_values;
};

} // namespace kv
