#include "platform/LocalProcesses.h"

#include "platform/ToolRunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace kv::platform::processes {

namespace {

// /proc files are small and read often: plain system calls, no QFile.
QByteArray readProc(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    ::close(fd);
    return out;
}

QByteArray readProc(const QString& path) {
    return readProc(path.toLocal8Bit().constData());
}

QByteArray procPath(const char* dir, const char* entry) {
    char path[96];
    snprintf(path, sizeof path, "/proc/%s/%s", dir, entry);
    return QByteArray(path);
}

// A "Name:  value ..." line of /proc/<id>/status.
QByteArray statusField(const QByteArray& status, const QByteArray& name) {
    const QByteArray key = '\n' + name + ':';
    qsizetype at = status.startsWith(key.mid(1)) ? 0 : status.indexOf(key);
    if (at < 0)
        return {};
    at += status.at(at) == '\n' ? key.size() : key.size() - 1;
    const qsizetype end = status.indexOf('\n', at);
    return status.mid(at, end < 0 ? -1 : end - at).trimmed();
}

qint64 bootTime() {
    static const qint64 boot = [] {
        for (const QByteArray& line : readProc(QStringLiteral("/proc/stat")).split('\n'))
            if (line.startsWith("btime "))
                return qMax<qint64>(0, procNumber(line.mid(6).trimmed()));
        return qint64(0);
    }();
    return boot;
}

qint64 pageSize() {
    static const qint64 size = qMax<long>(1, sysconf(_SC_PAGESIZE));
    return size;
}

qint64 ticksPerSecond() {
    static const qint64 ticks = qMax<long>(1, sysconf(_SC_CLK_TCK));
    return ticks;
}


QVariant handleCount(const char* dir) {
    DIR* fds = ::opendir(procPath(dir, "fd").constData());
    if (!fds)
        return {};
    qlonglong count = 0;
    while (dirent* entry = ::readdir(fds))
        if (entry->d_name[0] != '.')
            ++count;
    ::closedir(fds);
    return count;
}

bool ended(qint64 id) {
    const Stat stat = parseStat(readProc(QStringLiteral("/proc/%1/stat").arg(id)));
    return !stat.ok || stat.state == 'Z' || stat.state == 'X';
}

// Polls without holding the windows: the pauses serve paints and timers.
bool waitForEnd(qint64 id, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (ended(id) || !ToolRunner::pause(20))
            break;
    }
    return ended(id);
}

} // namespace

Stat parseStat(const QByteArray& text) {
    Stat stat;
    // the command name may hold blanks and parentheses: the fields start after the last ")"
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return stat;
    const QList<QByteArray> fields = text.mid(close + 1).simplified().split(' ');
    // fields[0] is field 3 of the line (the state)
    if (fields.size() < 20 || fields.at(0).size() != 1)
        return stat;
    stat.state = fields.at(0).at(0);
    stat.utime = procNumber(fields.at(11));
    stat.stime = procNumber(fields.at(12));
    stat.starttime = procNumber(fields.at(19));
    stat.ok = true;
    return stat;
}

qint64 procNumber(QByteArrayView text) {
    if (text.isEmpty() || text.front() < '0' || text.front() > '9')
        return -1;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : -1;
}

QVariant hundredNanoseconds(qint64 ticks, qint64 ticksPerSecond) {
    qint64 units = 0;
    if (ticks < 0 || ticksPerSecond <= 0 || __builtin_mul_overflow(ticks, 10'000'000LL, &units))
        return {};
    return qlonglong(units / ticksPerSecond);
}

QVariant bytes(qint64 count, qint64 unit) {
    qint64 product = 0;
    if (count < 0 || __builtin_mul_overflow(count, unit, &product))
        return {};
    return qlonglong(product);
}

QVariant creationDate(qint64 bootSeconds, qint64 startTicks, qint64 ticksPerSecond) {
    qint64 bootMs = 0, startMs = 0, ms = 0;
    // whole seconds and the rest apart, so no product passes the range before the check
    if (bootSeconds <= 0 || startTicks < 0 || ticksPerSecond <= 0 ||
        __builtin_mul_overflow(bootSeconds, 1000LL, &bootMs) ||
        __builtin_mul_overflow(startTicks / ticksPerSecond, 1000LL, &startMs) ||
        __builtin_add_overflow(bootMs, startMs, &ms) ||
        __builtin_add_overflow(ms, startTicks % ticksPerSecond * 1000 / ticksPerSecond, &ms))
        return {};
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms);
    // the date field has four year digits
    if (!when.isValid() || when.date().year() > 9999)
        return {};
    return cimDateTime(when);
}

QString cimDateTime(const QDateTime& when) {
    const int offset = when.offsetFromUtc() / 60;
    return when.toString(QStringLiteral("yyyyMMddHHmmss.zzz")) + QStringLiteral("000") +
           (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1").arg(qAbs(offset), 3, 10, QLatin1Char('0'));
}

bool splitCommandLine(const QString& line, QString* program, QStringList* arguments) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return false;
    if (inWord)
        words << word;
    if (words.isEmpty() || words.first().isEmpty())
        return false;
    *program = words.takeFirst();
    *arguments = words;
    return true;
}

bool addDetails(const char* dir, QVariantMap* p) {
    const Stat stat = parseStat(readProc(procPath(dir, "stat").constData()));
    if (!stat.ok || stat.state == 'Z' || stat.state == 'X')
        return false;
    p->insert(QStringLiteral("CreationDate"), creationDate(bootTime(), stat.starttime, ticksPerSecond()));
    p->insert(QStringLiteral("KernelModeTime"), hundredNanoseconds(stat.stime, ticksPerSecond()));
    p->insert(QStringLiteral("UserModeTime"), hundredNanoseconds(stat.utime, ticksPerSecond()));
    // statm is far shorter to read and parse than status; its second field is the resident set
    const QList<QByteArray> statm = readProc(procPath(dir, "statm").constData()).split(' ');
    p->insert(QStringLiteral("WorkingSetSize"), bytes(procNumber(statm.value(1)), pageSize()));
    p->insert(QStringLiteral("HandleCount"), handleCount(dir));
    if (p->value(QStringLiteral("ExecutablePath")).toString().isEmpty())
        p->insert(QStringLiteral("ExecutablePath"), QVariant());
    return true;
}

bool exists(qint64 id) {
    return id > 0 && !ended(id);
}

int getOwner(qint64 id, QString* user, QString* domain) {
    user->clear();
    domain->clear();
    const QByteArray status = readProc(QStringLiteral("/proc/%1/status").arg(id));
    bool ok = false;
    const uid_t uid = uid_t(statusField(status, "Uid").simplified().split(' ').value(0).toLongLong(&ok));
    if (!ok)
        return 8;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        *user = QString::fromLocal8Bit(found->pw_name);
    else
        *user = QString::number(uid);
    *domain = QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0);
    return 0;
}

int create(const QString& commandLine, qint64* id) {
    *id = 0;
    QString program;
    QStringList arguments;
    if (!splitCommandLine(commandLine, &program, &arguments))
        return 21;
    QString path;
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        if (!info.exists())
            return 9;
        if (!info.isFile() || !info.isExecutable())
            return 2;
        path = info.absoluteFilePath();
    } else {
        path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return 9;
    }
    qint64 started = 0;
    if (!QProcess::startDetached(path, arguments, QDir::homePath(), &started))
        return QFileInfo(path).isExecutable() ? 8 : 2;
    *id = started;
    return 0;
}

int terminate(qint64 id) {
    if (id <= 0)
        return 8;
    if (::kill(pid_t(id), SIGTERM) != 0)
        return errno == ESRCH ? 0 : 2;
    if (waitForEnd(id, 2000))
        return 0;
    if (::kill(pid_t(id), SIGKILL) != 0)
        return errno == ESRCH ? 0 : 2;
    return waitForEnd(id, 2000) ? 0 : 8;
}

} // namespace kv::platform::processes
