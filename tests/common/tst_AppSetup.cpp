#include "common/AppFolder.h"
#include "common/AppSetup.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace kv;

class tst_AppSetup final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A start in a spoilt folder names what it could not make and still makes the rest.
    void failuresNameThePathAndTheRestIsMade();
    void aSecondStartChangesNothing();
};

void tst_AppSetup::failuresNameThePathAndTheRestIsMade() {
    test::TempAppFolder home(false);
    QFile blocker(home.path("Databases"));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();
    const QStringList errors = PrepareApplicationFolder();
    QVERIFY(!errors.isEmpty());
    QVERIFY(errors.first().contains(QDir::toNativeSeparators(AppFolder::path(Known::Databases))));
    QVERIFY(errors.join('\n').contains("Schedule.mdb"));
    QVERIFY(QFileInfo(home.path("log")).isDir());
    QVERIFY(QFileInfo(home.path("Inventory/Share")).isDir());
    QVERIFY(QFile::exists(home.path("regular.css")));
}

void tst_AppSetup::aSecondStartChangesNothing() {
    test::TempAppFolder home;
    QVERIFY(home.prepareErrors().isEmpty());
    QFile css(home.path("regular.css"));
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("body { color: red; }");
    css.close();
    QVERIFY(PrepareApplicationFolder().isEmpty());
    QVERIFY(css.open(QIODevice::ReadOnly));
    QCOMPARE(css.readAll(), QByteArray("body { color: red; }"));
}

QTEST_GUILESS_MAIN(tst_AppSetup)
#include "tst_AppSetup.moc"
