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
    void webPagesFromTheSiteSetting_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("opened"); // empty: nothing opened
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks") << "   "
                                << "";
        QTest::newRow("https") << "https://kestrova.example"
                               << "https://kestrova.example/request.php";
        QTest::newRow("http") << "http://kestrova.example"
                              << "http://kestrova.example/request.php";
        QTest::newRow("trailing slash") << "https://kestrova.example/"
                                        << "https://kestrova.example/request.php";
        QTest::newRow("other scheme") << "ftp://kestrova.example"
                                      << "";
        QTest::newRow("file") << "file:///etc"
                              << "";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        QTest::newRow("no scheme") << "kestrova.example"
                                   << "";
    }
    void webPagesFromTheSiteSetting() {
        QFETCH(QString, site);
        QFETCH(QString, opened);
        test::TempAppFolder home;
        test::OpenerRecorder recorder;
        Settings::setMakerSite(site);
        QCOMPARE(OpenWebPage(nullptr, WebSite::Maker, QStringLiteral("/request.php")), !opened.isEmpty());
        QCOMPARE(recorder.opened, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
        // the other site is a setting of its own
        QVERIFY(!OpenWebPage(nullptr, WebSite::Documentation, QStringLiteral("/request.php")));
    }

    void localFilesOnlyInsideTheApplicationFolder() {
        test::TempAppFolder home;
        test::OpenerRecorder recorder;
        const QString page = AppFolder::path(Known::Help) + QStringLiteral("/index.html");
        QFile(page).open(QIODevice::WriteOnly);
        QVERIFY(OpenLocalFile(page));
        QVERIFY(!OpenLocalFile(AppFolder::path(Known::Help) + QStringLiteral("/../../outside.html")));
        QVERIFY(!OpenLocalFile(QStringLiteral("/etc/hostname")));
        QVERIFY(!OpenLocalFile(AppFolder::path(Known::Help) + QStringLiteral("/missing.html")));
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath())});
    }
};

QTEST_GUILESS_MAIN(tst_Opener)
#include "tst_Opener.moc"
