#include "platform/Ui.h"

#include "platform/CounterBrowser.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtGlobal>

namespace kv::ui {

namespace {

// With KV_NO_MODAL set (the test runner sets it) a dialog that no recorder answers fails loudly
// instead of waiting for a click that never comes.
bool modalForbidden() {
    return qEnvironmentVariableIsSet("KV_NO_MODAL");
}

void refuseModal(const QString& what) {
    qFatal("unanswered modal dialog in a test: %s", qPrintable(what));
}

class RealBackend final : public Backend {
public:
    QMessageBox::StandardButton message(const MessageRequest& r) override {
        if (modalForbidden())
            refuseModal(r.text);
        QMessageBox box(r.icon, r.title.isEmpty() ? applicationTitle() : r.title, r.text, r.buttons,
                        r.parent);
        if (r.defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(r.defaultButton);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& defaultText) override {
        if (modalForbidden())
            refuseModal(prompt);
        bool ok = false;
        const QString text = QInputDialog::getText(parent, title.isEmpty() ? applicationTitle() : title,
                                                   prompt, QLineEdit::Normal, defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }
    QString openFile(const FileRequest& r) override {
        if (modalForbidden())
            refuseModal(r.caption);
        if (r.filterCase != Qt::CaseInsensitive)
            return QFileDialog::getOpenFileName(r.parent, r.caption, r.directory, r.filter);
        // the operator reads the filter's name, not its letter classes
        return QFileDialog::getOpenFileName(r.parent, r.caption, r.directory, caseInsensitiveFilter(r.filter),
                                            nullptr, QFileDialog::HideNameFilterDetails);
    }
    QString saveFile(const FileRequest& r) override {
        if (modalForbidden())
            refuseModal(r.caption);
        return QFileDialog::getSaveFileName(r.parent, r.caption, r.directory, r.filter);
    }
    bool printer(QWidget* parent, QPrinter* printer) override {
        if (modalForbidden())
            refuseModal(QStringLiteral("printer dialog"));
        QPrintDialog dialog(printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    QStringList browseCounters(const CounterBrowseRequest& r) override {
        if (modalForbidden())
            refuseModal(QStringLiteral("counter browse dialog"));
        platform::CounterBrowser dialog(r.catalogue, r.parent, r.catalogueOf);
        dialog.setDetailLevel(r.detailLevel);
        if (!r.caption.trimmed().isEmpty())
            dialog.setWindowTitle(r.caption);
        return dialog.exec() == QDialog::Accepted ? dialog.chosenPaths() : QStringList();
    }
    bool defaultPrinter(QPrinter* printer) override {
        // A test must never reach a real queue.
        if (modalForbidden())
            return false;
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull() || info.printerName().isEmpty())
            return false;
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPrinterName(info.printerName());
        return printer->isValid();
    }
};

RealBackend& realBackend() {
    static RealBackend instance;
    return instance;
}

Backend* g_backend = nullptr;

} // namespace

QString applicationTitle() {
    return QStringLiteral("Kestrova Vuduzur");
}

void setBackend(Backend* b) {
    g_backend = b;
}

Backend& backend() {
    return g_backend ? *g_backend : realBackend();
}

QMessageBox::StandardButton MsgBox(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::Icon icon, const QString& title,
                                   QMessageBox::StandardButton defaultButton) {
    MessageRequest r;
    r.parent = parent;
    r.text = text;
    r.title = title.isEmpty() ? applicationTitle() : title;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return backend().message(r);
}

bool Confirm(QWidget* parent, const QString& text, const QString& title) {
    return MsgBox(parent, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, title,
                  QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                const QString& defaultText) {
    return backend().input(parent, title.isEmpty() ? applicationTitle() : title, prompt, defaultText);
}

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                        const QString& filter) {
    return backend().openFile({parent, caption, directory, filter});
}

QString GetOpenFileName(const FileRequest& request) {
    return backend().openFile(request);
}

QString caseInsensitiveFilter(const QString& filter) {
    QString out;
    out.reserve(filter.size() * 4);
    int depth = 0;
    for (const QChar c : filter) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        // a filter without parentheses is all patterns, as Qt reads it
        const bool inPattern = depth > 0 || !filter.contains(QLatin1Char('('));
        if (inPattern && c.isLetter() && c.toLower() != c.toUpper()) {
            out += QLatin1Char('[');
            out += c.toUpper();
            out += c.toLower();
            out += QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                        const QString& filter) {
    return backend().saveFile({parent, caption, directory, filter});
}

bool PrintDialog(QWidget* parent, QPrinter* printer) {
    return backend().printer(parent, printer);
}

QStringList BrowseCounters(QWidget* parent, int detailLevel, const QString& caption) {
    CounterBrowseRequest r;
    r.parent = parent;
    r.caption = caption;
    r.detailLevel = detailLevel;
    r.catalogue = platform::perfCounters().catalogue();
    r.catalogueOf = [](const QString& machine, QString* error) {
        return platform::perfCounters().catalogueOf(machine, error);
    };
    return backend().browseCounters(r);
}

bool DefaultPrinter(QPrinter* printer) { return backend().defaultPrinter(printer); }

} // namespace kv::ui
