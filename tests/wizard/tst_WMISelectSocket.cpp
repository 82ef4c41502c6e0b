/*
 * Drives the socket picker window through its real widgets and checks connecting, sending, port
 * and domain checking, list refills and closing. Widgets are found by object name, filled and
 * clicked, and the results are read back from labels, lamps, the recorded message boxes and
 * WindowRegistry. Most tests stop the window's timer and call Timer1_Timer themselves, so a label
 * changes at a known moment; the socket still works through the event loop, hence the QTRY waits.
 * Each test or data row starts with its own folder and recorder. An accepted entry replaces the
 * picker with the alarm chooser, whereas a refused one leaves the picker open.
 */
#include "common/AppFolder.h"
#include "common/NetServerEnum.h"
#include "platform/TcpClient.h"
#include "tests/support/ui/UiSupport.h"
#include "widgets/WindowRegistry.h"
#include "wizard/AlarmModeChooser.h"
#include "wizard/WMISelectSocket.h"
#include "wizard/WizardWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace kv;
using platform::TcpClient;
using test::child;

namespace {
QString text(const QWidget* w, const char* name) {
    return child<QLabel>(w, name)->text();
}
// Uses isHidden instead of isVisible: it reports whether the lamp itself was hidden, so the answer
// does not depend on the parent window being on screen.
bool lit(const QWidget* w, const char* name) {
    return !child<QWidget>(w, name)->isHidden();
}
// Goes through a mouse event, so the button's ordinary click path runs. Windows closed by the
// click may still exist afterwards, because their deletion waits for the event loop or
// test::flushDeletes.
void click(const QWidget* w, const char* name) {
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}
// What the connection row shows: its text and which of green, yellow, red are lit.
QString connectionRow(const QWidget* w) {
    // The blank before the bar belongs to the state text: a connected socket with the green lamp
    // alone gives "Connected |G--", a failed one "Error |--R".
    return text(w, "Label4") + QLatin1Char('|') + (lit(w, "shpGo") ? "G" : "-") +
           (lit(w, "ShpWait") ? "Y" : "-") + (lit(w, "ShpError") ? "R" : "-");
}
} // namespace

// Qt Test calls initTestCase once and wraps init and cleanup around every test function and every
// data row. A slot ending in _data fills the table that its namesake reads with QFETCH, one run
// per row.
class tst_WMISelectSocket final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startState();
    void tryAgainstAListener();
    void aRefusedPortIsAnError();
    void portText_data();
    void portText();
    void domainRules_data();
    void domainRules();
    void listingFailureAndEntries_data();
    void listingFailureAndEntries();
    void entriesByMouseAndKeyboard();
    void closingStopsSocketAndTimer();

private:
    // The picker with its timer stopped: the tests run the ticks themselves.
    WMISelectSocket* openPicker() {
        // The window is opened by its registry name and belongs to the registry side; the tests
        // hold a plain pointer or, where it gets deleted during the test, a QPointer.
        auto* p = WindowRegistry::instance().open<WMISelectSocket>(QStringLiteral("WMISelectSocket"));
        if (p)
            p->Timer1()->stop();
        return p;
    }
    // Writes the edit text directly, without moving the focus, so the refill that a focus entry
    // causes in the two combo boxes does not wipe the values.
    static void fill(WMISelectSocket* p, const QString& domain, const QString& server, const QString& port) {
        child<QComboBox>(p, "ComboDomaine")->setEditText(domain);
        child<QComboBox>(p, "ComboServer")->setEditText(server);
        child<QLineEdit>(p, "RemoteP")->setText(port);
    }

    // Both live for a single test or row: created in init, released in cleanup after the windows
    // are closed.
    std::unique_ptr<test::TempAppFolder> m_folder;
    std::unique_ptr<test::UiRecorder> m_ui;
};

void tst_WMISelectSocket::initTestCase() {
    // Has to precede the tests, since they open and find windows by name through WindowRegistry.
    RegisterWizardWindows();
}

void tst_WMISelectSocket::init() {
    m_folder = std::make_unique<test::TempAppFolder>();
    m_ui = std::make_unique<test::UiRecorder>();
}

void tst_WMISelectSocket::cleanup() {
    // Windows go first, while the recorder and the folder they work with still exist; then the two
    // are released in reverse order of their creation.
    test::closeAllWindows();
    m_ui.reset();
    m_folder.reset();
}

void tst_WMISelectSocket::startState() {
    // Opened directly, not through openPicker, because that helper stops the timer whose running
    // state and 500 ms interval are checked here.
    auto* p = WindowRegistry::instance().open<WMISelectSocket>(QStringLiteral("WMISelectSocket"));
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), QStringLiteral("Socket to control"));
    QVERIFY(p->Timer1()->isActive());
    QCOMPARE(p->Timer1()->interval(), 500);
    QCOMPARE(child<QWidget>(p, "xpPanelB")->toolTip(), QStringLiteral("Select action "));
    QCOMPARE(child<QCheckBox>(p, "CheckBox1")->text(), QStringLiteral("External address (no local domain)"));
    QCOMPARE(child<QLabel>(p, "Label2")->buddy(), child<QWidget>(p, "RemoteP"));
    QStringList states;
    for (int s = 0; s < 10; ++s)
        states << WMISelectSocket::stateText(s);
    // A text's position in this list is its state number. The comparison is exact, trailing blanks
    // included, and the Label4 checks in the other tests expect the same strings.
    QCOMPARE(states, (QStringList{"Close ", "Open ", "Listening  ", "ConnetionPending ", "ResolvingHost ",
                                  "HostResolved ", "Connecting ", "Connected ", "Closing ", "Error "}));
}

void tst_WMISelectSocket::tryAgainstAListener() {
    QTcpServer listener;
    // No port is given, so the system picks a free one; serverPort then supplies the number typed
    // into the picker.
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    WMISelectSocket* p = openPicker();
    fill(p, "DOM", "127.0.0.1", QString::number(listener.serverPort()));
    click(p, "CmdConnect");
    QCOMPARE(m_ui->shown().size(), 0);
    QTRY_COMPARE(p->Winsock1()->State(), int(TcpClient::Connected));
    // The client can report Connected before the listener has processed the connection, so this
    // side needs a wait of its own. The returned peer socket is owned by the listener.
    QTRY_VERIFY(listener.hasPendingConnections());
    QTcpSocket* peer = listener.nextPendingConnection();

    // every tick while connected sends the server's name
    p->Timer1_Timer();
    QCOMPARE(connectionRow(p), QStringLiteral("Connected |G--"));
    QCOMPARE(text(p, "Label3"), QStringLiteral("Sending Data"));
    // "Sending Data" is there as soon as the tick returns; the completed text arrives later, once
    // the event loop has let the socket write.
    QTRY_COMPARE(text(p, "Label3"), QStringLiteral("Completed Data Transmission"));
    p->Timer1_Timer();
    QTRY_COMPARE(peer->bytesAvailable(), qint64(18));
    QCOMPARE(peer->readAll(), QByteArray("127.0.0.1127.0.0.1"));

    peer->write("hello");
    QTRY_COMPARE(text(p, "Label5"), QStringLiteral("Received Data"));
    QVERIFY(lit(p, "Shape1"));

    // the peer's close: nothing more is sent, the lights stay as the last connected tick left them
    peer->close();
    QTRY_COMPARE(p->Winsock1()->State(), int(TcpClient::Closing));
    p->Timer1_Timer();
    QCOMPARE(connectionRow(p), QStringLiteral("Closing |G--"));
    QCOMPARE(text(p, "Label3"), QStringLiteral("Not currently connected to host"));
    // A second tick shows that ticking alone does not move the socket out of Closing; the
    // disconnect button below does.
    p->Timer1_Timer();
    QCOMPARE(text(p, "Label4"), QStringLiteral("Closing "));

    // Disconnecting clears both message labels and turns off Shape1 and the red lamp at once. Red
    // comes on with the next tick, which finds the socket closed and also writes the not-connected
    // text.
    click(p, "Cmddisconnect");
    QCOMPARE(text(p, "Label4"), QStringLiteral("Close "));
    QCOMPARE(text(p, "Label3"), QString());
    QCOMPARE(text(p, "Label5"), QString());
    QVERIFY(!lit(p, "Shape1"));
    QVERIFY(!lit(p, "ShpError"));
    p->Timer1_Timer();
    QCOMPARE(connectionRow(p), QStringLiteral("Close |--R"));
    QCOMPARE(text(p, "Label3"), QStringLiteral("Not currently connected to host"));
    QCOMPARE(m_ui->shown().size(), 0);
}

void tst_WMISelectSocket::aRefusedPortIsAnError() {
    quint16 port = 0;
    {
        // The inner block destroys the listener and so frees its port. The number is then one on
        // which nothing is expected to listen, and the connection attempt is refused.
        QTcpServer gone;
        gone.listen(QHostAddress::LocalHost);
        port = gone.serverPort();
    }
    WMISelectSocket* p = openPicker();
    fill(p, "DOM", "127.0.0.1", QString::number(port));
    click(p, "CmdConnect");
    QTRY_COMPARE(p->Winsock1()->State(), int(TcpClient::Error));
    // The failure changes the socket's state by itself; the row's text and lamp follow when a tick
    // reads that state. No message box accompanies it.
    p->Timer1_Timer();
    QCOMPARE(connectionRow(p), QStringLiteral("Error |--R"));
    QCOMPARE(m_ui->shown().size(), 0);
}

void tst_WMISelectSocket::portText_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("remotePort");   // after Try; 0: not set
    QTest::addColumn<QString>("tryBox");   // empty: no box
    QTest::addColumn<QString>("handedOn"); // empty: not handed on
    QTest::addColumn<QStringList>("createBoxes");
    QTest::addColumn<QString>("portAfter");
    const QString e380 = QStringLiteral("Error : 380 Invalid property value");
    const QString e13 = QStringLiteral("Error : 13 Type mismatch");
    // These two boxes appear in this order when "Create alert" cannot use the port as a number
    // from 1 up. The typed text then stays in the box, as portAfter shows.
    const QStringList road{
        " Error creating alert, verify entries...  ",
        " Error port number alphanumeric entries not allowed, this alert has not been created...  "};
    // Numbers above 65535 give this single box instead, and the port box is emptied.
    const QStringList tooHigh{"Error Port number too high ! "};
    // For accepted rows portAfter goes unread, because the picker is gone by then. The handed-on
    // text is the number written afresh: " 80 " and "0080" both arrive as "80".
    QTest::newRow("80") << "80" << 80 << ""
                        << "80" << QStringList() << "";
    QTest::newRow("blanks") << " 80 " << 80 << ""
                            << "80" << QStringList() << "";
    QTest::newRow("leading zeros") << "0080" << 80 << ""
                                   << "80" << QStringList() << "";
    QTest::newRow("65535") << "65535" << 65535 << ""
                           << "65535" << QStringList() << "";
    // 65535 is the largest 16-bit value and is accepted one row up; 65536 is the first one
    // refused.
    QTest::newRow("65536") << "65536" << 0 << e380 << "" << tooHigh << "";
    QTest::newRow("99999") << "99999" << 0 << e380 << "" << tooHigh << "";
    // These 21 digits exceed even a 64-bit integer, yet the row must still count as too high and
    // not as text that is no number.
    QTest::newRow("many digits") << "123456789012345678901" << 0 << e380 << "" << tooHigh << "";
    // Zero splits the two buttons: Try treats it as a number out of range (380), while "Create
    // alert" answers with the same two boxes as for letters.
    QTest::newRow("0") << "0" << 0 << e380 << "" << road << "0";
    QTest::newRow("negative") << "-5" << 0 << e13 << "" << road << "-5";
    QTest::newRow("fraction") << "80.5" << 0 << e13 << "" << road << "80.5";
    QTest::newRow("exponent") << "1e3" << 0 << e13 << "" << road << "1e3";
    QTest::newRow("letters") << "abc" << 0 << e13 << "" << road << "abc";
    QTest::newRow("inner blank") << "8 0" << 0 << e13 << "" << road << "8 0";
    // An empty port makes Try do nothing: no box, port still 0, socket closed. "Create alert" does
    // complain about it.
    QTest::newRow("empty") << "" << 0 << ""
                           << "" << road << "";
}

// One reader of the port box for Try and "Create alert".
void tst_WMISelectSocket::portText() {
    QFETCH(QString, port);
    QFETCH(int, remotePort);
    QFETCH(QString, tryBox);
    QFETCH(QString, handedOn);
    QFETCH(QStringList, createBoxes);
    QFETCH(QString, portAfter);
    // A QPointer turns null when the window is deleted, which is how the accepted rows prove that
    // the picker has gone.
    QPointer<WMISelectSocket> p = openPicker();
    fill(p, "DOM", "127.0.0.1", port);
    click(p, "CmdConnect");
    QCOMPARE(m_ui->messages(), tryBox.isEmpty() ? QStringList() : QStringList{tryBox});
    if (!tryBox.isEmpty())
        QCOMPARE(m_ui->shown().first().icon, QMessageBox::Warning);
    QCOMPARE(p->Winsock1()->RemotePort(), remotePort);
    // An attempt must have begun, but its outcome is left open: whether this machine listens on
    // port 80 must not decide the test.
    if (remotePort)
        QVERIFY(p->Winsock1()->State() != int(TcpClient::Closed));
    else
        QCOMPARE(p->Winsock1()->State(), int(TcpClient::Closed));
    // Ends the attempt and forgets Try's boxes, so the checks after "Create alert" see that
    // button's effects alone.
    p->Winsock1()->Close();
    m_ui->clear();

    click(p, "Command1");
    QCOMPARE(m_ui->messages(), createBoxes);
    // Closing defers the deletion; without running it here the QPointer would still be set in the
    // accepted rows.
    test::flushDeletes();
    if (!handedOn.isEmpty()) {
        QVERIFY(!p);
        auto* chooser =
            WindowRegistry::instance().find<AlarmModeChooser>(QStringLiteral("SelectSocketsAlerts"));
        QVERIFY(chooser);
        QCOMPARE(chooser->Text3()->text(), handedOn);
        return;
    }
    // refused: the window stays with its input; nothing is handed on
    QVERIFY(p);
    QVERIFY(!WindowRegistry::instance().find(QStringLiteral("SelectSocketsAlerts")));
    QCOMPARE(child<QLineEdit>(p, "RemoteP")->text(), portAfter);
    QCOMPARE(child<QComboBox>(p, "ComboServer")->currentText(), QStringLiteral("127.0.0.1"));
    // The number of boxes tells the refusals apart: one for too high, two for the rest. Accepted
    // rows have already returned.
    if (createBoxes.size() == 1) { // too high
        QCOMPARE(m_ui->shown().first().icon, QMessageBox::NoIcon);
        QCOMPARE(m_ui->shown().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    } else {
        for (const auto& shown : m_ui->shown())
            QCOMPARE(shown.icon, QMessageBox::Warning);
        // Asks the window for its own focus child, which does not require the window to be the
        // active one.
        QCOMPARE(p->focusWidget(), child<QWidget>(p, "RemoteP"));
    }
}

void tst_WMISelectSocket::domainRules_data() {
    QTest::addColumn<bool>("external");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("message");      // empty: none
    QTest::addColumn<QString>("focused");      // the box the check gave the focus
    QTest::addColumn<QString>("handedDomain"); // empty: nothing handed on
    QTest::addColumn<QString>("domainAfter");
    QTest::newRow("all given") << false << "DOM"
                               << "SRV"
                               << ""
                               << ""
                               << "DOM"
                               << "";
    QTest::newRow("external, no domain") << true << ""
                                         << "SRV"
                                         << ""
                                         << ""
                                         << "NoDomain"
                                         << "";
    QTest::newRow("external with domain") << true << "DOM"
                                          << "SRV"
                                          << ""
                                          << ""
                                          << "DOM"
                                          << "";
    // The blank domain is replaced by "NoDomain" before the server is checked, so the replacement
    // remains although the hand-off is refused.
    QTest::newRow("external, no server") << true << ""
                                         << ""
                                         << "Server missing"
                                         << "ComboServer"
                                         << ""
                                         << "NoDomain";
    QTest::newRow("no domain") << false << ""
                               << "SRV"
                               << "Domain missing"
                               << "ComboDomaine"
                               << ""
                               << "";
    // a domain of the browse list, so the server box's refill does not fail
    const QString local = LocalDomainName();
    QTest::newRow("no server") << false << local << ""
                               << "Server missing"
                               << "ComboServer"
                               << "" << local;
}

// CheckEntries and "NoDomain"; the hand-off into the socket chooser.
void tst_WMISelectSocket::domainRules() {
    QFETCH(bool, external);
    QFETCH(QString, domain);
    QFETCH(QString, server);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    QFETCH(QString, handedDomain);
    QFETCH(QString, domainAfter);
    QPointer<WMISelectSocket> p = openPicker();
    auto* domainBox = child<QComboBox>(p, "ComboDomaine");
    auto* box = child<QCheckBox>(p, "CheckBox1");
    // The first click ticks the box; rows for a local address click again to untick it. They
    // therefore also cover the domain box being hidden and shown once more.
    QTest::mouseClick(box, Qt::LeftButton);
    if (!external)
        QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->isChecked(), external);
    QCOMPARE(domainBox->isHidden(), external);
    // The domain is written even while its box is hidden, and "external with domain" expects that
    // hidden text to be handed on. Port 8080 is valid, so the outcome rests on domain and server.
    fill(p, domain, server, "8080");
    click(p, "Command1");
    QCOMPARE(m_ui->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(m_ui->shown().first().icon, QMessageBox::Information);
    test::flushDeletes();
    if (!handedDomain.isEmpty()) {
        QVERIFY(!p);
        auto* chooser =
            WindowRegistry::instance().find<AlarmModeChooser>(QStringLiteral("SelectSocketsAlerts"));
        QVERIFY(chooser);
        QCOMPARE(chooser->windowTitle(), QStringLiteral(" Manage Socket Alarm"));
        QCOMPARE(chooser->Text1()->text(), handedDomain);
        QCOMPARE(chooser->Text2()->text(), server);
        QCOMPARE(chooser->Text3()->text(), QStringLiteral("8080"));
        // The chooser must be the sole registered window, so the picker has left the registry as
        // well as memory.
        QCOMPARE(WindowRegistry::instance().names(), QStringList{"SelectSocketsAlerts"});
        return;
    }
    QVERIFY(p);
    QVERIFY(!WindowRegistry::instance().find(QStringLiteral("SelectSocketsAlerts")));
    QCOMPARE(p->focusWidget(), child<QWidget>(p, qPrintable(focused)));
    QCOMPARE(domainBox->currentText(), domainAfter);
    if (external) { // the hidden domain box comes into view with what the check put there
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!domainBox->isHidden());
        QCOMPARE(domainBox->currentText(), QStringLiteral("NoDomain"));
    }
}

void tst_WMISelectSocket::listingFailureAndEntries_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("refilled");
    // Six focus reasons for two boxes give twelve rows. Mouse, Tab, Backtab and shortcut count as
    // an entry; window activation and a closing popup do not, so typed text survives switching
    // windows or using the drop-down list.
    for (const char* combo : {"ComboDomaine", "ComboServer"}) {
        const QString c = QLatin1String(combo);
        QTest::newRow(qPrintable(c + " mouse")) << c << int(Qt::MouseFocusReason) << true;
        QTest::newRow(qPrintable(c + " tab")) << c << int(Qt::TabFocusReason) << true;
        QTest::newRow(qPrintable(c + " backtab")) << c << int(Qt::BacktabFocusReason) << true;
        QTest::newRow(qPrintable(c + " shortcut")) << c << int(Qt::ShortcutFocusReason) << true;
        QTest::newRow(qPrintable(c + " activation")) << c << int(Qt::ActiveWindowFocusReason) << false;
        QTest::newRow(qPrintable(c + " popup")) << c << int(Qt::PopupFocusReason) << false;
    }
}

// An entry empties the box and refills it; a listing that fails says so in a warning box.
void tst_WMISelectSocket::listingFailureAndEntries() {
    QFETCH(QString, combo);
    QFETCH(int, reason);
    QFETCH(bool, refilled);
    WMISelectSocket* p = openPicker();
    auto* box = child<QComboBox>(p, qPrintable(combo));
    box->setEditText(QStringLiteral("typed"));
    QFocusEvent entry(QEvent::FocusIn, Qt::FocusReason(reason));
    // Sending the event straight to the box sets the focus reason exactly and needs no active
    // window; the real focus does not move.
    QCoreApplication::sendEvent(box, &entry);
    // After a refill the edit text is empty although the list has items: none of them is chosen
    // for the user.
    QCOMPARE(box->currentText(), refilled ? QString() : QStringLiteral("typed"));
    if (refilled)
        QVERIFY(box->count() > 0); // the local computer, or its domain
    QCOMPARE(m_ui->shown().size(), 0);

    // a browse list that cannot be read
    QVERIFY(QDir().mkpath(AppFolder::path(Known::NetworkList)));
    QCoreApplication::sendEvent(box, &entry);
    if (!refilled) {
        QCOMPARE(m_ui->shown().size(), 0);
        return;
    }
    QCOMPARE(m_ui->messages(),
             QStringList{" Domain unreachable or \r\n no sufficient rights or connectivity to "
                         "reach this domain or server... "});
    QCOMPARE(m_ui->shown().first().icon, QMessageBox::Warning);
    // The earlier entry left items behind, so a count of zero shows that the box is emptied even
    // when nothing can be put back.
    QCOMPARE(box->count(), 0);
}

// The real entries: a click into a box's text, Tab and Backtab; a Tab out of the port box enters nothing.
void tst_WMISelectSocket::entriesByMouseAndKeyboard() {
    WMISelectSocket* p = openPicker();
    p->activateWindow();
    // Real focus changes reach the widgets only in an active window, so clicks and Tab keys have
    // to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(p));
    auto* domain = child<QComboBox>(p, "ComboDomaine");
    auto* server = child<QComboBox>(p, "ComboServer");
    auto* port = child<QLineEdit>(p, "RemoteP");
    fill(p, "typed domain", "typed server", "80");
    port->setFocus(); // the window's first focus went to the domain box: no entry
    QCOMPARE(domain->currentText(), QStringLiteral("typed domain"));
    // The click lands on the inner line edit, but an editable combo box is its focus proxy; the
    // focus, and with it the entry, goes to the combo box.
    QTest::mouseClick(domain->lineEdit(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), domain);
    QCOMPARE(domain->currentText(), QString());
    QCOMPARE(server->currentText(), QStringLiteral("typed server"));
    QTest::keyClick(domain, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), server);
    QCOMPARE(server->currentText(), QString());
    // Gives the emptied box a value again, to show that leaving by Tab keeps the text. Coming back
    // from the port box with Backtab is a new entry and empties it.
    server->setEditText(QStringLiteral("127.0.0.1"));
    QTest::keyClick(server, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), port);
    QCOMPARE(server->currentText(), QStringLiteral("127.0.0.1"));
    QTest::keyClick(port, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), server);
    QCOMPARE(server->currentText(), QString());
    QCOMPARE(m_ui->shown().size(), 0);
}

// Neither a tick nor a socket event reaches a closed picker.
void tst_WMISelectSocket::closingStopsSocketAndTimer() {
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    // Opened without openPicker so that the timer is running; otherwise its being stopped after
    // the close would prove nothing.
    auto* p = WindowRegistry::instance().open<WMISelectSocket>(QStringLiteral("WMISelectSocket"));
    fill(p, "DOM", "127.0.0.1", QString::number(listener.serverPort()));
    click(p, "CmdConnect");
    QTRY_COMPARE(p->Winsock1()->State(), int(TcpClient::Connected));
    QPointer<QTimer> timer = p->Timer1();
    QPointer<TcpClient> socket = p->Winsock1();
    QPointer<WMISelectSocket> picker = p;
    click(p, "CmdClose");
    // still there until the deferred delete runs
    QVERIFY(timer && !timer->isActive());
    QCOMPARE(socket->State(), int(TcpClient::Closed));
    test::flushDeletes();
    QVERIFY(!picker);
}

// Supplies main with a QApplication, which widgets require. The moc include below is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_WMISelectSocket)
#include "tst_WMISelectSocket.moc"
