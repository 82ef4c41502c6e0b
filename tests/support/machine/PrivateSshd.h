#pragma once

// A real OpenSSH server of the test's own on 127.0.0.1 at a free port, run as the user running the
// tests from a configuration, host key, user key and authorized_keys made in a temporary folder.
// While it lives, `ssh` on PATH is the real client pointed at that folder's ssh_config (the host key
// in its own known_hosts, its own user key, no agent): every host name reaches this server, and
// "kvstranger" is a name whose host key is known nowhere. The far side's PATH starts with a
// stand-in systemctl (the real ps, cat, find, kill, setsid behind it).
//
// As root the server runs in a mount namespace of its own, where /etc/passwd and /etc/shadow are
// copies with a password account (accountLogin(), accountPassword()) added and the user's home is
// the temporary folder; nothing outside that folder is written. The server and what it forked end
// by their process IDs with the fixture, and with the test program should it die first.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace kv::test {

class Daemon;

class PrivateSshd final {
public:
    explicit PrivateSshd(bool passwordAuthentication = false);
    ~PrivateSshd();
    PrivateSshd(const PrivateSshd&) = delete;
    PrivateSshd& operator=(const PrivateSshd&) = delete;

    // Empty when the server runs; else why not, for QSKIP.
    QString whyNot() const { return m_whyNot; }
    // Why the password account is missing (the tests run without root); empty when it is there.
    QString whyNoAccount() const { return m_whyNoAccount; }

    static constexpr char kHost[] = "kvtest";
    static constexpr char kStranger[] = "kvstranger";
    QString accountLogin() const { return QStringLiteral("kvpass"); }
    QString accountPassword() const { return m_password; }

    QString folder() const { return m_dir.path(); }
    QString knownHostsFile() const { return m_dir.filePath(QStringLiteral("known_hosts")); }
    // What the server wrote (its -e log) since it took its first logon.
    QByteArray log() const;
    // Each systemctl call there, its arguments joined by blanks.
    QStringList systemctlCalls() const;

    // The folders of the control sockets of the master connections that run now.
    QStringList controlFolders() const;

private:
    // The console's ssh processes that run now against this server, each as its argument list.
    QList<QStringList> clients() const;
    bool start(QString* error);
    bool writeAccounts(QString* error);
    void stop();

    QTemporaryDir m_dir;
    std::unique_ptr<Daemon> m_daemon;
    QString m_whyNot;
    QString m_whyNoAccount;
    QString m_password;
    bool m_passwordAuthentication;
    bool m_namespace = false;
    quint16 m_port = 0;
    qsizetype m_logStart = 0;
    QByteArray m_oldPath;
};

} // namespace kv::test
