#include "common/AppFolder.h"
#include "common/NetServerEnum.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace kv;

class tst_BrowseList final : public QObject {
    Q_OBJECT

    static void writeNetwork(const QByteArray& content) {
        QFile file(AppFolder::path(Known::NetworkList));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private Q_SLOTS:
    void noFileGivesTheLocalComputerAlone();
    void namesInTheOrderOfTheFile();

    // Each domain once, as first spelt, whatever the case of its later lines.
    void domainsOnceWhateverTheirCase();
    void aDomainWithoutServersIsAnEmptyList();
    void failuresLeaveTheListUntouched_data();
    void failuresLeaveTheListUntouched();
    void namesFromWindowsMachinesAreDecoded();
};

void tst_BrowseList::noFileGivesTheLocalComputerAlone() {
    test::TempAppFolder home;
    test::FakeMachine machine(QStringLiteral("srv01.corp.example"));
    QVERIFY(!QFile::exists(AppFolder::path(Known::NetworkList)));
    std::optional<QStringList> domains;
    QCOMPARE(ListNetServers(QString(), domains, SV_TYPE_DOMAIN_ENUM), 1);
    QCOMPARE(domains, std::optional<QStringList>(QStringList{LocalDomainName()}));
    for (const QString& domain : {QString(), LocalDomainName(), LocalDomainName().toLower()}) {
        std::optional<QStringList> servers;
        QCOMPARE(ListNetServers(domain, servers, SV_TYPE_ALL), 1);
        QCOMPARE(servers, std::optional<QStringList>(QStringList{"srv01"})); // the short name
    }
}

void tst_BrowseList::namesInTheOrderOfTheFile() {
    test::TempAppFolder home;
    writeNetwork("CORP SRV03\r\nCORP SRV01\r\n\r\nLAB  PC9\nCORP   SRV02\rEMPTY\n");
    std::optional<QStringList> servers;
    QCOMPARE(ListNetServers(QStringLiteral("CORP"), servers, SV_TYPE_ALL), 3);
    QCOMPARE(servers, std::optional<QStringList>(QStringList{"SRV03", "SRV01", "SRV02"}));

    std::optional<QStringList> domains;
    QCOMPARE(ListNetServers(QString(), domains, SV_TYPE_DOMAIN_ENUM), 4);
    QCOMPARE(domains, std::optional<QStringList>(QStringList{LocalDomainName(), "CORP", "LAB", "EMPTY"}));
}

void tst_BrowseList::domainsOnceWhateverTheirCase() {
    test::TempAppFolder home;
    writeNetwork("CORP a\ncorp b\nLab c\nLAB d\nCorp e\n");
    std::optional<QStringList> domains;
    QCOMPARE(ListNetServers(QString(), domains, SV_TYPE_DOMAIN_ENUM), 3);
    QCOMPARE(domains, std::optional<QStringList>(QStringList{LocalDomainName(), "CORP", "Lab"}));
}

void tst_BrowseList::aDomainWithoutServersIsAnEmptyList() {
    test::TempAppFolder home;
    writeNetwork("EMPTY\nCORP SRV01\n");
    std::optional<QStringList> servers;
    QCOMPARE(ListNetServers(QStringLiteral("EMPTY"), servers, SV_TYPE_ALL), 0);
    QVERIFY(servers.has_value());
    QVERIFY(servers->isEmpty());
}

void tst_BrowseList::failuresLeaveTheListUntouched_data() {
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<quint32>("type");
    QTest::newRow("unknown domain") << false << QStringLiteral("NOWHERE") << SV_TYPE_ALL;
    QTest::newRow("domain text is no pattern") << false << QStringLiteral("CORP SRV01") << SV_TYPE_ALL;
    QTest::newRow("unreadable file, domains") << true << QString() << SV_TYPE_DOMAIN_ENUM;
    QTest::newRow("unreadable file, servers") << true << QStringLiteral("CORP") << SV_TYPE_ALL;
}

void tst_BrowseList::failuresLeaveTheListUntouched() {
    QFETCH(bool, unreadable);
    QFETCH(QString, domain);
    QFETCH(quint32, type);
    test::TempAppFolder home;
    // the console runs as root in CI, where no file mode stops a read: a folder of that name does
    if (unreadable)
        QVERIFY(QDir().mkpath(AppFolder::path(Known::NetworkList)));
    else
        writeNetwork("CORP SRV01\n");

    std::optional<QStringList> unset;
    ListNetServers(domain, unset, type);
    QVERIFY(!unset.has_value());

    std::optional<QStringList> earlier(QStringList{"kept"});
    ListNetServers(domain, earlier, type);
    QCOMPARE(earlier, std::optional<QStringList>(QStringList{"kept"}));
}

void tst_BrowseList::namesFromWindowsMachinesAreDecoded() {
    test::TempAppFolder home;
    writeNetwork("M\xDCNCHEN SRV\xC9\n");
    std::optional<QStringList> servers;
    QCOMPARE(ListNetServers(QStringLiteral("MÜNCHEN"), servers, SV_TYPE_ALL), 1);
    QCOMPARE(servers->value(0), QStringLiteral("SRVÉ"));
}

QTEST_GUILESS_MAIN(tst_BrowseList)
#include "tst_BrowseList.moc"
