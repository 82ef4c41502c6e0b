#pragma once

// The console's side menu: its four groups and the view or export behind each item.

#include "common/Kinds.h"
#include "importers/ReportParser.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

struct ConsoleMenuEntry {
    enum class Action { AlertView, FileView, ExportHtml, ExportCsv, ExportText };
    int group = 0; // from 1
    int item = 0;  // from 1
    QString caption;
    Action action = Action::AlertView;
    std::optional<Kind> kind; // alert views: the kind filtered on (none: every alert); file views: the file's
    ParserFlavour flavour = ParserFlavour::Alarm;
    bool waitDuringChoice = false; // the wait pointer shows while the file dialog is open
    QString endText;               // panel 2 once a file view has imported its file
    QString failText;              // panel 4 when the import fails
    bool cleaningTexts = false;    // "Cleaning Database..." / "Done" in panel 4

    // "*AlarmService.log", "*Service.log": the file mask of a file view.
    QString fileMask() const;
};

class ConsoleMenu final {
public:
    static QStringList groupCaptions();
    static const QList<ConsoleMenuEntry>& entries();
    static const ConsoleMenuEntry* find(int group, int item);
};

} // namespace kv
