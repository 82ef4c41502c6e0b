#include "app/CommandLine.h"
#include "platform/Signals.h"
#include "platform/SshTransport.h"
#include "shell/MDIConsole.h"
#include "shell/StartConsole.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char* argv[]) {
    // started by ssh as its askpass program: hand the password over and end, before anything else
    if (const int status = kv::platform::answerAskpass(); status >= 0)
        return status;
    // before QApplication: --help, --version and a missing display need no window and no folder
    const kv::StartOptions options = kv::readCommandLine(argc, argv);
    if (options.exitCode >= 0)
        return options.exitCode;

    kv::StartFontConfiguration(); // read while the application is made
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrova"));
    QApplication::setApplicationVersion(QLatin1String(kv::kConsoleVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrova")); // kestrova.desktop, for Wayland
    kv::MDIConsole* console = kv::StartConsole(options.home);
    // SIGTERM and SIGINT end the console as closing its main window does
    kv::platform::endOnSignals([main = QPointer<kv::MDIConsole>(console)] {
        if (main)
            main->close();
        QCoreApplication::quit();
    });
    return app.exec();
}
