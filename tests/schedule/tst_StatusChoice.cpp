/*
 * Runs a StatusChoice through a table of click sequences and checks which word ends up in its
 * hidden Text9 field. The data function gives a kind, the captions expected for it, the options to
 * click and the results; the test body puts the widget in a shown host window, clicks real radio
 * buttons and then asks for the derived word. The text is read both before and after deriveWord(),
 * because that call can fill in a field the clicks left empty.
 */
#include "schedule/StatusChoice.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using kv::Kind;
using kv::StatusChoice;

Q_DECLARE_METATYPE(kv::Kind)

namespace {

// Aims at the centre of the round indicator. The layout may stretch the button far wider than its
// caption, and a click in the middle of the widget could then land on blank space that does not
// toggle it.
void clickOption(QRadioButton* option) {
    QStyleOptionButton style;
    style.initFrom(option);
    const QRect indicator = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
    QTest::mouseClick(option, Qt::LeftButton, {}, indicator.center());
}

} // namespace

class tst_StatusChoice final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words_data();
    void words();
};

void tst_StatusChoice::words_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("afterClicks"); // Text9 before the save derives the word
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("chosen");

    const QStringList three = {"Stopped", "Running", "Paused"};
    const QStringList two = {"Stopped", "Running"};
    const auto service = Kind::Service;
    const auto port = Kind::Socket;
    const auto other = Kind::Process;

    // With no click the first option is already checked but Text9 stays empty; deriveWord() then
    // supplies "Stopped".
    QTest::newRow("service untouched") << service << three << QList<int>{} << QString() << "Stopped" << 1;
    QTest::newRow("service running") << service << three << QList<int>{2} << "Running"
                                     << "Running" << 2;
    QTest::newRow("service paused") << service << three << QList<int>{3} << "Paused"
                                    << "Paused" << 3;
    QTest::newRow("service paused then stopped") << service << three << QList<int>{3, 1} << "Stopped"
                                                 << "Stopped" << 1;
    // Clicking the option that is already checked still writes its word, unlike the untouched row,
    // where the field stays empty until the save.
    QTest::newRow("chosen option clicked again") << service << three << QList<int>{1} << "Stopped"
                                                 << "Stopped" << 1;
    // For this kind the stored word is "True" or "False" while the captions remain "Running" and
    // "Stopped".
    QTest::newRow("port untouched") << port << two << QList<int>{} << QString() << "False" << 1;
    QTest::newRow("port running") << port << two << QList<int>{2} << "True"
                                  << "True" << 2;
    QTest::newRow("port running then stopped") << port << two << QList<int>{2, 1} << "False"
                                               << "False" << 1;
    QTest::newRow("process share printer untouched")
        << other << two << QList<int>{} << QString() << "Stopped" << 1;
    QTest::newRow("process share printer running") << other << two << QList<int>{2} << "Running"
                                                   << "Running" << 2;
}

void tst_StatusChoice::words() {
    QFETCH(Kind, kind);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, clicks);
    QFETCH(int, chosen);

    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    auto* choice = new StatusChoice(kind, &host);
    layout->addWidget(choice);
    choice->start();
    host.show();

    QStringList seen;
    // Looks the options up by object name and skips a missing one, so a two-option kind passes
    // only if it has no Option3.
    for (int n = 1; n <= 3; ++n)
        if (auto* option = host.findChild<QRadioButton*>(QStringLiteral("Option%1").arg(n)))
            seen << option->text();
    QCOMPARE(seen, captions);
    auto* text9 = host.findChild<QLineEdit*>("Text9");
    QVERIFY(text9);
    QCOMPARE(text9, choice->text9());
    // Checked after host.show(), so a false result means the field itself is hidden and not merely
    // its parent.
    QVERIFY(!text9->isVisible());
    QVERIFY(choice->option(1)->isChecked());

    for (int n : clicks)
        clickOption(choice->option(n));
    QTEST(text9->text(), "afterClicks");
    // One exclusive group: exactly the last clicked option stays chosen.
    for (int n = 1; n <= captions.size(); ++n)
        QCOMPARE(choice->option(n)->isChecked(), n == chosen);
    // Must follow the afterClicks check, since deriveWord() also writes its result into Text9.
    QTEST(choice->deriveWord(), "stored");
    QTEST(text9->text(), "stored");
}

QTEST_MAIN(tst_StatusChoice)
#include "tst_StatusChoice.moc"
