#include "shell/StartConsole.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kv::StartConsole();
    return app.exec();
}
