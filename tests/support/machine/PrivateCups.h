#pragma once

// A real CUPS scheduler of the test's own: `cupsd -f` from a configuration, spool, state and
// socket in a temporary folder, listening on 127.0.0.1 at a free port, with one printer "KV_TEST"
// on file:/dev/null. While it lives CUPS_SERVER points the printing tools (lpstat, cupsenable,
// cupsdisable) at it. It ends by its process ID with the fixture, and with the test program should
// that die first.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kv::test {

class Daemon;

class PrivateCups final {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    static constexpr char kPrinter[] = "KV_TEST";

    // Empty when the scheduler runs; else why not, for QSKIP.
    QString whyNot() const { return m_whyNot; }
    QString server() const; // 127.0.0.1:PORT
    // What `lpstat` says with these arguments, from this scheduler.
    QByteArray lpstat(const QStringList& arguments) const;

private:
    bool start(QString* error);

    QTemporaryDir m_dir;
    std::unique_ptr<Daemon> m_daemon;
    QString m_whyNot;
    quint16 m_port = 0;
    QByteArray m_oldServer;
    bool m_hadServer = false;
};

} // namespace kv::test
