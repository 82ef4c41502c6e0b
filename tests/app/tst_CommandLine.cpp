/*
 * Starts the built program as a separate process, with no display to connect to, and checks its
 * exit code, its two output streams and the files it leaves behind. The expected answers fall into
 * three groups: 0 for help and version, 2 with the usage text on standard error for a bad command
 * line, and 1 with a single message when the arguments are fine but no display is set. Each data
 * row runs in its own temporary home, which must still be empty afterwards.
 */
#include "app/CommandLine.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace kv;

// The built console run as from a terminal without a display: Qt's platform left to choose.
class tst_CommandLine final : public QObject {
    Q_OBJECT
    QTemporaryDir* m_home = nullptr; // HOME and XDG_DATA_HOME of the run: nothing may appear there

private Q_SLOTS:
    void init();
    void cleanup();
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
};

// Qt Test calls this before each data row, so rows cannot see each other's files.
void tst_CommandLine::init() {
    m_home = new QTemporaryDir;
    QVERIFY(m_home->isValid());
}

// Deleting the QTemporaryDir also removes the folder from disk.
void tst_CommandLine::cleanup() {
    delete m_home;
    m_home = nullptr;
}

// An @ in an argument stands for the temporary home. The path cannot be written here, because the
// table is built before init() creates the folder.
void tst_CommandLine::answersWithoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out"); // lines standard output holds
    QTest::addColumn<QStringList>("err"); // lines standard error holds

    // These are beginnings of lines: the test matches them as prefixes, so the descriptions after
    // the options may change freely.
    const QStringList usage{"Usage: kestrova [options]", "  --home <DIR>",    "  -h, --help", "  --version",
                            "  -style <STYLE>",          "  -platform <NAME>"};
    const QString noDisplay = "kestrova: no display: set DISPLAY or WAYLAND_DISPLAY";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QStringList{};
    QTest::newRow("-h, with a folder") << QStringList{"-h", "--home", "@/kv"} << 0 << usage << QStringList{};
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringList{"Kestrova Vuduzur 5.4.1"}
                               << QStringList{};
    QTest::newRow("--bogus") << QStringList{"--bogus"} << 2 << QStringList{}
                             << (QStringList{"kestrova: Unknown option 'bogus'."} + usage);
    QTest::newRow("--home without its folder")
        << QStringList{"--home"} << 2 << QStringList{}
        << (QStringList{"kestrova: Missing value after '--home'."} + usage);
    QTest::newRow("a stray argument") << QStringList{"--home", "@/kv", "extra"} << 2 << QStringList{}
                                      << (QStringList{"kestrova: Unexpected argument 'extra'."} + usage);
    QTest::newRow("nothing") << QStringList{} << 1 << QStringList{} << QStringList{noDisplay};
    QTest::newRow("a folder") << QStringList{"--home", "@/kv"} << 1 << QStringList{}
                              << QStringList{noDisplay};
    QTest::newRow("Qt's style") << QStringList{"-style", "fusion"} << 1 << QStringList{}
                                << QStringList{noDisplay};
    // Naming a platform outright does not get round the display check.
    QTest::newRow("-platform xcb") << QStringList{"-platform", "xcb"} << 1 << QStringList{}
                                   << QStringList{noDisplay};
    QTest::newRow("-platform wayland")
        << QStringList{"-platform", "wayland"} << 1 << QStringList{} << QStringList{noDisplay};
}

void tst_CommandLine::answersWithoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);
    for (QString& a : arguments)
        a.replace(QLatin1Char('@'), m_home->path());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A platform set in the environment of the test run, such as offscreen, would let the program
    // start without a display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("KESTROVA_HOME"));
    // Both variables are present but empty, and the program has to treat that like having none.
    environment.insert(QStringLiteral("DISPLAY"), QString());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
    environment.insert(QStringLiteral("HOME"), m_home->path());
    // The data folder lies inside the temporary home and does not exist yet, so creating it would
    // show up in the last check.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home->filePath(QStringLiteral("data")));
    QProcess console;
    console.setProcessEnvironment(environment);
    console.start(QStringLiteral(KV_KESTROVA), arguments);
    // Also false when the program could not be started at all.
    QVERIFY(console.waitForFinished(60000));
    const QString stdOut = QString::fromLocal8Bit(console.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(console.readAllStandardError());

    QCOMPARE(console.exitStatus(), QProcess::NormalExit); // no abort, no core
    // Checked after the exit status, since the code means nothing for a process that crashed.
    QCOMPARE(console.exitCode(), exitCode);
    // Skipping empty parts drops the piece behind the final newline, so one printed line gives a
    // list of one.
    const QStringList outLines = stdOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList errLines = stdErr.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // No expected lines means a silent stream. The raw text is tested, because a lone newline
    // would vanish in the split.
    if (out.isEmpty())
        QVERIFY2(stdOut.isEmpty(), qPrintable(stdOut));
    if (err.isEmpty())
        QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
    if (out.size() == 1) // a one-line answer is exactly that line
        QCOMPARE(outLines, out);
    if (err.size() == 1)
        QCOMPARE(errLines, err);
    // Longer answers are checked line by line as prefixes; their order and additional lines do not
    // matter.
    for (const QString& line : out)
        QVERIFY2(std::any_of(outLines.cbegin(), outLines.cend(),
                             [&](const QString& l) { return l.startsWith(line); }),
                 qPrintable(line + QStringLiteral(" not in:\n") + stdOut));
    for (const QString& line : err)
        QVERIFY2(std::any_of(errLines.cbegin(), errLines.cend(),
                             [&](const QString& l) { return l.startsWith(line); }),
                 qPrintable(line + QStringLiteral(" not in:\n") + stdErr));
    // Hidden entries count too, so a new dot folder fails the test, as does the folder named with
    // --home.
    QCOMPARE(QDir(m_home->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// The test itself needs no display either: this main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
