/*
 * Runs texts through StatusMap for six map kinds and checks the three things a mapping returns:
 * whether it succeeded, the value in ten-thousandths, and an index for counting. The rows come
 * from maps_data() and maps() replays each against a fresh StatusMap with a French locale.
 * Together they pin that one word may map differently, or not at all, from one kind to the next.
 */
#include "reports/StatusMap.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace kv;

// Lets the enum travel through QTest::addColumn and QFETCH, which store values in QVariant. It has
// to stand outside any namespace.
Q_DECLARE_METATYPE(kv::StatusMapKind)

namespace {
// Doubles as a marker in the units column, so no row can expect a real result of -2 units
// (-0.0002).
constexpr qint64 kFailed = -2; // the text does not map
}

class tst_StatusMap final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void maps_data();
    void maps();
};

void tst_StatusMap::maps_data() {
    QTest::addColumn<StatusMapKind>("map");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("units"); // kFailed: no value
    // Index differs per map: "Stopped" is 2 for a service but 1 for a process. -1 goes with values
    // that have no index, and on kFailed rows the column is not compared.
    QTest::addColumn<int>("counted");
    using M = StatusMapKind;
    const qint64 miss = 9999 * StatusMap::Unit;
    QTest::newRow("service Running") << M::Service << "Running" << 1000000LL << 0;
    QTest::newRow("service Paused") << M::Service << "Paused" << 500000LL << 1;
    QTest::newRow("service Stopped") << M::Service << "Stopped" << 0LL << 2;
    QTest::newRow("service AlarmSent") << M::Service << "AlarmSent" << miss << -1;
    QTest::newRow("service NoSufficientRights") << M::Service << "NoSufficientRights" << miss << -1;
    // A plain number is accepted beside the service words: 42 * 10000 = 420000 units.
    QTest::newRow("service 42") << M::Service << "42" << 420000LL << -1;
    QTest::newRow("service lower-case unknown") << M::Service << "unknown" << kFailed << -1;
    QTest::newRow("process UnKnown") << M::Process << "UnKnown" << miss << -1;
    QTest::newRow("process NoSufficientRights") << M::Process << "NoSufficientRights" << miss << -1;
    QTest::newRow("process Stopped") << M::Process << "Stopped" << 0LL << 1;
    QTest::newRow("process Paused") << M::Process << "Paused" << kFailed << -1;
    QTest::newRow("process empty") << M::Process << "" << kFailed << -1;
    QTest::newRow("socket True") << M::Socket << "True" << 1000000LL << 0;
    QTest::newRow("socket False") << M::Socket << "False" << 0LL << 1;
    QTest::newRow("socket Running is no word") << M::Socket << "Running" << kFailed << -1;
    QTest::newRow("socket NoSufficientRights") << M::Socket << "NoSufficientRights" << miss << -1;
    QTest::newRow("printer blank") << M::Printer << " " << 500000LL << -1;
    QTest::newRow("printer Idle") << M::Printer << "Idle" << miss << -1;
    QTest::newRow("printer NoSufficientRights") << M::Printer << "NoSufficientRights" << miss << -1;
    QTest::newRow("printer Running") << M::Printer << "Running" << 1000000LL << 0;
    QTest::newRow("share blank") << M::Share << " " << 500000LL << -1;
    // For a share, unlisted text still succeeds and yields the 9999 value; the empty text and "42"
    // below do the same.
    QTest::newRow("share Paused fails as a point") << M::Share << "Paused" << miss << -1;
    QTest::newRow("share empty") << M::Share << "" << miss << -1;
    QTest::newRow("share 42 is no number") << M::Share << "42" << miss << -1;
    QTest::newRow("counter Unknown") << M::Counter << "Unknown" << miss << -1;
    QTest::newRow("counter NotChecked") << M::Counter << "NotChecked" << miss << -1;
    QTest::newRow("counter AlarmSent is no word") << M::Counter << "AlarmSent" << kFailed << -1;
    QTest::newRow("counter point") << M::Counter << "12.5" << 125000LL << -1;
    QTest::newRow("counter user's comma") << M::Counter << "12,5" << 125000LL << -1;
    // 0.12344 is 1234.4 units and rounds to 1234.
    QTest::newRow("counter four decimals") << M::Counter << "0.12344" << 1234LL << -1;
    QTest::newRow("counter negative") << M::Counter << "-3" << -30000LL << -1;
    QTest::newRow("counter 9999") << M::Counter << "9999" << miss << -1;
    QTest::newRow("counter blanks around") << M::Counter << " 12" << kFailed << -1;
    QTest::newRow("counter infinity") << M::Counter << "inf" << kFailed << -1;
    QTest::newRow("counter beyond the range") << M::Counter << "1e300" << kFailed << -1;
    // 900000000000000 * 10000 would be 9e18, still under the qint64 maximum of about 9.22e18, so
    // the accepted range ends before the type overflows.
    QTest::newRow("counter just beyond the range") << M::Counter << "900000000000000" << kFailed << -1;
    // every digit kept near the top of the range
    QTest::newRow("counter top of the range")
        << M::Counter << "899999999999999.9999" << 8999999999999999999LL << -1;
    // Near 9e18 neighbouring doubles lie 1024 apart, so this result and the one above cannot pass
    // through a double unchanged.
    QTest::newRow("counter largest whole") << M::Counter << "899999999999999" << 8999999999999990000LL << -1;
    // 0.00025 is exactly 2.5 units, and the tie goes to the even 2; 0.000251 is 2.51 units and
    // goes up to 3.
    QTest::newRow("counter fifth decimal half to even") << M::Counter << "0.00025" << 2LL << -1;
    QTest::newRow("counter fifth decimal half and more") << M::Counter << "0.000251" << 3LL << -1;
    QTest::newRow("counter exponent") << M::Counter << "1.5e3" << 15000000LL << -1;
}

void tst_StatusMap::maps() {
    QFETCH(StatusMapKind, map);
    QFETCH(QString, text);
    QFETCH(qint64, units);
    QFETCH(int, counted);
    // A user whose decimal separator is a comma.
    const StatusMap::Mapped m = StatusMap(map, QLocale(QLocale::French, QLocale::France)).map(text);
    QCOMPARE(m.ok, units != kFailed);
    // Units and index are compared on success alone; a failed mapping promises nothing about them
    // here.
    if (m.ok) {
        QCOMPARE(m.units, units);
        QCOMPARE(m.counted, counted);
    }
}

QTEST_GUILESS_MAIN(tst_StatusMap)
#include "tst_StatusMap.moc"
