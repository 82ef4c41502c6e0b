#include "console/ConsoleMenu.h"

namespace kv {

namespace {

ConsoleMenuEntry entry(int group, int item, const QString& caption, ConsoleMenuEntry::Action action,
                       std::optional<Kind> kind = std::nullopt,
                       ParserFlavour flavour = ParserFlavour::Alarm) {
    ConsoleMenuEntry e;
    e.group = group;
    e.item = item;
    e.caption = caption;
    e.action = action;
    e.kind = kind;
    e.flavour = flavour;
    return e;
}

} // namespace

QString ConsoleMenuEntry::fileMask() const {
    if (action != Action::FileView || !kind)
        return {};
    return QLatin1Char('*') + (flavour == ParserFlavour::Alarm ? QStringLiteral("Alarm") : QString()) +
           engineWord(*kind) + QStringLiteral(".log");
}

QStringList ConsoleMenu::groupCaptions() {
    return {QStringLiteral("Running alerts"), QStringLiteral("View alarms"), QStringLiteral("View logs"),
            QStringLiteral("Exporting")};
}

const QList<ConsoleMenuEntry>& ConsoleMenu::entries() {
    static const QList<ConsoleMenuEntry> table = [] {
        using A = ConsoleMenuEntry::Action;
        QList<ConsoleMenuEntry> t;
        const QString loaded = QStringLiteral("loaded");
        const QString noFile = QStringLiteral("No log file selected!");
        t << entry(1, 1, QStringLiteral("All alerts"), A::AlertView);
        const QList<QPair<QString, Kind>> alerts{{QStringLiteral("Perfmon alerts"), Kind::Perfmon},
                                                 {QStringLiteral("Service alerts"), Kind::Service},
                                                 {QStringLiteral("Process alerts"), Kind::Process},
                                                 {QStringLiteral("Share alerts"), Kind::Share},
                                                 {QStringLiteral("Printer alerts"), Kind::Printer},
                                                 {QStringLiteral("Winsock alerts"), Kind::Socket},
                                                 {QStringLiteral("Action scripts"), Kind::Action}};
        for (int i = 0; i < alerts.size(); ++i)
            t << entry(1, i + 2, alerts.at(i).first, A::AlertView, alerts.at(i).second);
        struct File {
            const char* caption;
            Kind kind;
        };
        const File alarms[] = {{"Perfmon alarms", Kind::Perfmon}, {"Service alarms", Kind::Service},
                               {"Process alarms", Kind::Process}, {"Share alarms", Kind::Share},
                               {"Printer alarms", Kind::Printer}, {"Socket alarms", Kind::Socket},
                               {"Scripts alarms", Kind::Action}};
        int item = 0;
        for (const File& f : alarms) {
            ConsoleMenuEntry e =
                entry(2, ++item, QLatin1String(f.caption), A::FileView, f.kind, ParserFlavour::Alarm);
            e.waitDuringChoice = f.kind == Kind::Perfmon || f.kind == Kind::Service || f.kind == Kind::Action;
            e.endText = loaded;
            e.failText = noFile;
            t << e;
        }
        const File logs[] = {{"Perfmon logs", Kind::Perfmon}, {"Service logs", Kind::Service},
                             {"Process logs", Kind::Process}, {"Share logs", Kind::Share},
                             {"Printer logs", Kind::Printer}, {"Socket logs", Kind::Socket},
                             {"Scripts logs", Kind::Action}};
        item = 0;
        for (const File& f : logs) {
            ConsoleMenuEntry e =
                entry(3, ++item, QLatin1String(f.caption), A::FileView, f.kind, ParserFlavour::Log);
            e.endText = loaded;
            e.failText = f.kind == Kind::Printer ? QStringLiteral("Operation aborted") : noFile;
            e.cleaningTexts = f.kind == Kind::Process;
            t << e;
        }
        t << entry(4, 1, QStringLiteral("Export to html"), A::ExportHtml);
        t << entry(4, 2, QStringLiteral("Export to Excel"), A::ExportCsv);
        t << entry(4, 3, QStringLiteral("Export to txt file"), A::ExportText);
        return t;
    }();
    return table;
}

const ConsoleMenuEntry* ConsoleMenu::find(int group, int item) {
    for (const ConsoleMenuEntry& e : entries())
        if (e.group == group && e.item == item)
            return &e;
    return nullptr;
}

} // namespace kv
