#pragma once

// The table of alert editors: one row per editor window, all built by the one editor window class.

#include "editors/EditorSpec.h"

#include <QList>

namespace kv {

class EditorSpecs final {
public:
    static const QList<EditorSpec>& all();
    static const EditorSpec* find(const QString& name);

    // Messages of the input check. The examples are reserved names that reach nobody.
    static QString gatewayMissing();
    static QString senderMissing();
    static QString recipientMissing();        // "Recipient missing, format (...)"
    static QString recipientMissingNoBlank(); // "Recipient missing,format (...)"
    static QString subjectMissing();          // "Subject missing"
    static QString scriptOutsideFolder();     // "Script must be inside the script folder"
    static QString saved();                   // " Alert registred & active "
};

} // namespace kv
