/*
 * Checks how the machine's host name becomes a computer name and which names count as this
 * computer. Each data row builds a FakeMachine on a given host text, and the functions under test
 * are then called with that fake in place, so the results do not depend on the real machine. An
 * empty host stands for a failed look-up.
 */
#include "common/MachineFacts.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace kv;

class tst_MachineFacts final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void computerNameIsTheHostNameUpToItsFirstDot_data();
    void computerNameIsTheHostNameUpToItsFirstDot();
    void localComputerNames_data();
    void localComputerNames();
};

void tst_MachineFacts::computerNameIsTheHostNameUpToItsFirstDot_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("computer");
    QTest::newRow("short") << "SRV01"
                           << "SRV01";
    QTest::newRow("qualified") << "srv01.corp.example"
                               << "srv01";
    QTest::newRow("blanks around") << "  srv01.corp \n"
                                   << "srv01";
    QTest::newRow("failed look-up") << ""
                                    << "";
}

// The full host name loses only the blanks around it, while the computer name also loses what
// follows the first dot. "  srv01.corp \n" gives "srv01.corp" and "srv01". Letter case is kept in
// both.
void tst_MachineFacts::computerNameIsTheHostNameUpToItsFirstDot() {
    QFETCH(QString, host);
    QFETCH(QString, computer);
    test::FakeMachine machine(host);
    QCOMPARE(GetComputerNameText(), computer);
    QCOMPARE(GetFullHostName(), host.trimmed());
}

void tst_MachineFacts::localComputerNames_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("local");
    const QString host = QStringLiteral("srv01.corp.example");
    QTest::newRow("computer name") << host << "srv01" << true;
    QTest::newRow("computer name, other case") << host << "SRV01" << true;
    QTest::newRow("full host name") << host << "SRV01.Corp.Example" << true;
    // An empty name and a single dot mean this computer whatever the host is called; two dots do
    // not.
    QTest::newRow("empty") << host << "" << true;
    QTest::newRow("dot") << host << "." << true;
    QTest::newRow("localhost") << host << "LocalHost" << true;
    QTest::newRow("other computer") << host << "srv02" << false;
    // A name with a domain must match the whole host name, so an equal first part is not enough.
    QTest::newRow("same name, other domain") << host << "srv01.lab.example" << false;
    QTest::newRow("the domain") << host << "corp.example" << false;
    QTest::newRow("two dots") << host << ".." << false;
    QTest::newRow("failed look-up, a name") << ""
                                            << "srv01" << false;
    QTest::newRow("failed look-up, empty") << ""
                                           << "" << true;
}

void tst_MachineFacts::localComputerNames() {
    QFETCH(QString, host);
    QFETCH(QString, name);
    QFETCH(bool, local);
    test::FakeMachine machine(host);
    QCOMPARE(IsLocalComputer(name), local);
}

QTEST_GUILESS_MAIN(tst_MachineFacts)
#include "tst_MachineFacts.moc"
