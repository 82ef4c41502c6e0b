/*
 * Checks the counters of makeProcCounters against a temporary folder laid out like /proc, and last
 * against this machine's own. FakeProc holds that folder and a clock moved by hand. The usual path
 * is to write the first sample, open a query, add a counter path, collect, write the second
 * sample, collect again and read the value. Rates need two collects, so the value rows carry a
 * status for each. The counters call back into FakeProc for the time, so it has to outlive the
 * queries.
 */
#include "common/MachineFacts.h"
#include "platform/PerfCounters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kv;
using platform::CounterHandle;
using platform::CounterStatus;

Q_DECLARE_METATYPE(platform::CounterStatus)

namespace {

// A stand-in for /proc: the files the counters read, rewritten between two collects.
struct FakeProc {
    QTemporaryDir dir;
    // The clock handed to the counters, in milliseconds: secondSample adds 2000, and the expected
    // rates are the differences divided by 2.
    qint64 now = 0;

    void write(const QString& name, const QByteArray& text) {
        // A name such as "net/dev" needs its folder made first, since QFile::open does not create
        // folders.
        QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        QFile f(dir.filePath(name));
        // QVERIFY returns from this helper alone; the test that called it records the failure but
        // runs on.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    void remove(const QString& name) { QFile::remove(dir.filePath(name)); }

    // cpu lines: user nice system idle iowait irq softirq steal
    void firstSample() {
        write("stat", "cpu  100 0 100 700 100 0 0 0 0 0\n"
                      "cpu0 50 0 50 350 50 0 0 0 0 0\n"
                      "cpu1 50 0 50 350 50 0 0 0 0 0\n"
                      "intr 12345\n");
        // Available MBytes is 2097152 / 1024 = 2048 here, and the committed share is 1000000 of
        // 4000000, 25 %. Both differ from the second sample, so a value left over from the first
        // collect would show.
        write("meminfo", "MemTotal:       8000000 kB\n"
                         "MemAvailable:   2097152 kB\n"
                         "CommitLimit:    4000000 kB\n"
                         "Committed_AS:   1000000 kB\n");
        // After the name, the first number is the reads and the fifth the writes. The loop device
        // and the partitions sda1 and nvme0n1p2 are there to be left out of the catalogue.
        write("diskstats", "   7       0 loop0 9 0 9 0 9 0 0 0 0 0 0\n"
                           "   8       0 sda 1000 0 0 0 500 0 0 0 0 0 0\n"
                           "   8       1 sda1 900 0 0 0 400 0 0 0 0 0 0\n"
                           " 259       0 nvme0n1 10 0 0 0 20 0 0 0 0 0 0\n"
                           " 259       1 nvme0n1p2 5 0 0 0 5 0 0 0 0 0 0\n");
        // After the colon, the first number is the bytes received and the ninth the bytes sent.
        write("net/dev",
              "Inter-|   Receive                            |  Transmit\n"
              " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets\n"
              "    lo: 5000 10 0 0 0 0 0 0 5000 10 0 0 0 0 0 0\n"
              "  eth0: 100000 90 0 0 0 0 0 0 20000 80 0 0 0 0 0 0\n");
        write("loadavg", "0.10 0.20 0.30 2/345 6789\n");
        // The three folders named by numbers count as processes; self and sys must not.
        for (const char* pid : {"1", "22", "333", "self", "sys"})
            QDir(dir.path()).mkpath(QString::fromLatin1(pid));
    }
    // two seconds later
    void secondSample() {
        // The total is not the sum of the two processors, which grow by 150 and 400. A total
        // worked out from them would be 150 of 550, about 27 %, so the expected 25 % shows that
        // the "cpu" line itself is read.
        write("stat", "cpu  200 0 200 1200 200 0 0 0 0 0\n" // busy +200 of +800: 25 %
                      "cpu0 150 0 100 350 50 0 0 0 0 0\n"   // busy +150 of +150: 100 %
                      "cpu1 50 0 50 750 50 0 0 0 0 0\n");   // busy 0 of +400: 0 %
        // MemTotal is gone in this sample and the memory counters stay valid, so neither may
        // depend on it.
        write("meminfo", "MemAvailable:   1048576 kB\n"
                         "CommitLimit:    4000000 kB\n"
                         "Committed_AS:   3000000 kB\n");
        write("diskstats", "   8       0 sda 1100 0 0 0 540 0 0 0 0 0 0\n"
                           " 259       0 nvme0n1 10 0 0 0 20 0 0 0 0 0 0\n");
        // The two heading lines are missing here, so a reader that skipped a fixed number of lines
        // would lose these interfaces.
        write("net/dev", "    lo: 4000 10 0 0 0 0 0 0 4000 10 0 0 0 0 0 0\n" // went backwards
                         "  eth0: 104000 90 0 0 0 0 0 0 21000 80 0 0 0 0 0 0\n");
        write("loadavg", "0.10 0.20 0.30 2/400 6789\n");
        // The earlier folders stay, so Processes goes from 3 to 4.
        QDir(dir.path()).mkpath(QStringLiteral("4444"));
        now += 2000;
    }

    // The clock function captures this object by pointer, so a FakeProc must not be moved or
    // destroyed while the counters or their queries can still ask for the time.
    std::unique_ptr<platform::PerfCounters> counters() {
        return platform::makeProcCounters(
            {QStringLiteral("SRV01"), dir.path(), [this] { return now; }, {}, {}});
    }
};

QString path(const char* rest) {
    return QStringLiteral("\\\\SRV01\\") + QLatin1String(rest);
}

} // namespace

class tst_PerfCounters final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogueOfEverySource();
    void aMissingSourceOffersNothing();
    void valuesFromTwoCollects_data();
    void valuesFromTwoCollects();
    void refusedPaths_data();
    void refusedPaths();
    void aClosedQueryAnswersNothing();
    void thisMachinesProcessorTime();
};

void tst_PerfCounters::catalogueOfEverySource() {
    FakeProc proc;
    proc.firstSample();
    const platform::CounterCatalogue catalogue = proc.counters()->catalogue();
    QCOMPARE(catalogue.machine, QStringLiteral("SRV01"));
    QStringList objects;
    for (const platform::CounterObject& o : catalogue.objects)
        objects << o.name;
    QCOMPARE(objects, (QStringList{"Processor", "Memory", "PhysicalDisk", "Network Interface", "System"}));
    // Paths come object by object, with the instances in the order of the source file and _Total
    // before the single processors. Objects without instances, Memory and System, have no
    // parentheses.
    QCOMPARE(catalogue.paths(), (QStringList{
                                    path("Processor(_Total)\\% Processor Time"),
                                    path("Processor(0)\\% Processor Time"),
                                    path("Processor(1)\\% Processor Time"),
                                    path("Memory\\Available MBytes"),
                                    path("Memory\\% Committed Bytes In Use"),
                                    path("PhysicalDisk(sda)\\Disk Reads/sec"),
                                    path("PhysicalDisk(sda)\\Disk Writes/sec"),
                                    path("PhysicalDisk(nvme0n1)\\Disk Reads/sec"),
                                    path("PhysicalDisk(nvme0n1)\\Disk Writes/sec"),
                                    path("Network Interface(lo)\\Bytes Received/sec"),
                                    path("Network Interface(lo)\\Bytes Sent/sec"),
                                    path("Network Interface(eth0)\\Bytes Received/sec"),
                                    path("Network Interface(eth0)\\Bytes Sent/sec"),
                                    path("System\\Processes"),
                                    path("System\\Threads"),
                                }));
}

// An object whose source is gone disappears from the catalogue as a whole, as Processor and
// Network Interface do. System has two sources: Threads goes with loadavg, while Processes is
// counted from the folders and stays.
void tst_PerfCounters::aMissingSourceOffersNothing() {
    FakeProc proc;
    proc.firstSample();
    proc.remove("stat");
    proc.remove("net/dev");
    proc.remove("loadavg");
    auto counters = proc.counters();
    QStringList objects;
    for (const platform::CounterObject& o : counters->catalogue().objects)
        objects << o.name + QLatin1Char(':') + o.counters.join(QLatin1Char(','));
    QCOMPARE(objects, (QStringList{"Memory:Available MBytes,% Committed Bytes In Use",
                                   "PhysicalDisk:Disk Reads/sec,Disk Writes/sec", "System:Processes"}));
    auto query = counters->openQuery(nullptr);
    // Starts at -1 so that the 0 below proves that a refused add writes the handle instead of
    // leaving it alone.
    CounterHandle handle = -1;
    QCOMPARE(query->add(path("Processor(_Total)\\% Processor Time"), &handle), CounterStatus::NoObject);
    QCOMPARE(handle, 0);
}

void tst_PerfCounters::valuesFromTwoCollects_data() {
    QTest::addColumn<QString>("counter");
    QTest::addColumn<CounterStatus>("firstStatus"); // after one collect
    QTest::addColumn<CounterStatus>("status");      // after the second
    QTest::addColumn<double>("value");
    const auto invalid = CounterStatus::InvalidData;
    const auto valid = CounterStatus::ValidData;
    // Processor time is a share of elapsed processor time, so one collect gives InvalidData and
    // the second gives 200 / 800 = 25 %.
    QTest::newRow("cpu total") << path("Processor(_Total)\\% Processor Time") << invalid << valid << 25.0;
    QTest::newRow("cpu 0 busy") << path("Processor(0)\\% Processor Time") << invalid << valid << 100.0;
    QTest::newRow("cpu 1 idle") << path("Processor(1)\\% Processor Time") << invalid << valid << 0.0;
    QTest::newRow("available") << path("Memory\\Available MBytes") << valid << valid << 1024.0;
    QTest::newRow("committed") << path("Memory\\% Committed Bytes In Use") << valid << valid << 75.0;
    // Reads go from 1000 to 1100 in two seconds, 50 a second; writes go from 500 to 540, 20 a
    // second.
    QTest::newRow("disk reads") << path("PhysicalDisk(sda)\\Disk Reads/sec") << invalid << valid << 50.0;
    QTest::newRow("disk writes") << path("PhysicalDisk(sda)\\Disk Writes/sec") << invalid << valid << 20.0;
    // Received bytes grow by 4000 and sent bytes by 1000 over the two seconds, which gives 2000
    // and 500.
    QTest::newRow("received") << path("Network Interface(eth0)\\Bytes Received/sec") << invalid << valid
                              << 2000.0;
    QTest::newRow("sent") << path("Network Interface(eth0)\\Bytes Sent/sec") << invalid << valid << 500.0;
    // The count falls from 5000 to 4000. A falling count has to give InvalidData and not a rate of
    // -500.
    QTest::newRow("backwards") << path("Network Interface(lo)\\Bytes Sent/sec") << invalid << invalid << 0.0;
    QTest::newRow("processes") << path("System\\Processes") << valid << valid << 4.0;
    // The part behind the slash in "2/400" is the thread count.
    QTest::newRow("threads") << path("System\\Threads") << valid << valid << 400.0;
    // add accepts this path, as the test below requires of these rows, and the missing instance is
    // reported only once data has been collected.
    QTest::newRow("gone instance") << path("PhysicalDisk(sda1)\\Disk Reads/sec") << CounterStatus::NoInstance
                                   << CounterStatus::NoInstance << 0.0;
    QTest::newRow("any case") << QStringLiteral("\\\\srv01\\memory\\available mbytes") << valid << valid
                              << 1024.0;
    QTest::newRow("no machine") << QStringLiteral("\\Memory\\Available MBytes") << valid << valid << 1024.0;
}

// Takes one counter through its whole life: added, without data, after one collect and after two.
// The rows differ only in path and expected results, so the order of steps is the same for instant
// values and for rates.
void tst_PerfCounters::valuesFromTwoCollects() {
    QFETCH(QString, counter);
    QFETCH(CounterStatus, firstStatus);
    QFETCH(CounterStatus, status);
    QFETCH(double, value);
    FakeProc proc;
    proc.firstSample();
    // The counters object is a temporary that is destroyed at the end of this statement, so the
    // query must hold on its own to what it needs for later collects.
    auto query = proc.counters()->openQuery(nullptr);
    QVERIFY(query);
    CounterHandle handle = 0;
    QCOMPARE(query->add(counter, &handle), CounterStatus::ValidData);
    QVERIFY(handle > 0);
    QCOMPARE(query->value(handle).status, CounterStatus::InvalidData); // nothing collected yet
    QVERIFY(query->collect());
    QCOMPARE(query->value(handle).status, firstStatus);
    proc.secondSample();
    QVERIFY(query->collect());
    const platform::CounterValue v = query->value(handle);
    QCOMPARE(v.status, status);
    // The number is compared only for a status that isShown accepts; in other rows the 0.0 is a
    // filler.
    if (platform::isShown(status))
        QCOMPARE(v.value, value);
    // a value is what the last collect read: the files are not read again
    proc.firstSample();
    QCOMPARE(query->value(handle).value, v.value);
}

void tst_PerfCounters::refusedPaths_data() {
    QTest::addColumn<QString>("counter");
    QTest::addColumn<CounterStatus>("status");
    QTest::newRow("another machine") << QStringLiteral("\\\\OTHER\\Memory\\Available MBytes")
                                     << CounterStatus::NoMachine;
    QTest::newRow("unknown object") << path("Cache\\Copy Reads/sec") << CounterStatus::NoObject;
    QTest::newRow("unknown counter") << path("Processor(_Total)\\% Idle Time") << CounterStatus::NoCounter;
    // Processor has instances, so a path must name one, and empty parentheses count as none.
    // Memory has no instances, so naming one is refused with the same status.
    QTest::newRow("instance missing") << path("Processor\\% Processor Time") << CounterStatus::NoInstance;
    QTest::newRow("empty instance") << path("Processor()\\% Processor Time") << CounterStatus::NoInstance;
    QTest::newRow("instance not wanted") << path("Memory(0)\\Available MBytes") << CounterStatus::NoInstance;
    // One part after the machine cannot be split into object and counter, so the path is malformed
    // and the object is not looked up.
    QTest::newRow("no counter part") << QStringLiteral("\\\\SRV01\\Memory") << CounterStatus::BadPath;
    QTest::newRow("machine only") << QStringLiteral("\\\\SRV01") << CounterStatus::BadPath;
    // The leading backslash is required: "\Memory\Available MBytes" is accepted among the value
    // rows, the same text without it is not.
    QTest::newRow("no backslash") << QStringLiteral("Memory\\Available MBytes") << CounterStatus::BadPath;
    QTest::newRow("empty") << QString() << CounterStatus::BadPath;
}

void tst_PerfCounters::refusedPaths() {
    QFETCH(QString, counter);
    QFETCH(CounterStatus, status);
    FakeProc proc;
    proc.firstSample();
    auto query = proc.counters()->openQuery(nullptr);
    CounterHandle handle = -1;
    QCOMPARE(query->add(counter, &handle), status);
    QCOMPARE(handle, 0);
    // Collecting succeeds although the query holds no counter, and handle 0, which a refused add
    // gives, is answered with NoCounter.
    QVERIFY(query->collect());
    QCOMPARE(query->value(handle).status, CounterStatus::NoCounter);
}

void tst_PerfCounters::aClosedQueryAnswersNothing() {
    FakeProc proc;
    proc.firstSample();
    auto query = proc.counters()->openQuery(nullptr);
    CounterHandle first = 0, second = 0;
    query->add(path("System\\Processes"), &first);
    query->add(path("System\\Processes"), &second); // twice: two counters
    QVERIFY(first > 0 && second > 0 && first != second);
    QVERIFY(query->collect());
    QCOMPARE(query->value(second).value, 3.0);
    query->close();
    QVERIFY(!query->collect());
    // A handle that was valid before the close now reports QueryClosed and not NoCounter, and a
    // later add is refused with the same status.
    QCOMPARE(query->value(first).status, CounterStatus::QueryClosed);
    CounterHandle handle = -1;
    QCOMPARE(query->add(path("System\\Processes"), &handle), CounterStatus::QueryClosed);
    QCOMPARE(handle, 0);
}

void tst_PerfCounters::thisMachinesProcessorTime() {
    // With empty options the counters take this computer's name, as the next checks show.
    auto counters = platform::makeProcCounters({});
    const platform::CounterCatalogue catalogue = counters->catalogue();
    QCOMPARE(catalogue.machine, GetComputerNameText());
    QCOMPARE(platform::localComputerName(), GetComputerNameText());
    const QString total = QStringLiteral("\\\\") + GetComputerNameText() +
                          QStringLiteral("\\Processor(_Total)\\% Processor Time");
    QVERIFY(catalogue.paths().contains(total));
    auto query = counters->openQuery(nullptr);
    CounterHandle handle = 0;
    QCOMPARE(query->add(total, &handle), CounterStatus::ValidData);
    QVERIFY(query->collect());
    // The kernel counts processor time in ticks, commonly of 10 ms, so the pause gives the totals
    // time to move between the two collects.
    QTest::qWait(20);
    QVERIFY(query->collect());
    const platform::CounterValue v = query->value(handle);
    QCOMPARE(v.status, CounterStatus::ValidData);
    // The real load is unknown, so only the range of a percentage can be checked.
    QVERIFY2(v.value >= 0 && v.value <= 100, qPrintable(QString::number(v.value)));
}

QTEST_GUILESS_MAIN(tst_PerfCounters)
#include "tst_PerfCounters.moc"
