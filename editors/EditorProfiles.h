#pragma once

// The table of alert editors: one row per editor window, all built by the one editor window class.

#include "editors/EditorProfile.h"

#include <QList>

namespace kv {

class EditorProfiles final {
public:
    static const QList<EditorProfile>& all();
    static const EditorProfile* find(const QString& name);

    // Messages of the input check. The examples are reserved names that reach nobody.
    static QString gatewayMissing();
    static QString senderMissing();
    static QString recipientMissing();        // "Recipient missing, format (...)"
    static QString recipientMissingNoBlank(); // "Recipient missing,format (...)"
    static QString hoursMissing();            // the scheduler's fixed time without an hour
    static QString minutesMissing();          // ... without a minute
    static QString subjectMissing();          // "Subject missing"
    static QString scriptOutsideFolder();     // "Script must be inside the script folder"
    static QString saved();                   // " Alert registred & active "
};

} // namespace kv
