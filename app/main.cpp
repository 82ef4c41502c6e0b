#include "app/CommandLine.h"
#include "shell/StartConsole.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // before QApplication: --help, --version and a missing display need no window and no folder
    const kv::StartOptions options = kv::readCommandLine(argc, argv);
    if (options.exitCode >= 0)
        return options.exitCode;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrova"));
    QApplication::setApplicationVersion(QLatin1String(kv::kConsoleVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrova")); // kestrova.desktop, for Wayland
    kv::StartConsole(options.home);
    return app.exec();
}
