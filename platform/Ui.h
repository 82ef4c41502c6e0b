#pragma once

// Every message box, prompt and common dialog of the console goes through here, so that tests can
// replace the real dialogs with a recorder that answers from a script.

#include "platform/PerfCounters.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

namespace kv::ui {

// The title of every message box that has none of its own.
QString applicationTitle();

struct MessageRequest {
    QWidget* parent = nullptr;
    QString text;
    QString title; // empty: the application title
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

struct FileRequest {
    QWidget* parent = nullptr;
    QString caption;
    QString directory;
    QString filter; // Qt form: "Scripts (*.bat)"
    // Qt::CaseInsensitive: the patterns of the filter match file names whatever their case
    // ("*Service.log" also shows "01012027service.LOG"); Linux names are case-sensitive otherwise.
    Qt::CaseSensitivity filterCase = Qt::CaseSensitive;
};

// The filter with every letter of its patterns (the text inside the parentheses) written as a
// class of both cases: "Logs (*Service.log)" -> "Logs (*[Ss][Ee]...[Gg])".
QString caseInsensitiveFilter(const QString& filter);

struct CounterBrowseRequest {
    QWidget* parent = nullptr;
    QString caption;     // empty: the dialog's own
    int detailLevel = 0; // every level offers every counter
    platform::CounterCatalogue catalogue;
    platform::CatalogueOf catalogueOf; // another computer's, named in the dialog
};

// The seam: the real backend shows Qt dialogs, tests install a recorder.
class Backend {
public:
    virtual ~Backend() = default;
    virtual QMessageBox::StandardButton message(const MessageRequest& request) = 0;
    // nullopt when cancelled
    virtual std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                                         const QString& defaultText) = 0;
    // empty when cancelled
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QString saveFile(const FileRequest& request) = 0;
    // true when the operator accepted the printer dialog
    virtual bool printer(QWidget* parent, QPrinter* printer) = 0;
    // the chosen full counter paths; empty when cancelled or nothing was chosen (as by a backend
    // that does not answer counter browses)
    virtual QStringList browseCounters(const CounterBrowseRequest& request) {
        Q_UNUSED(request);
        return {};
    }
    // Points `printer` at the system's default queue without a dialog; false when there is none.
    virtual bool defaultPrinter(QPrinter* printer) = 0;
};

// nullptr restores the real dialogs. The backend is not owned.
void setBackend(Backend* backend);
Backend& backend();

QMessageBox::StandardButton MsgBox(QWidget* parent, const QString& text,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                   QMessageBox::Icon icon = QMessageBox::NoIcon, const QString& title = {},
                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Yes / No question, No the default, question icon.
bool Confirm(QWidget* parent, const QString& text, const QString& title = {});

std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& title = {},
                                const QString& defaultText = {});

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                        const QString& filter);
QString GetOpenFileName(const FileRequest& request);
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                        const QString& filter);
bool PrintDialog(QWidget* parent, QPrinter* printer);
bool DefaultPrinter(QPrinter* printer);

// The counter browse dialog over the catalogue of platform::perfCounters(), this computer's first;
// another computer named in it is listed through perfCounters() too.
QStringList BrowseCounters(QWidget* parent, int detailLevel, const QString& caption = {});

} // namespace kv::ui
