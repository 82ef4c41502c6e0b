#include "shell/StartConsole.h"

#include "common/AppFolder.h"
#include "common/AppSetup.h"
#include "platform/Ui.h"
#include "shell/ConsoleWindows.h"
#include "shell/MDIConsole.h"

namespace kv {

MDIConsole* StartConsole(const QString& home) {
    AppFolder::setRoot(AppFolder::resolve(home));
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
