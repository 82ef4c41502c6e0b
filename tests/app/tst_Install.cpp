/*
 * Installs the build into a temporary prefix through CMake and examines the result: the program,
 * its icon and the desktop entry that starts it. The install is repeated for each test, so none
 * depends on what another left behind.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// `cmake --install` of this build into a fresh prefix, as a user puts the console into the menu.
class tst_Install final : public QObject {
    Q_OBJECT
    QTemporaryDir* m_prefix = nullptr;

    // Returns standard output and standard error as one text for failure messages. When the
    // program does not start or end in time, *exitCode is left untouched, so callers set it to -1
    // beforehand; a crash stores -1 as well.
    static QString run(const QString& program, const QStringList& arguments, int* exitCode) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(120000))
            return program + QStringLiteral(" did not end");
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromLocal8Bit(process.readAll());
    }
    // Takes a path relative to the prefix.
    QString installed(const char* path) const { return m_prefix->filePath(QLatin1String(path)); }

private Q_SLOTS:
    void init();
    void cleanup();
    void installsProgramLauncherAndIcon();
    void launcherIsValid();
};

void tst_Install::init() {
    m_prefix = new QTemporaryDir;
    QVERIFY(m_prefix->isValid());
    int code = -1;
    const QString output = run(QStringLiteral(KV_CMAKE),
                               {QStringLiteral("--install"), QStringLiteral(KV_BUILD_DIR),
                                QStringLiteral("--prefix"), m_prefix->path()},
                               &code);
    QVERIFY2(code == 0, qPrintable(output));
}

void tst_Install::cleanup() {
    delete m_prefix;
    m_prefix = nullptr;
}

void tst_Install::installsProgramLauncherAndIcon() {
    const QFileInfo program(installed("bin/kestrova"));
    QVERIFY(program.isFile() && program.isExecutable());
    // QFileInfo reports size 0 for a missing file, so this covers both absence and emptiness.
    QVERIFY(QFileInfo(installed("share/icons/hicolor/scalable/apps/kestrova.svg")).size() > 0);
    QFile desktop(installed("share/applications/kestrova.desktop"));
    QVERIFY(desktop.open(QIODevice::ReadOnly));
    // Split so that the checks below compare whole lines, not parts of them.
    const QStringList lines = QString::fromUtf8(desktop.readAll()).split(QLatin1Char('\n'));
    // the launcher starts the program it came with, wherever the prefix lies
    QVERIFY(lines.contains(QStringLiteral("Exec=\"") + program.filePath() + QLatin1Char('"')));
    QVERIFY(lines.contains(QStringLiteral("Icon=kestrova")));
    QVERIFY(lines.contains(QStringLiteral("Categories=System;Monitor;Qt;")));
}

void tst_Install::launcherIsValid() {
    // Looks along PATH; without the tool the test is skipped, not failed.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
    int code = -1;
    const QString output = run(validator, {installed("share/applications/kestrova.desktop")}, &code);
    // Output counts as failure even with exit code 0, so warnings from the validator fail the test
    // too.
    QVERIFY2(code == 0 && output.trimmed().isEmpty(), qPrintable(output));
}

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_Install.moc"
