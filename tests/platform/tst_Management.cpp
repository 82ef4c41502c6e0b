/*
 * Walks a fixed set of object, empty item and object with forEachObject and checks how the walk
 * ended, at which index, and what the callback was given. The data rows choose where the set fails
 * and whether the callback stops at the empty item.
 */
#include "platform/Management.h"

#include <QTest>

using namespace kv::platform;

class tst_Management final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void walkEndings_data();
    void walkEndings();
};

void tst_Management::walkEndings_data() {
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("stopAtEmpty");
    QTest::addColumn<int>("ending");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("seen"); // o an object, - an empty item
    QTest::newRow("to the end") << -1 << false << int(ObjectWalk::End) << 3 << "o-o";
    QTest::newRow("stopped at the empty item") << -1 << true << int(ObjectWalk::Stopped) << 1 << "o-";
    // With failAt 2 the items 0 and 1 still reach the callback, which leaves "o-", and the walk
    // reports index 2.
    QTest::newRow("failure before the last") << 2 << false << int(ObjectWalk::Failed) << 2 << "o-";
    QTest::newRow("failure first") << 0 << false << int(ObjectWalk::Failed) << 0 << "";
}

void tst_Management::walkEndings() {
    QFETCH(int, failAt);
    QFETCH(bool, stopAtEmpty);
    ObjectSet set;
    set.items = {ManagedObject{QStringLiteral("Win32_Service"), {}}, std::nullopt,
                 ManagedObject{QStringLiteral("Win32_Service"), {}}};
    set.failAt = failAt;
    set.failure = QStringLiteral("Access is denied.");
    QString seen;
    const ObjectWalk walk = forEachObject(set, [&](int index, const ManagedObject* object) {
        // Before the append, seen holds one letter per earlier call, so a skipped or repeated
        // index stops the walk and spoils the compared results.
        if (index != seen.size())
            return false;
        seen += object ? QLatin1Char('o') : QLatin1Char('-');
        return object || !stopAtEmpty;
    });
    QTEST(int(walk.ending), "ending");
    QTEST(walk.index, "index");
    QTEST(seen, "seen");
    QCOMPARE(walk.error, walk.ending == ObjectWalk::Failed ? set.failure : QString());
}

QTEST_GUILESS_MAIN(tst_Management)
#include "tst_Management.moc"
