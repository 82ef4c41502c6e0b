#pragma once

// The domain and server boxes of the pickers and live windows: the domains of the browse list, and
// the servers of the domain the domain box shows. Each window fills them on a real entry
// (onComboEntry) and says a failure in its own words.

class QComboBox;

namespace kv {

// The domains into `domain`; false when they cannot be listed (the box is left empty).
bool fillDomainBox(QComboBox* domain);
// The servers of the domain `domain` shows into `server`; false when they cannot be listed.
bool fillServerBox(QComboBox* server, const QComboBox* domain);

} // namespace kv
