// startup_bench console|bare [--home DIR]: starts the console as its executable does, in DIR, or a
// bare QMainWindow of the same size (its peer), and ends the process
// at the window's first paint once its start-up is done. Timed from outside, start to exit: the
// process start, the application, the start-up steps and the window on the screen, no tear-down.
// run_startup_bench.sh pairs the two.

#include "shell/MDIConsole.h"
#include "shell/StartConsole.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Ends the process at the first paint of the window it watches.
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [] { std::fflush(stdout); _exit(0); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv) {
    const bool console = argc >= 2 && std::strcmp(argv[1], "console") == 0;
    if (argc < 2 || (!console && std::strcmp(argv[1], "bare") != 0)) {
        std::fprintf(stderr, "usage: startup_bench console|bare [--home DIR]\n");
        return 2;
    }
    const QString home = argc >= 4 && std::strcmp(argv[2], "--home") == 0 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (console)
        kv::StartFontConfiguration(); // as the executable does
    QApplication app(argc, argv);
    QWidget* window = nullptr;
    if (console) {
        QApplication::setApplicationName(QStringLiteral("kestrova"));
        QGuiApplication::setDesktopFileName(QStringLiteral("kestrova"));
        window = kv::StartConsole(home);
    } else {
        auto* bare = new QMainWindow;
        bare->setWindowTitle(QStringLiteral("bare"));
        bare->resize(1100, 760);
        bare->show();
        window = bare;
    }
    FirstPaint done;
    window->installEventFilter(&done);
    window->update();
    return app.exec();
}
