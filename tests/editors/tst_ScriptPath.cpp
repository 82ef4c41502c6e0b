/*
 * Checks how ScriptPath ties script names to one folder: fromChosen() shortens a picked file to a
 * name relative to it, isInside() judges a name, refusal() words the reason for turning one down,
 * and storedForm() settles the separators. init() builds a fresh folder tree with links leading
 * out of it, and the tests run against those real files. An empty expected text in the data tables
 * has a special meaning: a path that is not shortened in chosenFiles(), and no refusal in
 * refusals().
 */
#include "editors/ScriptPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;

class tst_ScriptPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before each test function and again before each data row, so no row
    // sees files left by another.
    void init();
    void chosenFiles_data();
    void chosenFiles();
    void typedNames_data();
    void typedNames();
    void refusals_data();
    void refusals();
    void storedForm();

private:
    // The script folder inside m_root; it is valid only as long as that temporary directory lives.
    QString m_folder;
    std::unique_ptr<QTemporaryDir> m_root;
};

void tst_ScriptPath::init() {
    // Assigning a new directory destroys the previous one, which removes its files.
    m_root = std::make_unique<QTemporaryDir>();
    m_folder = m_root->filePath("script");
    QVERIFY(QDir().mkpath(m_folder + "/sub/deep"));
    QVERIFY(QDir().mkpath(m_root->filePath("elsewhere")));
    for (const char* f : {"script/run.bat", "script/sub/deep/x.bat", "elsewhere/evil.bat"}) {
        QFile file(m_root->filePath(f));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Both links lie inside the script folder but point to elsewhere. A check that compared path
    // texts alone would accept them.
    QVERIFY(QFile::link(m_root->filePath("elsewhere"), m_folder + "/out"));
    QVERIFY(QFile::link(m_root->filePath("elsewhere/evil.bat"), m_folder + "/link.bat"));
}

void tst_ScriptPath::chosenFiles_data() {
    QTest::addColumn<QString>("chosen"); // relative to the temporary root
    QTest::addColumn<QString>("text8");  // "" stands for: the full path, refused afterwards
    QTest::newRow("in the folder") << "script/run.bat"
                                   << "run.bat";
    QTest::newRow("in a subfolder") << "script/sub/deep/x.bat"
                                    << "sub\\deep\\x.bat";
    // Neither existence nor the extension matters to fromChosen(): new.bat is never created, and
    // notes.txt below is shortened just the same.
    QTest::newRow("typed, not existing") << "script/new.bat"
                                         << "new.bat";
    QTest::newRow("another extension") << "script/notes.txt"
                                       << "notes.txt";
    QTest::newRow("outside") << "elsewhere/evil.bat"
                             << "";
    QTest::newRow("through a link out") << "script/out/evil.bat"
                                        << "";
    QTest::newRow("a linked file out") << "script/link.bat"
                                       << "";
    // The folder is not a file inside itself, so it comes back as a full path.
    QTest::newRow("the folder itself") << "script"
                                       << "";
}

void tst_ScriptPath::chosenFiles() {
    QFETCH(QString, chosen);
    QFETCH(QString, text8);
    const ScriptPath scripts(m_folder);
    const QString full = m_root->filePath(chosen);
    const QString got = scripts.fromChosen(full);
    // A path that does not qualify comes back whole and cleaned, not as an empty text. Because it
    // is absolute, isInside() then turns it down, so a later check still catches it.
    if (text8.isEmpty()) {
        QCOMPARE(got, QDir::toNativeSeparators(QDir::cleanPath(full)));
        QVERIFY(!scripts.isInside(got));
    } else {
        QCOMPARE(got, text8);
        // The shortened name must pass isInside() as it stands, backslashes included:
        // script/sub/deep/x.bat becomes sub\deep\x.bat, which is accepted.
        QVERIFY(scripts.isInside(got));
    }
}

void tst_ScriptPath::typedNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inside");
    QTest::newRow("bare name") << "run.bat" << true;
    QTest::newRow("backslashes") << "sub\\deep\\x.bat" << true;
    QTest::newRow("slashes") << "sub/deep/x.bat" << true;
    QTest::newRow("not existing") << "later.bat" << true;
    // isInside() looks at the place alone and lets a blank name through; stray blanks are a matter
    // for refusal(), while an empty name is turned down here.
    QTest::newRow("blank") << " " << true;
    QTest::newRow("dot dot") << "..\\elsewhere\\evil.bat" << false;
    // This would resolve to run.bat in the folder, yet a dot dot part is refused wherever it
    // leads.
    QTest::newRow("dot dot inside") << "sub/../run.bat" << false;
    QTest::newRow("absolute") << "/bin/sh" << false;
    QTest::newRow("rooted backslash") << "\\run.bat" << false;
    // Drive letters and leading backslashes are refused on every platform, also where the file
    // system would take them for ordinary characters.
    QTest::newRow("drive") << "C:\\Windows\\x.bat" << false;
    QTest::newRow("link out") << "out/evil.bat" << false;
    QTest::newRow("linked file out") << "link.bat" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_ScriptPath::typedNames() {
    QFETCH(QString, name);
    QFETCH(bool, inside);
    QCOMPARE(ScriptPath(m_folder).isInside(name), inside);
}

// The one check every script field uses; "" stands for a name the engine can run.
void tst_ScriptPath::refusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    const QString outside = QStringLiteral("Script must be inside the script folder");
    const QString blank = QStringLiteral("Script name must not begin or end with a blank");
    const QString folder = QStringLiteral("Script must be a file, not a folder");
    QTest::newRow("plain") << "run.bat"
                           << "";
    QTest::newRow("blank inside a name") << "my script.bat"
                                         << "";
    QTest::newRow("in a subfolder") << "sub\\deep\\x.bat"
                                    << "";
    QTest::newRow("escape") << "..\\elsewhere\\evil.bat" << outside;
    // Two rules are broken here, and the place is reported before the character.
    QTest::newRow("escape holding a shell character") << "..\\a|b.bat" << outside;
    QTest::newRow("drive") << "C:\\x.bat" << outside;
    // The script folder counts as outside, while a folder below it, as in the next row, gets the
    // folder message.
    QTest::newRow("the folder itself") << "." << outside;
    QTest::newRow("a subfolder") << "sub" << folder;
    QTest::newRow("a subfolder with a separator") << "sub\\deep\\" << folder;
    QTest::newRow("leading blank") << " run.bat" << blank;
    QTest::newRow("trailing blank") << "run.bat " << blank;
    // Blanks are checked at the ends of each path part, not just of the whole name.
    QTest::newRow("blank before a separator") << "sub \\x.bat" << blank;
    // A tab at the end could also pass for a blank; the control character message comes first and
    // gives the code as four hex digits.
    QTest::newRow("trailing tab") << "run.bat\t"
                                  << "Script name must not hold the control character U+0009";
    QTest::newRow("line feed") << "run\n.bat"
                               << "Script name must not hold the control character U+000A";
    QTest::newRow("carriage return") << "run.bat\r"
                                     << "Script name must not hold the control character U+000D";
    // The hex escape ends at 1b because the u after it is not a hex digit.
    QTest::newRow("escape character") << "r\x1bun.bat"
                                      << "Script name must not hold the control character U+001B";
    // Puts each character in the middle of a name, so "|" gives a|b.bat and a message ending in
    // that character.
    for (const char* c : {"\"", "<", ">", "|", "&", "^", "%"})
        QTest::addRow("character %s", c)
            << QStringLiteral("a%1b.bat").arg(QLatin1String(c))
            << QStringLiteral("Script name must not hold the character %1").arg(QLatin1String(c));
}

void tst_ScriptPath::refusals() {
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    // No refusal is an empty optional; value_or turns it into an empty text that matches the "" of
    // the table.
    QCOMPARE(ScriptPath(m_folder).refusal(name).value_or(QString()), refusal);
}

// Slashes become backslashes and existing backslashes stay, so mixed input ends up in one form.
// The function is static and needs no folder.
void tst_ScriptPath::storedForm() {
    QCOMPARE(ScriptPath::storedForm("a/b\\c.bat"), QString("a\\b\\c.bat"));
}

QTEST_GUILESS_MAIN(tst_ScriptPath)
#include "tst_ScriptPath.moc"
