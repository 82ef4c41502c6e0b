#pragma once

#include <QString>

namespace kv {

// The five classification texts of an alert, in screen order.
struct OptionalTexts {
    QString customer;
    QString manager;
    QString severity;
    QString dashboard;
    QString site;
};

} // namespace kv
