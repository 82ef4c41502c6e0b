#pragma once

// What every window test needs besides the application folder: recorders for the dialogs and the
// opener, and the clean-up of the windows a test left open.

#include "platform/CounterBrowser.h"
#include "platform/PerfCounters.h"
#include "platform/Ui.h"
#include "platform/UrlOpener.h"
#include "tests/support/TestSupport.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace kv::test {

// Answers dialogs from a script and keeps what was shown. Installed while it lives.
class UiRecorder final : public ui::Backend {
public:
    UiRecorder();
    ~UiRecorder() override;

    struct Shown {
        QString kind; // "message", "input", "open", "save", "printer", "defaultPrinter", "counters"
        QString text; // message text, prompt or caption
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QString directory;
        QString filter;
        Qt::CaseSensitivity filterCase = Qt::CaseSensitive;
        int detailLevel = 0; // counter browse: the level asked for
        QStringList offered; // counter browse: every path of the catalogue
    };

    // Answers, used in order; without one a message gets its default button (else Ok, else the
    // first button), a prompt is cancelled, a file dialog cancelled, a printer dialog refused, a
    // counter browse cancelled (no path).
    void answerMessage(QMessageBox::StandardButton button) { m_messages.push_back(button); }
    void answerInput(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }
    void answerFile(const QString& path) { m_files.push_back(path); }
    void answerPrinter(bool accept) { m_printers.push_back(accept); }
    void answerCounters(const QStringList& paths) { m_counters.push_back(paths); }
    // The next counter browse shows the real dialog without waiting: `script` works it (types a
    // computer, picks counters), then its chosen paths are the answer.
    void answerCountersWith(std::function<void(platform::CounterBrowser&)> script) {
        m_counterScripts.push_back(std::move(script));
    }
    // The default printer prints into this PDF file; without an answer (or with nullopt) it is refused.
    void answerDefaultPrinter(std::optional<QString> pdfPath) { m_defaultPrinters.push_back(std::move(pdfPath)); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList messages() const; // the texts of the message boxes, in order
    QString lastMessage() const;
    void clear();

    QMessageBox::StandardButton message(const ui::MessageRequest& request) override;
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& defaultText) override;
    QString openFile(const ui::FileRequest& request) override;
    QString saveFile(const ui::FileRequest& request) override;
    bool printer(QWidget* parent, QPrinter* printer) override;
    QStringList browseCounters(const ui::CounterBrowseRequest& request) override;
    bool defaultPrinter(QPrinter* printer) override;

private:
    QString fileAnswer(const QString& kind, const ui::FileRequest& request);

    QList<Shown> m_shown;
    std::deque<QMessageBox::StandardButton> m_messages;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<QString> m_files;
    std::deque<bool> m_printers;
    std::deque<QStringList> m_counters;
    std::deque<std::function<void(platform::CounterBrowser&)>> m_counterScripts;
    std::deque<std::optional<QString>> m_defaultPrinters;
};

// Keeps the addresses the console asked to open. Installed while it lives.
class OpenerRecorder final : public platform::UrlOpener {
public:
    OpenerRecorder();
    ~OpenerRecorder() override;
    bool open(const QUrl& url) override;
    QList<QUrl> opened;
};

// Serves performance counters (this machine's, or those of `sources`) and keeps what was asked of
// them; an opening can be made to fail. Installed while it lives.
class CounterRecorder final : public platform::PerfCounters {
public:
    CounterRecorder();
    explicit CounterRecorder(platform::CounterSources sources);
    ~CounterRecorder() override;

    bool failOpen = false; // openQuery fails with "OpenQuery failed"
    int opened = 0;        // queries opened
    int closed = 0;        // queries closed (a close, or the end of a query still open)
    QStringList added;     // every path added, in order
    int collects = 0;      // samples taken by the queries
    // Paths the recorder answers itself, with the value and status here at each read (a test
    // changes them between samples); every other path goes to the real counters.
    QHash<QString, platform::CounterValue> values;

    platform::CounterCatalogue catalogue() override;
    platform::CounterCatalogue catalogueOf(const QString& machine, QString* error) override;
    std::unique_ptr<platform::CounterQuery> openQuery(QString* error) override;

private:
    std::unique_ptr<platform::PerfCounters> m_real;
};

// Closes every window of the registry and deletes what their closes left for later.
void closeAllWindows();

// Runs the deferred deletes, a few rounds, so windows deleted by a deleted window go too.
void flushDeletes();

// What a screen reader says for each control of `window` that Tab stops at (a box's own editor is
// the box), and the names two or more of them share.
QStringList spokenNames(const QWidget* window);
QStringList sharedNames(const QStringList& names);

// The child of `w` named `name`, with a warning naming it when there is none.
template <class T> T* child(const QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c)
        qWarning("no child %s", qPrintable(name));
    return c;
}

} // namespace kv::test
