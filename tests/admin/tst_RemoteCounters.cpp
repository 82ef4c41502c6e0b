#include "admin/AdminWindows.h"
#include "admin/PerfCounter.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/machine/FakeSsh.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kv;

// The counter viewer reading another machine's counters from its /proc over a fake ssh client.
class tst_RemoteCounters final : public test::AskpassTestCase {
    Q_OBJECT

    std::unique_ptr<test::SshManagerFixture> m_f;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Named in the browse dialog, the other machine's counters are listed over ssh and the one chosen
    // is read there.
    void anotherMachineChosenInTheDialog();
    void readsAnotherMachineWithCatOverOneConnection();
    // The sample's cat is waited for in a loop that serves timers: a tick then is skipped, and a
    // close waits for the sample.
    void aSampleUnderWayHoldsTheTickAndTheClose_data();
    void aSampleUnderWayHoldsTheTickAndTheClose();
};

void tst_RemoteCounters::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterAdminWindows();
}

void tst_RemoteCounters::init() {
    m_f = std::make_unique<test::SshManagerFixture>();
    // each read of /proc/stat shows 50 more busy and 100 more total jiffies
    m_f->ssh.answerWith("cat", test::kCounterSourcesScript);
}

void tst_RemoteCounters::cleanup() {
    test::closeAllWindows();
    m_f.reset();
}

void tst_RemoteCounters::anotherMachineChosenInTheDialog() {
    auto* w = WindowRegistry::instance().open<PerfCounter>(QStringLiteral("PerfCounter"));
    QStringList offered;
    m_f->ui.answerCountersWith([&offered](platform::CounterBrowser& dialog) {
        auto* machine = test::child<QLineEdit>(&dialog, "Machine");
        machine->setText(QStringLiteral("web1"));
        QTest::keyClick(machine, Qt::Key_Return);
        auto* objects = test::child<QComboBox>(&dialog, "Objects");
        for (int i = 0; i < objects->count(); ++i)
            offered << objects->itemText(i);
        objects->setCurrentIndex(objects->findText(QStringLiteral("Processor")));
    });
    QTest::mouseClick(test::child<QPushButton>(w, "cmdAddCounter"), Qt::LeftButton);
    QCOMPARE(offered, (QStringList{"Processor", "Memory"}));
    // the listing's connection ended with it; the query reads over one of its own
    int opened = 0, ended = 0;
    for (const auto& call : m_f->ssh.calls()) {
        opened += call.arguments.contains("-N");
        ended += call.arguments.contains("exit");
    }
    QCOMPARE(opened, 2);
    QCOMPARE(ended, 1);
    w->Timer1_Timer();
    w->Timer1_Timer();
    QCOMPARE(w->rows().rowCount(), 1);
    QCOMPARE(w->rows().cell(0, 0), QStringLiteral("\\\\web1\\Processor(_Total)\\% Processor Time"));
    QCOMPARE(w->rows().cell(0, 1), QStringLiteral("50.000"));
}

void tst_RemoteCounters::readsAnotherMachineWithCatOverOneConnection() {
    auto* w = WindowRegistry::instance().open<PerfCounter>(QStringLiteral("PerfCounter"));
    for (const char* path :
         {"\\\\web1\\Memory\\Available MBytes", "\\\\web1\\Processor(_Total)\\% Processor Time"}) {
        m_f->ui.answerCounters({QLatin1String(path)});
        QTest::mouseClick(test::child<QPushButton>(w, "cmdAddCounter"), Qt::LeftButton);
    }
    w->Timer1_Timer();
    w->Timer1_Timer();
    QCOMPARE(w->rows().rowCount(), 2);
    QCOMPARE(w->rows().cell(0, 1), QStringLiteral("2048.000"));
    QCOMPARE(w->rows().cell(1, 1), QStringLiteral("50.000"));

    QCOMPARE(m_f->ssh.mastersMade(), 1);
    QCOMPARE(m_f->ssh.directRequests(), 0);
    // each source once a collect, read there with cat
    const qsizetype before = m_f->ssh.runs().size();
    w->Timer1_Timer();
    const QList<QStringList> tick = m_f->ssh.runs().mid(before);
    QCOMPARE(tick.size(), 2);
    QStringList files;
    for (const QStringList& run : tick) {
        QCOMPARE(run.value(0), QStringLiteral("cat"));
        files << run.value(2);
    }
    files.sort();
    QCOMPARE(files, (QStringList{"/proc/meminfo", "/proc/stat"}));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_f->ssh.masterOpen());
}

void tst_RemoteCounters::aSampleUnderWayHoldsTheTickAndTheClose_data() {
    QTest::addColumn<bool>("close");
    QTest::newRow("a tick") << false;
    QTest::newRow("a close") << true;
}

void tst_RemoteCounters::aSampleUnderWayHoldsTheTickAndTheClose() {
    QFETCH(bool, close);
    QPointer<PerfCounter> w = WindowRegistry::instance().open<PerfCounter>(QStringLiteral("PerfCounter"));
    m_f->ui.answerCounters({QStringLiteral("\\\\web1\\Memory\\Available MBytes")});
    QTest::mouseClick(test::child<QPushButton>(w, "cmdAddCounter"), Qt::LeftButton);
    QCOMPARE(w->rows().rowCount(), 1);
    const auto cats = [this] {
        int n = 0;
        for (const test::FakeSsh::Call& call : m_f->ssh.calls())
            n += call.arguments.value(call.arguments.size() - 1).startsWith(QLatin1String("'cat'"));
        return n;
    };
    const int before = cats();
    bool served = false, wholeMeanwhile = false;
    QTimer::singleShot(0, w, [&] {
        served = true;
        if (close)
            w->close();
        else
            w->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wholeMeanwhile = w && w->isVisible();
    });
    w->Timer1_Timer();
    QVERIFY(served);
    QVERIFY(wholeMeanwhile);
    QCOMPARE(cats(), before + 1); // one cat of /proc/meminfo: one sample
    QCOMPARE(w->rows().cell(0, 1), QStringLiteral("2048.000"));
    test::flushDeletes();
    QCOMPARE(w.isNull(), close);
    QCOMPARE(m_f->ssh.masterOpen(), !close);
}

QTEST_MAIN(tst_RemoteCounters)
#include "tst_RemoteCounters.moc"
