#include "tests/support/machine/PrivateCups.h"

#include "tests/support/machine/Daemon.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace kv::test {

namespace {

constexpr int kAttempts = 5;
constexpr int kToolMs = 10'000;

// Anyone on this scheduler may do anything: it has no other user than the test.
const char kPolicy[] = R"(LogLevel warn
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
DefaultPolicy kv
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy kv>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

} // namespace

PrivateCups::PrivateCups() {
    QString error;
    if (!start(&error))
        m_whyNot = error;
}

PrivateCups::~PrivateCups() {
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_oldServer);
    else
        qunsetenv("CUPS_SERVER");
    m_daemon.reset();
}

QString PrivateCups::server() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QByteArray PrivateCups::lpstat(const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), server());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral("lpstat"), arguments);
    if (!process.waitForFinished(kToolMs) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

bool PrivateCups::start(QString* error) {
    const QString cupsd = QStandardPaths::findExecutable(
        QStringLiteral("cupsd"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty()) {
        *error = QStringLiteral("no CUPS scheduler or client here (cups, cups-client)");
        return false;
    }
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    QDir dir(m_dir.path());
    const QByteArray folder = QFile::encodeName(m_dir.path());
    for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log"})
        dir.mkpath(QLatin1String(sub));
    const QByteArray files = "ServerRoot " + folder + "/etc\nRequestRoot " + folder + "/spool\nTempDir " +
                             folder + "/spool/tmp\nCacheDir " + folder + "/cache\nStateDir " + folder +
                             "/state\nErrorLog " + folder + "/log/error_log\nAccessLog " + folder +
                             "/log/access_log\nPageLog " + folder +
                             "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "DocumentRoot /usr/share/cups/doc-root\nFileDevice Yes\nSandboxing Relaxed\n";
    const QByteArray printers = "<Printer " + QByteArray(kPrinter) +
                                ">\nInfo Kestrova test printer\nDeviceURI file:/dev/null\nState Idle\n"
                                "Accepting Yes\nShared No\n</Printer>\n";
    if (!writeTestFile(dir.filePath(QStringLiteral("cups-files.conf")), files) ||
        !writeTestFile(dir.filePath(QStringLiteral("etc/printers.conf")), printers)) {
        *error = QStringLiteral("cannot write in ") + m_dir.path();
        return false;
    }
    const QString errorLog = dir.filePath(QStringLiteral("log/error_log"));
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        m_port = freeLoopbackPort();
        const QByteArray config = "Listen 127.0.0.1:" + QByteArray::number(m_port) + "\nListen " + folder +
                                  "/cups.sock\n" + kPolicy;
        QFile::remove(errorLog);
        if (!writeTestFile(dir.filePath(QStringLiteral("cupsd.conf")), config)) {
            *error = QStringLiteral("cannot write in ") + m_dir.path();
            return false;
        }
        m_daemon = std::make_unique<Daemon>();
        const bool started = m_daemon->start(cupsd,
                                             {"-f", "-c", dir.filePath(QStringLiteral("cupsd.conf")), "-s",
                                              dir.filePath(QStringLiteral("cups-files.conf"))},
                                             dir.filePath(QStringLiteral("cupsd.log")));
        // ready once it answers on its port with its printer, and only if that port is its own
        const QByteArray listed = QByteArray("printer ") + kPrinter + ' ';
        const auto ready = [&]() -> bool {
            return readTestFile(errorLog).contains("Unable to bind") ||
                   lpstat({QStringLiteral("-p"), QLatin1String(kPrinter)}).startsWith(listed);
        };
        if (started && m_daemon->waitUntil(ready) && !readTestFile(errorLog).contains("Unable to bind"))
            break;
        m_daemon->end();
        m_daemon.reset();
        if (!readTestFile(errorLog).contains("Unable to bind")) {
            *error = QStringLiteral("cupsd did not start: ") +
                     QString::fromUtf8(readTestFile(dir.filePath(QStringLiteral("cupsd.log"))) +
                                       readTestFile(errorLog))
                         .trimmed();
            return false;
        }
    }
    if (!m_daemon) {
        *error = QStringLiteral("cupsd found no free port");
        return false;
    }
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_oldServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", server().toLatin1());
    return true;
}

} // namespace kv::test
