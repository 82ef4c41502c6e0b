/*
 * Puts recorders in the place of the dialogs, the URL opener and the performance counters: each
 * installs itself as the global backend in its constructor and sets that to null in its
 * destructor. A dialog call first appends what it was asked to m_shown, then takes the front of a
 * queue of prepared answers, or falls back to a default or a refusal when there is none. Counter
 * queries go to the real counters through a wrapper that writes its counts back to the recorder.
 * The free functions at the end clear away windows and gather the accessible names of controls.
 */
#include "tests/support/ui/UiSupport.h"

#include "widgets/WindowRegistry.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPrinter>

namespace kv::test {

UiRecorder::UiRecorder() {
    ui::setBackend(this);
}

UiRecorder::~UiRecorder() {
    // The backend that was set before is not put back, so recorders do not nest: the end of an
    // inner one leaves null for the outer.
    ui::setBackend(nullptr);
}

QStringList UiRecorder::messages() const {
    QStringList list;
    for (const Shown& s : m_shown)
        if (s.kind == QLatin1String("message"))
            list << s.text;
    return list;
}

QString UiRecorder::lastMessage() const {
    const QStringList list = messages();
    return list.isEmpty() ? QString() : list.last();
}

void UiRecorder::clear() {
    // Only the record goes; answers still queued stay for the dialogs to come.
    m_shown.clear();
}

QMessageBox::StandardButton UiRecorder::message(const ui::MessageRequest& r) {
    Shown s;
    s.kind = QStringLiteral("message");
    s.text = r.text;
    s.title = r.title;
    s.icon = r.icon;
    s.buttons = r.buttons;
    s.defaultButton = r.defaultButton;
    m_shown << s;
    // A queued answer is returned as it is, without a check that the box offers that button.
    if (!m_messages.empty()) {
        const auto answer = m_messages.front();
        m_messages.pop_front();
        return answer;
    }
    if (r.defaultButton != QMessageBox::NoButton)
        return r.defaultButton;
    if (r.buttons & QMessageBox::Ok)
        return QMessageBox::Ok;
    // Each standard button is a single bit, so doubling tries them from the lowest up: Yes | No
    // without a default gives Yes (0x4000), not No (0x10000).
    for (unsigned bit = QMessageBox::FirstButton; bit <= unsigned(QMessageBox::LastButton); bit <<= 1)
        if (r.buttons & QMessageBox::StandardButton(bit))
            return QMessageBox::StandardButton(bit);
    return QMessageBox::NoButton;
}

std::optional<QString> UiRecorder::input(QWidget*, const QString& title, const QString& prompt,
                                         const QString& defaultText) {
    Shown s;
    s.kind = QStringLiteral("input");
    s.text = prompt;
    s.title = title;
    s.directory = defaultText;
    m_shown << s;
    if (m_inputs.empty())
        return std::nullopt;
    // An empty optional in the queue cancels the prompt, while a queued empty string is an
    // accepted empty text; either uses up one answer.
    const bool cancelled = !m_inputs.front().has_value();
    const QString text = m_inputs.front().value_or(QString());
    m_inputs.pop_front();
    if (cancelled)
        return std::nullopt;
    return text;
}

// Open and save dialogs draw on the same queue, so their answers must be queued in the order the
// dialogs come, whichever kind each one is.
QString UiRecorder::fileAnswer(const QString& kind, const ui::FileRequest& r) {
    Shown s;
    s.kind = kind;
    s.text = r.caption;
    s.directory = r.directory;
    s.filter = r.filter;
    s.filterCase = r.filterCase;
    m_shown << s;
    if (m_files.empty())
        return {};
    const QString answer = m_files.front();
    m_files.pop_front();
    return answer;
}

QString UiRecorder::openFile(const ui::FileRequest& r) {
    return fileAnswer(QStringLiteral("open"), r);
}

QString UiRecorder::saveFile(const ui::FileRequest& r) {
    return fileAnswer(QStringLiteral("save"), r);
}

bool UiRecorder::printer(QWidget*, QPrinter*) {
    Shown s;
    s.kind = QStringLiteral("printer");
    m_shown << s;
    if (m_printers.empty())
        return false;
    const bool answer = m_printers.front();
    m_printers.pop_front();
    return answer;
}

QStringList UiRecorder::browseCounters(const ui::CounterBrowseRequest& r) {
    Shown s;
    s.kind = QStringLiteral("counters");
    s.text = r.caption;
    s.detailLevel = r.detailLevel;
    s.offered = r.catalogue.paths();
    m_shown << s;
    // Scripts go before plain path lists, whatever order the two were queued in; a list is used
    // only when no script is left.
    if (!m_counterScripts.empty()) {
        // Taken off the queue before it runs, so a browse started from within the script gets the
        // next answer and not this one again.
        const auto script = std::move(m_counterScripts.front());
        m_counterScripts.pop_front();
        platform::CounterBrowser dialog(r.catalogue, r.parent, r.catalogueOf);
        dialog.setDetailLevel(r.detailLevel);
        script(dialog);
        return dialog.chosenPaths();
    }
    if (m_counters.empty())
        return {};
    const QStringList answer = m_counters.front();
    m_counters.pop_front();
    return answer;
}

namespace {
// Counts the close of the query it wraps once, whichever comes first: close() or its end.
class RecordedQuery final : public platform::CounterQuery {
public:
    RecordedQuery(std::unique_ptr<platform::CounterQuery> real, CounterRecorder* recorder)
        : m_real(std::move(real))
        , m_recorder(recorder) {}
    // After an explicit close() this call does nothing, because m_closed is already set; a query
    // dropped while open is counted here.
    ~RecordedQuery() override { close(); }
    platform::CounterStatus add(const QString& path, platform::CounterHandle* handle) override {
        if (!m_closed)
            m_recorder->added << path;
        // Who answers is settled at the time of the add: a path put into `values` afterwards stays
        // with the real query.
        if (!m_closed && m_recorder->values.contains(path)) {
            m_answered << path;
            // The size is taken after the append, so the first answered path gets 16777217, one
            // above the base. value() tests for a handle greater than the base and subtracts base
            // + 1, which leads back to index 0.
            if (handle)
                *handle = kAnsweredBase + platform::CounterHandle(m_answered.size());
            return platform::CounterStatus::ValidData;
        }
        return m_real->add(path, handle);
    }
    bool collect() override {
        if (!m_closed)
            ++m_recorder->collects;
        return m_real->collect();
    }
    platform::CounterValue value(platform::CounterHandle handle) const override {
        // Looked up anew at each read, so a changed entry shows without another collect(). A path
        // taken out of `values` since its add reads as 0 with NoCounter.
        if (handle > kAnsweredBase && !m_closed)
            return m_recorder->values.value(m_answered.value(handle - kAnsweredBase - 1),
                                            {0, platform::CounterStatus::NoCounter});
        return m_real->value(handle);
    }
    void close() override {
        if (m_closed)
            return;
        m_closed = true;
        ++m_recorder->closed;
        m_real->close();
    }

private:
    // handles of the paths the recorder answers, far above those of the real counters
    static constexpr platform::CounterHandle kAnsweredBase = 1 << 24;
    std::unique_ptr<platform::CounterQuery> m_real;
    // Not owned. The recorder must outlive its queries, since even their destructor may still
    // write to it.
    CounterRecorder* m_recorder;
    QStringList m_answered;
    bool m_closed = false;
};
} // namespace

CounterRecorder::CounterRecorder()
    : CounterRecorder(platform::CounterSources{}) {}

CounterRecorder::CounterRecorder(platform::CounterSources sources)
    : m_real(platform::makeProcCounters(std::move(sources))) {
    platform::setPerfCounters(this);
}

CounterRecorder::~CounterRecorder() {
    platform::setPerfCounters(nullptr);
}

platform::CounterCatalogue CounterRecorder::catalogue() {
    return m_real->catalogue();
}

platform::CounterCatalogue CounterRecorder::catalogueOf(const QString& machine, QString* error) {
    return m_real->catalogueOf(machine, error);
}

std::unique_ptr<platform::CounterQuery> CounterRecorder::openQuery(QString* error) {
    if (failOpen) {
        if (error)
            *error = QStringLiteral("OpenQuery failed");
        return nullptr;
    }
    auto real = m_real->openQuery(error);
    if (!real)
        return nullptr;
    // Counted only once the real query exists, so a failed opening leaves the number alone and
    // opened minus closed is the number of queries still open.
    ++opened;
    return std::make_unique<RecordedQuery>(std::move(real), this);
}

bool UiRecorder::defaultPrinter(QPrinter* printer) {
    Shown s;
    s.kind = QStringLiteral("defaultPrinter");
    m_shown << s;
    if (m_defaultPrinters.empty())
        return false;
    const std::optional<QString> path = m_defaultPrinters.front();
    m_defaultPrinters.pop_front();
    if (!path)
        return false;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(*path);
    return true;
}

OpenerRecorder::OpenerRecorder() {
    platform::setUrlOpener(this);
}

OpenerRecorder::~OpenerRecorder() {
    platform::setUrlOpener(nullptr);
}

// Reports success for every address, so a caller's handling of a failed opening is not reached
// through this recorder.
bool OpenerRecorder::open(const QUrl& url) {
    opened << url;
    return true;
}

void flushDeletes() {
    // Asking for DeferredDelete by type runs the deletes here, without a return to an event loop.
    // The null receiver means the objects of this thread, not one window; later rounds take what
    // an earlier one left posted.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList spokenNames(const QWidget* window) {
    QStringList names;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the control would show if `window` did, so the window itself
        // need not be on screen.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) ||
            qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        // A control without an accessible interface or name still adds an empty entry, so nameless
        // controls can be seen in the list, and two of them count as sharing a name.
        names << (face ? face->text(QAccessible::Name).trimmed() : QString());
    }
    return names;
}

QStringList sharedNames(const QStringList& names) {
    QStringList twice;
    // Lists a shared name once, at the place where it first occurs: "A", "B", "A", "A" gives just
    // "A".
    for (const QString& name : names)
        if (names.count(name) > 1 && !twice.contains(name))
            twice << name;
    return twice;
}

void closeAllWindows() {
    WindowRegistry::instance().closeAllExcept(nullptr);
    flushDeletes();
}

} // namespace kv::test
