#include "tests/support/machine/FakeSsh.h"

#include "platform/SshTransport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <unistd.h>

namespace kv::test {

void answerAskpassFirst() {
    const int status = platform::answerAskpass();
    if (status >= 0)
        ::_exit(status);
}

namespace {

const char kSsh[] = R"SH(#!/bin/sh
d="$KV_FAKE_SSH"
c="$d/calls/$(printf %04d "$(ls "$d/calls" | wc -l)")"
mkdir "$c"
for a in "$@"; do printf '%s\0' "$a"; done > "$c/args"
env -0 > "$c/env"
if [ -f "$d/fail" ]; then cat "$d/fail.err" >&2; exit "$(cat "$d/fail")"; fi
control=; master=
while [ $# -gt 0 ]; do
  case "$1" in
    -O) control=$2; shift 2;;
    -N) master=1; shift;;
    -o|-l) shift 2;;
    --) shift; break;;
    *) shift;;
  esac
done
host=$1; shift
if [ "$control" = exit ]; then rm -f "$d/master"; exit 0; fi
if [ "$control" = check ]; then
  [ -f "$d/master" ] && exit 0
  echo "Control socket connect: No such file or directory" >&2; exit 255
fi
if [ -n "$master" ]; then
  if [ "$SSH_ASKPASS_REQUIRE" = force ] && [ -n "$SSH_ASKPASS" ]; then
    pw=$("$SSH_ASKPASS" "$host's password: ")
    printf '%s' "$pw" > "$c/password"
    if [ -f "$d/password" ] && [ "$pw" != "$(cat "$d/password")" ]; then
      again=$("$SSH_ASKPASS" "Password: ")
      printf '%s' "$again" > "$c/again"
      echo "adm@$host: Permission denied (publickey,password,keyboard-interactive)." >&2
      exit 255
    fi
  fi
  : > "$d/master"
  exit 0
fi
[ -f "$d/master" ] || echo "$*" >> "$d/direct"
PATH="$d/remote" exec /bin/sh -c "$*" < /dev/null
)SH";

const char kTool[] = R"SH(#!/bin/sh
PATH=/usr/bin:/bin
d="$KV_FAKE_SSH"; name=${0##*/}; key=$name
for a in "$@"; do case "$a" in -*) ;; *) key="${name}_$a"; break;; esac; done
[ "$key" = "$name" ] && [ $# -gt 0 ] && key="${name}_$1"
r="$d/runs/$(printf %04d "$(ls "$d/runs" | wc -l)")"
{ printf '%s\0' "$name"; for a in "$@"; do printf '%s\0' "$a"; done; } > "$r"
for k in "$key" "$name"; do
  [ -f "$d/answers/$k.sh" ] && exec /bin/sh "$d/answers/$k.sh" "$@"
  if [ -f "$d/answers/$k" ]; then
    cat "$d/answers/$k"
    [ -f "$d/answers/$k.err" ] && cat "$d/answers/$k.err" >&2
    [ -f "$d/answers/$k.exit" ] && exit "$(cat "$d/answers/$k.exit")"
    exit 0
  fi
done
exit 0
)SH";

void write(const QString& path, const QByteArray& data, bool executable = false) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList split(const QByteArray& data) {
    QStringList out;
    for (const QByteArray& part : data.split('\0'))
        out << QString::fromUtf8(part);
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

FakeSsh::FakeSsh() {
    QDir dir(m_dir.path());
    for (const char* sub : {"bin", "remote", "answers", "calls", "runs"})
        dir.mkdir(QLatin1String(sub));
    write(dir.filePath(QStringLiteral("bin/ssh")), kSsh, true);
    write(dir.filePath(QStringLiteral("tool")), kTool, true);
    for (const char* name : {"systemctl", "ps", "lpstat", "net", "loginctl", "cat", "kill", "readlink",
                             "setsid", "sleep", "find", "cupsenable", "cupsdisable"})
        QFile::link(dir.filePath(QStringLiteral("tool")),
                    dir.filePath(QStringLiteral("remote/") + QLatin1String(name)));
    for (const char* real : {"env", "sh", "test"})
        QFile::link(QStandardPaths::findExecutable(QLatin1String(real)),
                    dir.filePath(QStringLiteral("remote/") + QLatin1String(real)));
    m_oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + m_oldPath);
    qputenv("KV_FAKE_SSH", QFile::encodeName(m_dir.path()));
}

FakeSsh::~FakeSsh() {
    qputenv("PATH", m_oldPath);
    qunsetenv("KV_FAKE_SSH");
}

void FakeSsh::answer(const QString& key, const QByteArray& output, int exitCode, const QByteArray& errors) {
    const QString base = m_dir.filePath(QStringLiteral("answers/") + key);
    write(base, output);
    write(base + QStringLiteral(".exit"), QByteArray::number(exitCode));
    if (!errors.isEmpty())
        write(base + QStringLiteral(".err"), errors);
}

void FakeSsh::answerWith(const QString& key, const QByteArray& script) {
    write(m_dir.filePath(QStringLiteral("answers/") + key + QStringLiteral(".sh")), script);
}

void FakeSsh::failEveryCall(int exitCode, const QByteArray& errors) {
    if (exitCode == 0) {
        QFile::remove(m_dir.filePath(QStringLiteral("fail")));
        return;
    }
    write(m_dir.filePath(QStringLiteral("fail.err")), errors);
    write(m_dir.filePath(QStringLiteral("fail")), QByteArray::number(exitCode));
}

void FakeSsh::acceptPassword(const QString& password) {
    write(m_dir.filePath(QStringLiteral("password")), password.toUtf8());
}

void FakeSsh::removeTool(const QString& name) {
    QFile::remove(m_dir.filePath(QStringLiteral("remote/") + name));
}

QList<FakeSsh::Call> FakeSsh::calls() const {
    QList<Call> out;
    const QString base = m_dir.filePath(QStringLiteral("calls/"));
    for (const QString& name : entries(base)) {
        Call call;
        call.arguments = split(read(base + name + QStringLiteral("/args")));
        call.environment = split(read(base + name + QStringLiteral("/env")));
        call.asked = QFile::exists(base + name + QStringLiteral("/password"));
        call.password = QString::fromUtf8(read(base + name + QStringLiteral("/password")));
        call.secondAnswer = QString::fromUtf8(read(base + name + QStringLiteral("/again")));
        out << call;
    }
    return out;
}

QList<QStringList> FakeSsh::runs() const {
    QList<QStringList> out;
    const QString base = m_dir.filePath(QStringLiteral("runs/"));
    for (const QString& name : entries(base))
        out << split(read(base + name));
    return out;
}

bool FakeSsh::masterOpen() const {
    return QFile::exists(m_dir.filePath(QStringLiteral("master")));
}

int FakeSsh::directRequests() const {
    return int(read(m_dir.filePath(QStringLiteral("direct"))).count('\n'));
}

} // namespace kv::test
