#include "common/AppFolder.h"
#include "common/Schema.h"
#include "common/Settings.h"
#include "shell/MDIConsole.h"
#include "shell/StartConsole.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/SideMenu.h"
#include "widgets/WindowRegistry.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QtTest>

using namespace kv;

namespace {

// What was there when the main window was first shown: the dialogs told, the splash, the side menu.
class FirstShow final : public QObject {
public:
    explicit FirstShow(const test::UiRecorder& ui)
        : m_ui(ui) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && told < 0 && watched->objectName() == QLatin1String("MDIConsole")) {
            told = int(m_ui.shown().size());
            const QWidget* splash = WindowRegistry::instance().find(QStringLiteral("Loading"));
            splashUp = splash && splash->isVisible();
            menuGroups = static_cast<MDIConsole*>(watched)->xpSideMenu1->groupCount();
        }
        return QObject::eventFilter(watched, event);
    }
    int told = -1;
    bool splashUp = false;
    int menuGroups = -1;

private:
    const test::UiRecorder& m_ui;
};

} // namespace

class tst_StartConsole final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    // A database that cannot be made is told, naming it, before the main window shows; the console
    // starts all the same and the other databases are made.
    void aDatabaseThatCannotBeMadeIsToldFirstAndTheConsoleStarts();
    // A folder prepared before, less one database: that one is made again, the others only read.
    void aMissingDatabaseIsMadeAgainAndTheOthersAreLeftAsTheyWere();
};

void tst_StartConsole::cleanup() {
    test::closeAllWindows();
}

void tst_StartConsole::aDatabaseThatCannotBeMadeIsToldFirstAndTheConsoleStarts() {
    test::TempAppFolder home(false);
    const QString schedule = home.path(QStringLiteral("Databases/Schedule.mdb"));
    QVERIFY(QDir().mkpath(schedule)); // a folder where the file belongs
    test::UiRecorder ui;
    Settings::setMakerSite(QString());
    FirstShow first(ui);

    QPointer<MDIConsole> console = StartConsole(home.root());
    QVERIFY(console && console->isVisible());
    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(first.told, 1);
    // the main window comes up once, complete: after the splash and the side menu, not before them
    QVERIFY(first.splashUp);
    QCOMPARE(first.menuGroups, 4);
    QCOMPARE(ui.shown().first().icon, QMessageBox::Warning);
    QVERIFY2(ui.lastMessage().startsWith(
                 QStringLiteral("Cannot prepare the database %1: ").arg(QDir::toNativeSeparators(schedule))),
             qPrintable(ui.lastMessage()));
    for (const schema::Database& database : schema::allDatabases())
        if (AppFolder::path(database.file) != schedule)
            QVERIFY2(QFile::exists(AppFolder::path(database.file)),
                     qPrintable(AppFolder::path(database.file)));
    QVERIFY(WindowRegistry::instance().find(QStringLiteral("rules")));
    QVERIFY(!WindowRegistry::instance().find(QStringLiteral("Loading")));
    console->close();
    QVERIFY(!console || !console->isVisible());
}

void tst_StartConsole::aMissingDatabaseIsMadeAgainAndTheOthersAreLeftAsTheyWere() {
    test::TempAppFolder home(false);
    Settings::setMakerSite(QString());
    StartFontConfiguration(); // as the executable starts, the configuration read meanwhile
    QPointer<MDIConsole> console = StartConsole(home.root());
    QVERIFY(console && console->isVisible());
    console->close();
    test::closeAllWindows();

    const QList<schema::Database> databases = schema::allDatabases();
    const QString gone = AppFolder::path(databases.at(1).file);
    QVERIFY(QFile::remove(gone));
    QMap<QString, QDateTime> written;
    for (const schema::Database& database : databases)
        if (const QString path = AppFolder::path(database.file); path != gone)
            written[path] = QFileInfo(path).lastModified();
    test::UiRecorder ui;
    console = StartConsole(home.root());
    QVERIFY(console && console->isVisible());
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(QFile::exists(gone));
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        QCOMPARE(QFileInfo(it.key()).lastModified(), it.value());
        QVERIFY2(!QFile::exists(it.key() + QStringLiteral("-wal")), qPrintable(it.key()));
    }
    console->close();
}

QTEST_MAIN(tst_StartConsole)
#include "tst_StartConsole.moc"
