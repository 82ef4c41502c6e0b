#pragma once

// Domains of the network and servers of a domain, from the browse list: the local computer under
// its own domain (its DNS domain, else WORKGROUP), then the pairs "DOMAIN SERVER" of Network.txt in
// the application folder, one a line (a line with a domain alone names a domain without servers).

#include <QStringList>
#include <optional>

namespace kv {

constexpr quint32 SV_TYPE_DOMAIN_ENUM = 0x80000000u;
constexpr quint32 SV_TYPE_ALL = 0xFFFFFFFFu;

// The domains (type SV_TYPE_DOMAIN_ENUM) or the servers of `domain` (SV_TYPE_ALL; an empty domain
// means the local computer's). On success `names` is set to the names in the order of the source and
// the count is returned; on failure (an unreadable Network.txt, an unknown domain) `names` is left
// untouched, so a caller that passes an unset optional tells failure from an empty list.
int ListNetServers(const QString& domain, std::optional<QStringList>& names, quint32 serverType);

// The local computer's domain in the browse list.
QString LocalDomainName();

} // namespace kv
