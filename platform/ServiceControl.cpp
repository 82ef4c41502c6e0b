#include "platform/ServiceControl.h"

namespace kv::platform::scm {

int stateOfWord(const QString& word) {
    static const char* const kWords[] = {"Stopped",          "Start Pending", "Stop Pending", "Running",
                                         "Continue Pending", "Pause Pending", "Paused"};
    for (int i = 0; i < 7; ++i)
        if (word.compare(QLatin1String(kWords[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

quint32 enumerationBytes(const QStringList& names, const QStringList& displayNames) {
    quint32 bytes = 0;
    for (int i = 0; i < names.size(); ++i)
        bytes += kEntryBytes + quint32(names.at(i).toUtf8().size() + 1) +
                 quint32(displayNames.value(i).toUtf8().size() + 1);
    return bytes;
}

bool isServiceName(const QString& name) {
    if (name.isEmpty() || name.size() > 250 || name.startsWith(QLatin1Char('-')))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == ':' || u == '_' || u == '.' || u == '-' || u == '@';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace kv::platform::scm
