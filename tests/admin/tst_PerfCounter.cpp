#include "admin/AdminWindows.h"
#include "admin/PerfCounter.h"
#include "shell/MDIConsole.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/HeaderColours.h"
#include "widgets/WindowRegistry.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace kv;

namespace {
const QString kA = QStringLiteral("\\\\SRV01\\Processor(_Total)\\% Processor Time");
const QString kB = QStringLiteral("\\\\SRV01\\Memory\\Available MBytes");

platform::CounterValue valid(double v) {
    return {v, platform::CounterStatus::ValidData};
}
} // namespace

class tst_PerfCounter final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempAppFolder> m_app;
    std::unique_ptr<test::UiRecorder> m_ui;
    std::unique_ptr<test::CounterRecorder> m_counters;

    static PerfCounter* open() {
        return WindowRegistry::instance().open<PerfCounter>(QStringLiteral("PerfCounter"));
    }
    static void click(QWidget* w, const char* name) {
        QTest::mouseClick(test::child<QPushButton>(w, QLatin1String(name)), Qt::LeftButton);
    }
    // Picks `paths` in the browse dialog through "Counter".
    void add(PerfCounter* w, const QStringList& paths) {
        m_ui->answerCounters(paths);
        click(w, "cmdAddCounter");
    }
    static QList<QStringList> rows(PerfCounter* w) {
        QList<QStringList> out;
        for (int r = 0; r < w->rows().rowCount(); ++r)
            out << QStringList{w->rows().cell(r, 0), w->rows().cell(r, 1)};
        return out;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void loadsEmptyAtTheNoviceLevel();
    void addsTheFirstChosenCounter();
    void nothingChosen();

    // Refused paths keep their row and their name; the value stays empty at every tick.
    void aRefusedCounterKeepsItsPath();
    void valueText_data();
    void valueText();

    // The operator's sort and selection stay across ticks; new values show in place.
    void ticksUpdateInPlace();

    // This machine's counters: a plain value at once, a rate from its second sample on.
    void aRealCounterRefreshes_data();
    void aRealCounterRefreshes();
    void theTableHoldsTenThousand();
    void closesTheQueryOnce_data();
    void closesTheQueryOnce();
    void aQueryThatCannotOpenClosesTheViewerOnly();
};

void tst_PerfCounter::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterAdminWindows();
}

void tst_PerfCounter::init() {
    m_app = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
    m_counters = std::make_unique<test::CounterRecorder>();
    m_counters->values.insert(kA, valid(12.5));
    m_counters->values.insert(kB, valid(2048));
}

void tst_PerfCounter::cleanup() {
    test::closeAllWindows();
    m_counters.reset();
    m_ui.reset();
    m_app.reset();
}

void tst_PerfCounter::loadsEmptyAtTheNoviceLevel() {
    PerfCounter* w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Perfmon Manager"));
    QCOMPARE(w->rows().rowCount(), 0);
    QVERIFY(w->Label3->text().isEmpty() && w->CounterPreview->text().isEmpty());
    QVERIFY(w->Timer1->isActive());
    QCOMPARE(w->Timer1->interval(), 1000);
    QVERIFY(w->PerfDetail.at(0)->isChecked());
    QCOMPARE(w->detailLevel(), 100);
    QCOMPARE(headerTextColour(w->ListPerf), QColor(Qt::black));
    QCOMPARE(headerBackColour(w->ListPerf), QColor(Qt::white));
    QCOMPARE(m_counters->opened, 1);
    QVERIFY(m_ui->shown().isEmpty());
    w->Timer1_Timer(); // with no counter the ticks go on quietly
    QCOMPARE(w->rows().rowCount(), 0);
}

void tst_PerfCounter::addsTheFirstChosenCounter() {
    PerfCounter* w = open();
    w->PerfDetail.at(3)->click();
    QCOMPARE(w->detailLevel(), 400);
    add(w, {kA, kB});
    QCOMPARE(m_ui->shown().first().kind, QStringLiteral("counters"));
    QCOMPARE(m_ui->shown().first().detailLevel, 400);
    QCOMPARE(m_ui->messages(), QStringList{QStringLiteral("New counter will be added :") + kA});
    QCOMPARE(m_counters->added, QStringList{kA});
    QCOMPARE(rows(w), (QList<QStringList>{{kA, "12.500"}}));
    QCOMPARE(w->Label3->text(), kA);
    QCOMPARE(w->CounterPreview->text(), QStringLiteral("12.500"));

    add(w, {kA}); // the same path again: a second row
    QCOMPARE(rows(w), (QList<QStringList>{{kA, "12.500"}, {kA, "12.500"}}));
}

void tst_PerfCounter::nothingChosen() {
    PerfCounter* w = open();
    add(w, {});
    QCOMPARE(m_ui->messages(), QStringList{"Add Counter before closing Performance counter tab."});
    QVERIFY(m_counters->added.isEmpty());
    QCOMPARE(w->rows().rowCount(), 0);
}

void tst_PerfCounter::aRefusedCounterKeepsItsPath() {
    PerfCounter* w = open();
    const QString other = QStringLiteral("\\\\ELSEWHERE\\Memory\\Available MBytes");
    add(w, {other});
    w->Timer1_Timer();
    QCOMPARE(rows(w), (QList<QStringList>{{other, ""}}));
    QCOMPARE(w->Label3->text(), other);
    QCOMPARE(w->CounterPreview->text(), QString());
}

void tst_PerfCounter::valueText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("point") << 12.5 << "en_US"
                           << "12.500";
    QTest::newRow("comma") << 12.5 << "de_DE"
                           << "12,500";
    QTest::newRow("no grouping") << 1234567.25 << "en_US"
                                 << "1234567.250";
    QTest::newRow("negative, rounded") << -0.0004 << "en_US"
                                       << "-0.000";
}

void tst_PerfCounter::valueText() {
    QFETCH(double, value);
    QFETCH(QString, locale);
    QTEST(PerfCounter::valueText(value, QLocale(locale)), "text");
}

void tst_PerfCounter::ticksUpdateInPlace() {
    PerfCounter* w = open();
    add(w, {kA});
    add(w, {kB});
    QTest::mouseClick(w->ListPerf->header()->viewport(), Qt::LeftButton, {},
                      QPoint(w->ListPerf->header()->sectionViewportPosition(1) + 5, 5));
    QCOMPARE(rows(w), (QList<QStringList>{{kB, "2048.000"}, {kA, "12.500"}})); // by value, descending
    w->ListPerf->setCurrentIndex(w->rows().index(1, 0));
    m_counters->values[kA] = valid(99999);
    const int collects = m_counters->collects;
    w->Timer1_Timer();
    QCOMPARE(m_counters->collects, collects + 1); // one sample a tick for every counter
    QCOMPARE(rows(w), (QList<QStringList>{{kB, "2048.000"}, {kA, "99999.000"}})); // not sorted again
    QCOMPARE(w->ListPerf->currentIndex().row(), 1);
    QCOMPARE(w->Label3->text(), kB); // the last counter of the table
    QCOMPARE(w->CounterPreview->text(), QStringLiteral("2048.000"));
}

void tst_PerfCounter::aRealCounterRefreshes_data() {
    QTest::addColumn<QString>("counter");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("value") << "Memory\\Available MBytes" << true;
    QTest::newRow("rate") << "Processor(_Total)\\% Processor Time" << false;
}

void tst_PerfCounter::aRealCounterRefreshes() {
    QFETCH(QString, counter);
    QFETCH(bool, atOnce);
    PerfCounter* w = open();
    add(w, {QStringLiteral("\\\\%1\\").arg(platform::localComputerName()) + counter});
    QCOMPARE(w->rows().cell(0, 1).isEmpty(), !atOnce);
    w->Timer1_Timer();
    bool number = false;
    QVERIFY(QLocale().toDouble(w->rows().cell(0, 1), &number) >= 0);
    QVERIFY2(number, qPrintable(w->rows().cell(0, 1)));
    QCOMPARE(w->CounterPreview->text(), w->rows().cell(0, 1));
}

void tst_PerfCounter::theTableHoldsTenThousand() {
    PerfCounter* w = open();
    for (int i = 0; i < PerfCounter::kTableSize - 1; ++i)
        w->AddCounterToQuery(kA);
    add(w, {kB});
    add(w, {kB}); // the 10,001st: confirmed, added to the query, not listed
    QCOMPARE(m_ui->messages().size(), 2);
    QCOMPARE(w->counterCount(), PerfCounter::kTableSize);
    QCOMPARE(w->rows().rowCount(), PerfCounter::kTableSize);
    QCOMPARE(w->rows().cell(PerfCounter::kTableSize - 1, 0), kB);
    QCOMPARE(m_counters->added.size(), PerfCounter::kTableSize + 1);
}

void tst_PerfCounter::closesTheQueryOnce_data() {
    QTest::addColumn<bool>("button");
    QTest::newRow("Close") << true;
    QTest::newRow("title bar") << false;
}

void tst_PerfCounter::closesTheQueryOnce() {
    QFETCH(bool, button);
    QPointer<PerfCounter> w = open();
    add(w, {kA});
    if (button)
        click(w, "CmdClose");
    else
        w->close();
    test::flushDeletes();
    QVERIFY(!w);
    QCOMPARE(m_counters->closed, 1);
    QVERIFY(!open()->rows().rowCount()); // the next showing starts empty
}

void tst_PerfCounter::aQueryThatCannotOpenClosesTheViewerOnly() {
    m_counters->failOpen = true;
    auto* main = new MDIConsole;
    main->show();
    main->DispatchSideMenu(1, 1);
    QCOMPARE(m_ui->messages(), QStringList{"OpenQuery failed "});
    QTRY_VERIFY(!WindowRegistry::instance().find(QStringLiteral("PerfCounter")));
    test::flushDeletes();
    QVERIFY(main->isVisible());
    m_counters->failOpen = false;
    main->DispatchSideMenu(1, 1);
    main->DispatchSideMenu(1, 1);
    QCOMPARE(WindowRegistry::instance().names().count(QStringLiteral("PerfCounter")), 1);
    main->DispatchSideMenu(1, 4);
    main->DispatchSideMenu(1, 4);
    QCOMPARE(WindowRegistry::instance().names().count(QStringLiteral("WinsockManagerNow")), 1);
}

QTEST_MAIN(tst_PerfCounter)
#include "tst_PerfCounter.moc"
