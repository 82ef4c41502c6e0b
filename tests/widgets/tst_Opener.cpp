/*
 * Checks what OpenWebPage and OpenLocalFile hand to the desktop and what they tell the operator
 * when they refuse. An OpenerRecorder takes the place of the desktop and a UiRecorder collects the
 * messages, so no browser or dialog appears. The web tests store a site address in the settings of
 * a temporary application folder, then ask for a page of that site. The file test asks for paths
 * inside and outside that folder.
 */
#include "common/AppFolder.h"
#include "common/Settings.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/Opener.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace kv;

class tst_Opener final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void webPagesFromTheSiteSetting_data();
    void webPagesFromTheSiteSetting();
    void aPageTheDesktopCannotOpenIsTold();
    void localFilesOnlyInsideTheApplicationFolder();
};

void tst_Opener::webPagesFromTheSiteSetting_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("opened");  // empty: nothing opened
    QTest::addColumn<QString>("message"); // what the operator is told instead; %1 the settings file
    // The placeholder stays open here because the settings path is known only once the test has
    // made its temporary folder.
    const QString notSet =
        QStringLiteral("No web site is set: add MakerSite (or DocumentationSite) to [Web] in %1");
    QTest::newRow("empty") << ""
                           << "" << notSet;
    QTest::newRow("blanks") << "   "
                            << "" << notSet;
    QTest::newRow("https") << "https://kestrova.example"
                           << "https://kestrova.example/request.php"
                           << "";
    QTest::newRow("http") << "http://kestrova.example"
                          << "http://kestrova.example/request.php"
                          << "";
    // The slash that ends the site and the one that starts the page must merge into one.
    QTest::newRow("trailing slash") << "https://kestrova.example/"
                                    << "https://kestrova.example/request.php"
                                    << "";
    // The refused address follows the colon exactly as it was entered.
    const QString notWeb = QStringLiteral("MakerSite in [Web] of %1 is not an http or https address: ");
    QTest::newRow("other scheme") << "ftp://kestrova.example"
                                  << "" << notWeb + "ftp://kestrova.example";
    QTest::newRow("file") << "file:///etc"
                          << "" << notWeb + "file:///etc";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "" << notWeb + "javascript:alert(1)";
    QTest::newRow("no scheme") << "kestrova.example"
                               << "" << notWeb + "kestrova.example";
}

void tst_Opener::webPagesFromTheSiteSetting() {
    QFETCH(QString, site);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    // Made first and so destroyed last: the folder outlives both recorders, and the site below is
    // stored while it exists.
    test::TempAppFolder home;
    test::OpenerRecorder recorder;
    test::UiRecorder ui;
    Settings::setMakerSite(site);
    // The result is true exactly when a page was opened, which the data row says by a filled
    // "opened" column.
    QCOMPARE(OpenWebPage(nullptr, WebSite::Maker, QStringLiteral("/request.php")), !opened.isEmpty());
    QCOMPARE(recorder.opened, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
    const QString told = message.arg(QDir::toNativeSeparators(AppFolder::path(Known::Settings)));
    QCOMPARE(ui.messages(), message.isEmpty() ? QStringList{} : QStringList{told});
    // the other site is a setting of its own; the quiet form tells nothing
    ui.clear();
    // Only the maker site was set, so this one fails as well. The list was cleared just before, so
    // anything in it would come from this call.
    QVERIFY(!OpenWebPage(nullptr, WebSite::Documentation, QStringLiteral("/request.php"), WebNotice::Quiet));
    QVERIFY(ui.shown().isEmpty());
}

void tst_Opener::aPageTheDesktopCannotOpenIsTold() {
    struct Refusing final : platform::UrlOpener {
        bool open(const QUrl&) override { return false; }
    } refusing;
    test::TempAppFolder home;
    test::UiRecorder ui;
    platform::setUrlOpener(&refusing);
    Settings::setDocumentationSite(QStringLiteral("https://docs.example"));
    const bool opened = OpenWebPage(nullptr, WebSite::Documentation, QStringLiteral("/a.htm"));
    // Taken back before the first check, because a failing check returns at once and would leave
    // the global opener pointing at a dead local. The result is kept in a variable for the same
    // reason.
    platform::setUrlOpener(nullptr);
    QVERIFY(!opened);
    QCOMPARE(ui.messages(), QStringList{"The page https://docs.example/a.htm could not be opened."});
}

void tst_Opener::localFilesOnlyInsideTheApplicationFolder() {
    test::TempAppFolder home;
    test::OpenerRecorder recorder;
    const QString page = AppFolder::path(Known::Help) + QStringLiteral("/index.html");
    // Creates an empty file; the temporary QFile closes it at the end of the statement.
    QFile(page).open(QIODevice::WriteOnly);
    QVERIFY(OpenLocalFile(page));
    // As text this begins with the Help path, but the two steps up lead out of Help and of its
    // parent.
    QVERIFY(!OpenLocalFile(AppFolder::path(Known::Help) + QStringLiteral("/../../outside.html")));
    QVERIFY(!OpenLocalFile(QStringLiteral("/etc/hostname")));
    QVERIFY(!OpenLocalFile(AppFolder::path(Known::Help) + QStringLiteral("/missing.html")));
    // One entry after four calls shows that the refused paths did not reach the opener. The path
    // is compared in canonical form, with links and dots resolved.
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath())});
}

// Runs on a QCoreApplication, where no widget can be created; that is why the calls pass a null
// parent.
QTEST_GUILESS_MAIN(tst_Opener)
#include "tst_Opener.moc"
