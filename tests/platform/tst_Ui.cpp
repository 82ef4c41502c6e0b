#include "platform/Ui.h"
#include "tests/support/ui/UiSupport.h"

#include <QRegularExpression>
#include <QtTest>

using namespace kv;

class tst_Ui final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void caseInsensitiveFilter_data();
    void caseInsensitiveFilter();

    // The pattern the dialog gets matches the names the engine writes in any case.
    void patternMatchesAnyCase_data();
    void patternMatchesAnyCase();
    void recorderKeepsTheCase();
};

void tst_Ui::caseInsensitiveFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("patterns only")
        << "Service alarms (*AlarmService.log)"
        << "Service alarms (*[Aa][Ll][Aa][Rr][Mm][Ss][Ee][Rr][Vv][Ii][Cc][Ee].[Ll][Oo][Gg])";
    QTest::newRow("two patterns") << "Logs (*.a *.b)"
                                  << "Logs (*.[Aa] *.[Bb])";
    QTest::newRow("no parentheses") << "*.bat"
                                    << "*.[Bb][Aa][Tt]";
    QTest::newRow("digits stay") << "X (*2026.log)"
                                 << "X (*2026.[Ll][Oo][Gg])";
}

void tst_Ui::caseInsensitiveFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(ui::caseInsensitiveFilter(filter), expected);
}

void tst_Ui::patternMatchesAnyCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("match");
    QTest::newRow("as written") << "12302026Service.log" << true;
    QTest::newRow("lower") << "12302026service.log" << true;
    QTest::newRow("upper extension") << "12302026SERVICE.LOG" << true;
    QTest::newRow("another kind") << "12302026Process.log" << false;
}

void tst_Ui::patternMatchesAnyCase() {
    QFETCH(QString, name);
    QFETCH(bool, match);
    const QString filter = ui::caseInsensitiveFilter("L (*Service.log)");
    const QString pattern = filter.section('(', 1).chopped(1);
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
    QCOMPARE(re.match(name).hasMatch(), match);
}

void tst_Ui::recorderKeepsTheCase() {
    test::UiRecorder recorder;
    recorder.answerFile("/x/a.log");
    ui::FileRequest r;
    r.caption = "Pick";
    r.directory = "/x";
    r.filter = "L (*.log)";
    r.filterCase = Qt::CaseInsensitive;
    QCOMPARE(ui::GetOpenFileName(r), QString("/x/a.log"));
    QCOMPARE(recorder.shown().last().filterCase, Qt::CaseInsensitive);
    QCOMPARE(recorder.shown().last().filter, QString("L (*.log)"));
    QCOMPARE(ui::GetOpenFileName(nullptr, "Pick", "/x", "L (*.log)"), QString());
    QCOMPARE(recorder.shown().last().filterCase, Qt::CaseSensitive);
}

QTEST_MAIN(tst_Ui)
#include "tst_Ui.moc"
