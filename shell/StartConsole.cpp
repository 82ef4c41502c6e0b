#include "shell/StartConsole.h"

#include "common/AppFolder.h"
#include "common/AppSetup.h"
#include "platform/Ui.h"
#include "shell/ConsoleWindows.h"
#include "shell/MDIConsole.h"

#include <QApplication>
#include <QBuffer>
#include <QDBusConnection>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <fontconfig/fontconfig.h>
#include <future>

namespace kv {

namespace {

// the font configuration being read; a future of std::async joins its thread when the program ends
std::future<void>& fontConfiguration() {
    static std::future<void> reading;
    return reading;
}

// The faces the first windows draw with (the side menu's, the splash's title, the bold headings),
// loaded ahead so that no window waits for its first text.
void loadFirstFonts() {
    const QFont text = QApplication::font();
    QFont heading = text;
    heading.setBold(true);
    QFont title = heading;
    title.setPointSize(text.pointSize() + 6);
    QFont menu(QStringLiteral("Arial"));
    menu.setPointSize(9);
    QFont caption = menu;
    caption.setBold(true);
    for (const QFont& font : {text, heading, title, menu, caption})
        (void)QFontMetrics(font).boundingRect(QStringLiteral("Kestrova"));
}

} // namespace

void StartFontConfiguration() {
    if (!fontConfiguration().valid())
        fontConfiguration() = std::async(std::launch::async, [] { FcInit(); });
}

MDIConsole* StartConsole(const QString& home) {
    // The menu bar asks the session bus whether the desktop shows menus of its own; connecting (with no
    // session running, a bus is started first) is the longest step of the start, so it is begun here and
    // the menu bar is made last. Once made, the connection is the process's, whichever thread asked.
    static const std::future<void> sessionBus =
        std::async(std::launch::async, [] { (void)QDBusConnection::sessionBus().isConnected(); });
    // Likewise the image-format plugins: the menu bar reads its first icon from a file, and for that Qt
    // opens every plugin installed to ask whether it reads the format. Asked here, they are open by then.
    static const std::future<void> imageFormats = std::async(std::launch::async, [] {
        QBuffer nothing;
        (void)QImageReader(&nothing, "png").canRead();
    });
    AppFolder::setRoot(AppFolder::resolve(home));
    // The main window is made, not yet shown, while the databases are prepared.
    MDIConsole* console = nullptr;
    // A folder or database that cannot be made is reported; the console starts all the same.
    const QStringList errors = PrepareApplicationFolder([&console] {
        RegisterConsoleWindows();
        // Nothing waits for the reading begun: it is done by now, and were it not, Qt would read the
        // configuration on its own (fontconfig keeps whichever is made first).
        loadFirstFonts();
        console = new MDIConsole;
    });
    if (!errors.isEmpty())
        ui::MsgBox(nullptr, errors.join(QLatin1Char('\n')), QMessageBox::Ok, QMessageBox::Warning);

    // shown by its start-up, once the splash is up and the side menu built: painted once, complete
    console->MDIForm_Load();
    return console;
}

} // namespace kv
