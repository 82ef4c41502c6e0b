#include "tests/support/machine/PrivateSshd.h"

#include "tests/support/machine/Daemon.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <unistd.h>

namespace kv::test {

namespace {

constexpr int kAttempts = 5;
constexpr int kToolMs = 30'000;

// The far side's systemctl: two services, the state of kvdemo kept in a file, every call logged.
const char kSystemctl[] = R"SH(#!/bin/sh
d=$(dirname "$0")/..
printf '%s\n' "$*" >> "$d/systemctl.log"
state=$(cat "$d/kvdemo.state" 2>/dev/null || echo 'inactive dead')
for a in "$@"; do
  case "$a" in
    list-units)
      echo "cron.service loaded active running Regular background program processing daemon"
      echo "kvdemo.service loaded $state Kestrova test service"
      exit 0;;
    list-unit-files) printf 'cron.service enabled enabled\nkvdemo.service disabled enabled\n'; exit 0;;
    start) echo 'active running' > "$d/kvdemo.state"; exit 0;;
    stop) echo 'inactive dead' > "$d/kvdemo.state"; exit 0;;
  esac
done
exit 0
)SH";

// Run as root: the server sees copies of the account files, a /run of its own when the system has
// no privilege separation folder, and records logins (a refused password too) into a file of ours.
const char kNamespaced[] = R"SH(set -e
mount --bind "$1" /etc/passwd
mount --bind "$2" /etc/shadow
[ -d /run/sshd ] || { mount -t tmpfs -o mode=0755 kvtest /run; mkdir -m 0755 /run/sshd; }
for f in /var/log/btmp /var/log/wtmp /var/log/lastlog /run/utmp /var/run/utmp; do
  if [ -f "$f" ] && [ ! -L "$f" ]; then mount --bind "$5" "$f"; fi
done
exec "$3" -D -e -f "$4"
)SH";

QString findTool(const char* name) {
    return QStandardPaths::findExecutable(QLatin1String(name),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                           QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

bool runTool(const QString& program, const QStringList& arguments, QString* error) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (process.waitForFinished(kToolMs) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    *error = program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
    return false;
}

QByteArray publicKey(const QString& keyFile) {
    // "type base64 comment": the comment stays out
    const QList<QByteArray> words = readTestFile(keyFile + QStringLiteral(".pub")).trimmed().split(' ');
    return words.value(0) + ' ' + words.value(1);
}

} // namespace

PrivateSshd::PrivateSshd(bool passwordAuthentication)
    : m_passwordAuthentication(passwordAuthentication) {
    QString error;
    if (!start(&error))
        m_whyNot = error;
}

PrivateSshd::~PrivateSshd() {
    stop();
}

QByteArray PrivateSshd::log() const {
    return readTestFile(m_dir.filePath(QStringLiteral("sshd.log"))).mid(m_logStart);
}

QStringList PrivateSshd::systemctlCalls() const {
    return QString::fromUtf8(readTestFile(m_dir.filePath(QStringLiteral("systemctl.log"))))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<QStringList> PrivateSshd::clients() const {
    QList<QStringList> out;
    const QString config = m_dir.filePath(QStringLiteral("ssh_config"));
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QByteArray cmdline =
            readTestFile(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        QStringList arguments;
        for (const QByteArray& word : cmdline.split('\0'))
            arguments << QString::fromUtf8(word);
        const qsizetype f = arguments.indexOf(QStringLiteral("-F"));
        if (f >= 0 && arguments.value(f + 1) == config)
            out << arguments;
    }
    return out;
}

QStringList PrivateSshd::controlFolders() const {
    QStringList out;
    for (const QStringList& arguments : clients()) {
        if (!arguments.contains(QStringLiteral("-N")))
            continue;
        for (const QString& word : arguments)
            if (word.startsWith(QLatin1String("ControlPath=")) && word.endsWith(QLatin1String("/%C")))
                out << word.mid(12).chopped(3);
    }
    return out;
}

bool PrivateSshd::writeAccounts(QString* error) {
    const QString home = m_dir.filePath(QStringLiteral("home"));
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    QByteArray passwd;
    QByteArray user;
    for (const QByteArray& line : readTestFile(QStringLiteral("/etc/passwd")).split('\n')) {
        QList<QByteArray> fields = line.split(':');
        if (fields.size() == 7 && fields.at(2).toUInt() == uid) {
            if (user.isEmpty())
                user = fields.at(0);
            fields[5] = QFile::encodeName(home); // the server never reads the user's own home
            fields[6] = "/bin/sh";
        }
        if (!line.isEmpty())
            passwd += fields.join(':') + '\n';
    }
    const QByteArray login = accountLogin().toUtf8();
    passwd += login + ":x:" + QByteArray::number(uid) + ':' + QByteArray::number(gid) +
              "::" + QFile::encodeName(home) + ":/bin/sh\n";

    // a password of blanks, quotes and shell words, made anew for each server
    m_password = QStringLiteral("kv pw '%1\" $(id) ;").arg(QRandomGenerator::system()->generate64(), 0, 36);
    // hashed by perl (always there on Debian), the password on its standard input: libcrypt linked
    // into every test upsets the leak checker's exit
    const QByteArray salt = "$6$" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + '$';
    QProcess perl;
    perl.start(QStringLiteral("perl"),
               {QStringLiteral("-e"), QStringLiteral("chomp(my $p = <STDIN>); print crypt($p, $ARGV[0])"),
                QString::fromLatin1(salt)});
    perl.write(m_password.toUtf8() + '\n');
    perl.closeWriteChannel();
    const QByteArray hash = perl.waitForFinished(kToolMs) ? perl.readAllStandardOutput() : QByteArray();
    if (!hash.startsWith(salt)) {
        *error = QStringLiteral("perl made no password hash");
        return false;
    }
    QByteArray shadow;
    for (const QByteArray& line : readTestFile(QStringLiteral("/etc/shadow")).split('\n')) {
        QList<QByteArray> fields = line.split(':');
        if (fields.size() > 1 && fields.at(0) == user && fields.at(1).startsWith('!'))
            fields[1] = "*"; // a locked account takes no key either; "*" only refuses passwords
        if (!line.isEmpty())
            shadow += fields.join(':') + '\n';
    }
    shadow += login + ':' + hash + ":20000:0:99999:7:::\n";
    const QString passwdFile = m_dir.filePath(QStringLiteral("passwd"));
    const QString shadowFile = m_dir.filePath(QStringLiteral("shadow"));
    if (!QDir().mkpath(home) || !writeTestFile(passwdFile, passwd) || !writeTestFile(shadowFile, shadow) ||
        !QFile::setPermissions(shadowFile, QFile::ReadOwner | QFile::WriteOwner)) {
        *error = QStringLiteral("cannot write the account files in ") + m_dir.path();
        return false;
    }
    return true;
}

bool PrivateSshd::start(QString* error) {
    const QString sshd = findTool("sshd");
    const QString client = findTool("ssh");
    const QString keygen = findTool("ssh-keygen");
    if (sshd.isEmpty() || client.isEmpty() || keygen.isEmpty()) {
        *error = QStringLiteral("no OpenSSH server or client here (openssh-server, openssh-client)");
        return false;
    }
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    QDir dir(m_dir.path());
    const auto path = [&dir](const char* name) { return dir.filePath(QLatin1String(name)); };
    dir.mkdir(QStringLiteral("bin"));
    dir.mkdir(QStringLiteral("remote"));
    for (const char* key : {"host_key", "client_key"})
        if (!runTool(keygen, {"-q", "-t", "ed25519", "-N", "", "-C", "kvtest", "-f", path(key)}, error))
            return false;
    const QByteArray hostKey = publicKey(path("host_key"));
    if (!writeTestFile(path("authorized_keys"), publicKey(path("client_key")) + '\n') ||
        !writeTestFile(path("known_hosts"), QByteArray(kHost) + ' ' + hostKey + '\n') ||
        !writeTestFile(path("remote/systemctl"), kSystemctl, true) || !writeTestFile(path("logins"), {}) ||
        !QFile::setPermissions(path("logins"), QFile::ReadOwner | QFile::WriteOwner)) {
        *error = QStringLiteral("cannot write in ") + m_dir.path();
        return false;
    }

    m_namespace = ::geteuid() == 0;
    if (!m_namespace)
        m_whyNoAccount = QStringLiteral("the password account needs root (its own /etc/shadow)");
    else if (!writeAccounts(error))
        return false;

    const QByteArray folder = QFile::encodeName(m_dir.path());
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        m_port = freeLoopbackPort();
        const QByteArray port = QByteArray::number(m_port);
        const QByteArray config =
            "ListenAddress 127.0.0.1:" + port + "\nHostKey " + folder + "/host_key\nPidFile none\n" +
            "AuthorizedKeysFile " + folder + "/authorized_keys\nUsePAM no\nStrictModes no\n" +
            "PasswordAuthentication " + (m_passwordAuthentication ? "yes" : "no") +
            "\nKbdInteractiveAuthentication no\nPubkeyAuthentication yes\nPermitRootLogin yes\n"
            "PermitUserRC no\nPermitUserEnvironment no\nAllowTcpForwarding no\nX11Forwarding no\n"
            "MaxStartups 100\nMaxSessions 100\nLogLevel VERBOSE\n"
            "SetEnv PATH=" +
            folder + "/remote:/usr/bin:/bin\n";
        QFile::remove(path("sshd.log"));
        if (!writeTestFile(path("sshd_config"), config)) {
            *error = QStringLiteral("cannot write in ") + m_dir.path();
            return false;
        }
        m_daemon = std::make_unique<Daemon>();
        const bool started =
            m_namespace
                ? m_daemon->start(findTool("unshare"),
                                  {"--mount", "--propagation", "private", "/bin/sh", "-c", kNamespaced, "sh",
                                   path("passwd"), path("shadow"), sshd, path("sshd_config"), path("logins")},
                                  path("sshd.log"))
                : m_daemon->start(sshd, {"-D", "-e", "-f", path("sshd_config")}, path("sshd.log"));
        const QByteArray listening = "Server listening on 127.0.0.1 port " + port + '.';
        if (started && m_daemon->waitUntil([&] { return log().contains(listening); }))
            break;
        m_daemon->end();
        m_daemon.reset();
        if (!log().contains("Address already in use")) {
            *error = QStringLiteral("sshd did not start: ") + QString::fromUtf8(log()).trimmed();
            return false;
        }
    }
    if (!m_daemon) {
        *error = QStringLiteral("sshd found no free port");
        return false;
    }

    // the console's ssh: the real client, pointed at this folder only
    const QByteArray sshConfig =
        "Host " + QByteArray(kStranger) + "\n  HostKeyAlias " + kStranger +
        "\nHost *\n  HostName 127.0.0.1\n" + "  Port " + QByteArray::number(m_port) + "\n  HostKeyAlias " +
        kHost + "\n  UserKnownHostsFile " + folder +
        "/known_hosts\n  GlobalKnownHostsFile /dev/null\n  IdentityFile " + folder +
        "/client_key\n  IdentitiesOnly yes\n  IdentityAgent none\n  CheckHostIP no\n  UpdateHostKeys no\n";
    if (!writeTestFile(path("ssh_config"), sshConfig) ||
        !writeTestFile(path("bin/ssh"),
                       "#!/bin/sh\nexec '" + QFile::encodeName(client) + "' -F '" + folder +
                           "/ssh_config' \"$@\"\n",
                       true)) {
        *error = QStringLiteral("cannot write in ") + m_dir.path();
        return false;
    }

    // ready once a logon of this user goes through; what that logon wrote stays out of log()
    QProcess probe;
    probe.setStandardInputFile(QProcess::nullDevice());
    probe.start(client, {"-F", path("ssh_config"), "-o", "BatchMode=yes", "-o", "ConnectTimeout=10", "--",
                         QLatin1String(kHost), "true"});
    if (!probe.waitForFinished(kToolMs) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        QByteArray why = probe.readAllStandardError().trimmed();
        for (const QByteArray& line : log().split('\n'))
            if (line.contains("not allowed") || line.contains("refused"))
                why = line.trimmed();
        *error = QStringLiteral("the private sshd takes no logon of this user: ") + QString::fromUtf8(why);
        return false;
    }
    m_logStart = readTestFile(path("sshd.log")).size();

    m_oldPath = qgetenv("PATH");
    qputenv("PATH", folder + "/bin:" + m_oldPath);
    return true;
}

void PrivateSshd::stop() {
    if (!m_oldPath.isNull())
        qputenv("PATH", m_oldPath);
    m_daemon.reset();
}

} // namespace kv::test
