#include "common/AppFolder.h"
#include "common/AppSetup.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtTest>
#include <stdexcept>

using namespace kv;

class tst_AppSetup final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A start in a spoilt folder names what it could not make and still makes the rest.
    void failuresNameThePathAndTheRestIsMade();
    void aSecondStartChangesNothing();
    // The caller's work runs once on its own thread; a failure in it leaves the databases made.
    void meanwhileRunsOnTheCallerAndItsFailureWaitsForTheDatabases();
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

void tst_AppSetup::meanwhileRunsOnTheCallerAndItsFailureWaitsForTheDatabases() {
    test::TempAppFolder home(false);
    int runs = 0;
    QThread* ranOn = nullptr;
    QVERIFY(PrepareApplicationFolder([&] {
                ++runs;
                ranOn = QThread::currentThread();
            }).isEmpty());
    QCOMPARE(runs, 1);
    QCOMPARE(ranOn, QThread::currentThread());

    test::TempAppFolder fresh(false);
    bool thrown = false;
    try {
        PrepareApplicationFolder([] { throw std::runtime_error("meanwhile"); });
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    QVERIFY(thrown);
    QVERIFY(QFile::exists(fresh.path("Databases/Schedule.mdb")));
    QVERIFY(PrepareApplicationFolder().isEmpty());
}

QTEST_GUILESS_MAIN(tst_AppSetup)
#include "tst_AppSetup.moc"
