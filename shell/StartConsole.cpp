#include "shell/StartConsole.h"

#include "common/AppFolder.h"
#include "common/AppSetup.h"
#include "platform/Ui.h"
#include "shell/ConsoleWindows.h"
#include "shell/MDIConsole.h"

#include <QApplication>

namespace kv {

MDIConsole* StartConsole() {
    QApplication::setApplicationName(QStringLiteral("kestrova"));
    QApplication::setApplicationVersion(QStringLiteral("5.4.1"));

    AppFolder::setRoot(AppFolder::resolve(QApplication::arguments()));
    // A folder or database that cannot be made is reported; the console starts all the same.
    const QStringList errors = PrepareApplicationFolder();
    if (!errors.isEmpty())
        ui::MsgBox(nullptr, errors.join(QLatin1Char('\n')), QMessageBox::Ok, QMessageBox::Warning);

    RegisterConsoleWindows();
    auto* console = new MDIConsole;
    console->show();
    console->MDIForm_Load();
    return console;
}

} // namespace kv
