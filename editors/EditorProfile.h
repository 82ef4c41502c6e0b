#pragma once

// One alert editor: its window name and the texts and variations that set it apart from the others.

#include "common/Kinds.h"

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
    QString recipientMissing; // mail
    QString scriptMissing;    // script
    bool perfmonSchedule = false;
    bool clearsText9 = false;

    // object names that follow from the family and the kind
    QString headerLabelName() const;
    QString imageName() const;
};

} // namespace kv
