// The main window with the alert catalogue open, on a few sample alerts, saved as a PNG picture.
// Usage: console_screenshot OUTPUT.png (run on a display: tools/screenshot.sh gives it Xvfb).

#include "common/AppFolder.h"
#include "common/AppSetup.h"
#include "common/Db.h"
#include "editors/AlertRow.h"
#include "editors/AlertStore.h"
#include "shell/ConsoleWindows.h"
#include "shell/MDIConsole.h"
#include "widgets/WindowRegistry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

bool addSampleAlerts(QString* error) {
    struct Sample {
        kv::Kind kind;
        const char* server;
        const char* resource;
        int status; // index into the kind's status words, -1 for none
    };
    const Sample samples[] = {
        {kv::Kind::Service, "srv01", "cups.service", 0},
        {kv::Kind::Service, "web1", "nginx.service", 0},
        {kv::Kind::Socket, "web1", "443", 0},
        {kv::Kind::Process, "db1", "postgres", 0},
        {kv::Kind::Share, "files1", "projects", 0},
        {kv::Kind::Printer, "srv01", "office-laser", 0},
        {kv::Kind::Perfmon, "srv01", "\\\\srv01\\Memory\\Available MBytes", -1},
    };
    kv::DbConnection connection;
    kv::AlertStore store(connection);
    for (const Sample& s : samples) {
        kv::AlertInput input;
        input.family = kv::AlertFamily::Log;
        input.kind = s.kind;
        input.domain = QStringLiteral("CORP");
        input.server = QLatin1String(s.server);
        input.resource = QLatin1String(s.resource);
        if (s.status >= 0)
            input.status = kv::statusWords(s.kind).value(s.status);
        if (s.kind == kv::Kind::Perfmon) {
            input.rule = QStringLiteral("<");
            input.alarmValue = QStringLiteral("512");
        }
        input.month = input.day = input.hour = QStringLiteral("all");
        input.minute = QStringLiteral("30,0,");
        if (!store.append(kv::AlertRow::compose(input), error))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrova"));
    if (argc != 2) {
        std::fputs("usage: console_screenshot OUTPUT.png\n", stderr);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);

    QTemporaryDir home; // never the user's own application folder
    kv::AppFolder::setRoot(home.path());
    QString error;
    const QStringList errors = kv::PrepareApplicationFolder();
    if (!errors.isEmpty() || !addSampleAlerts(&error)) {
        std::fprintf(stderr, "console_screenshot: %s\n", qPrintable(errors.join(QLatin1Char('\n')) + error));
        return 1;
    }

    kv::RegisterConsoleWindows();
    auto* console = new kv::MDIConsole;
    console->resize(1040, 640);
    console->show();
    console->MDIForm_Load();
    if (QWidget* rules = kv::WindowRegistry::instance().find(QStringLiteral("rules")))
        kv::WindowRegistry::closeWindow(rules); // the catalogue in front, not the start advice
    kv::WindowRegistry::instance().open(QStringLiteral("ViewAlerts"));

    int code = 1;
    // the catalogue fills itself after it is shown: let it, then take the picture
    QTimer::singleShot(1500, console, [&] {
        if (console->grab().save(output, "PNG"))
            code = 0;
        else
            std::fprintf(stderr, "console_screenshot: cannot write %s\n", qPrintable(output));
        console->close();
        QApplication::quit();
    });
    app.exec();
    return code;
}
