#include "common/NetServerEnum.h"

#include "common/AppFolder.h"
#include "common/MachineFacts.h"
#include "common/TextDecoder.h"

#include <QFile>
#include <QHostInfo>
#include <QRegularExpression>
#include <QSet>

namespace kv {

namespace {

struct BrowseEntry {
    QString domain;
    QString server; // empty: the domain alone
};

std::optional<QList<BrowseEntry>> readBrowseList() {
    QList<BrowseEntry> entries{{LocalDomainName(), GetComputerNameText()}};
    QFile file(AppFolder::path(Known::NetworkList));
    if (!file.exists())
        return entries;
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    LineReader reader(&file);
    QString line;
    while (reader.next(line)) {
        const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        entries.append({words.at(0), words.size() > 1 ? words.at(1) : QString()});
    }
    if (reader.failed() || reader.tooLong())
        return std::nullopt;
    return entries;
}

} // namespace

QString LocalDomainName() {
    const QString dns = QHostInfo::localDomainName().trimmed();
    return dns.isEmpty() ? QStringLiteral("WORKGROUP") : dns;
}

int ListNetServers(const QString& domain, std::optional<QStringList>& names, quint32 serverType) {
    const auto entries = readBrowseList();
    if (!entries)
        return 0;
    QStringList found;
    if (serverType == SV_TYPE_DOMAIN_ENUM) {
        QSet<QString> seen; // case-folded: a lookup per line keeps long lists linear
        for (const BrowseEntry& e : *entries)
            if (const QString folded = e.domain.toCaseFolded(); !seen.contains(folded)) {
                seen.insert(folded);
                found << e.domain;
            }
    } else {
        const QString wanted = domain.isEmpty() ? LocalDomainName() : domain;
        bool known = false;
        for (const BrowseEntry& e : *entries) {
            if (e.domain.compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            known = true;
            if (!e.server.isEmpty())
                found << e.server;
        }
        if (!known)
            return 0;
    }
    names = found;
    return int(found.size());
}

} // namespace kv
