#pragma once

// Turns the value text of a graph row into the charted value and the status it counts as. Texts are
// compared exactly, case included; a text that the map reads as a number must be one.

#include "reports/GraphProfile.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace kv {

class StatusMap final {
public:
    // The missing-value marker: a failed check.
    static constexpr qint64 Missing = 9999;
    static constexpr qint64 Unit = 10000; // values are ten-thousandths, as the charts keep them

    struct Mapped {
        bool ok = false;
        qint64 units = 0; // the value in ten-thousandths
        int counted = -1; // index into the window's counted words; -1 when none
    };

    explicit StatusMap(StatusMapKind kind, const QLocale& locale = QLocale());

    Mapped map(const QString& text) const;

    // A decimal number written with a point, else in the locale's own way (its separator, its
    // grouping); nothing else: no blanks, no empty text, nothing beyond the charts' range.
    static bool readNumber(const QString& text, const QLocale& locale, qint64* units);

private:
    StatusMapKind m_kind;
    QLocale m_locale;
};

} // namespace kv
