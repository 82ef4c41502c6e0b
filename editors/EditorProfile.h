#pragma once

// One alert editor: its window name and the texts and variations that set it apart from the others.

#include "common/Kinds.h"
#include "schedule/ScheduleVariant.h"

#include <QString>

namespace kv {

struct EditorProfile {
    QString name; // object name and registry key
    AlertFamily family = AlertFamily::Log;
    Kind kind = Kind::Service;
    QString title;  // window title, blanks included
    QString header; // header label text
    QString resourceLabel;
    QString domainLabel;
    QString serverLabel;
    QString serverFrame; // "Server informations" / "Server Informations"
    QString familyFrame; // "Smtp Parameters", "Script Parameters", "Subject", ...
    QString subjectLabel;
    QString cancelCaption;
    QString targetMissing; // mail: the recipient is missing; script: the script is; log: none
    ScheduleVariant schedule = ScheduleVariant::Standard;
    bool clearsText9 = false;    // the save empties the status carrier as well
    QString imageName;           // object name of the header picture
    QString headerLabelName;     // object name of the header title
    QString recipientLabel;      // mail: the label of Text7, blanks included
    bool resourceCarrier = true; // Text3; the scheduler watches no resource
    bool localCarriers = false;  // Text1 "Local" and Text2 this computer's name, filled at load
    QString fixedStatus;         // the Status word of an editor without status options ("NO_RULE")
};

} // namespace kv
