#pragma once

// What an editor holds when it saves: the values an Alert row is composed of.

#include "common/Kinds.h"
#include "optional/OptionalTexts.h"

#include <QString>

namespace kv {

struct AlertInput {
    AlertFamily family = AlertFamily::Log;
    Kind kind = Kind::Service;
    QString domain;     // Text1
    QString server;     // Text2
    QString resource;   // Text3: service, counter path, port, share, printer or process
    QString rule;       // Text4, counters
    QString alarmValue; // Text10, counters
    QString gateway;    // Text5, mail
    QString sender;     // Text6, mail
    QString recipient;  // Text7, mail
    QString script;     // script name relative to the script folder, script family
    QString subject;
    QString status;      // status word; counters store none
    QString smtpControl; // "1" or "0" as PingSMTP holds it, mail
    QString month;
    QString day;
    QString hour;
    QString minute;
    OptionalTexts optional; // an empty one is stored as "None"
    bool sqlPush = false;
};

} // namespace kv
