/*
 * Fills a combo box with the domain or server names that ListNetServers gives.
 */
#include "widgets/DomainServerBoxes.h"

#include "common/NetServerEnum.h"
#include "widgets/ComboBoxes.h"

#include <QComboBox>
#include <optional>

namespace kv {

namespace {

bool fill(QComboBox* box, const QString& domain, quint32 serverType) {
    std::optional<QStringList> names;
    ListNetServers(domain, names, serverType);
    // Refilled on failure too, so no names of an earlier domain stay; an empty list still counts
    // as success.
    fillComboBox(box, names.value_or(QStringList()));
    return names.has_value();
}

} // namespace

bool fillDomainBox(QComboBox* domain) {
    return fill(domain, QString(), SV_TYPE_DOMAIN_ENUM);
}

bool fillServerBox(QComboBox* server, const QComboBox* domain) {
    return fill(server, domain->currentText(), SV_TYPE_ALL);
}

} // namespace kv
