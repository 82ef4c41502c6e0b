#pragma once

// " Global Reporting": the alarms and logs console. Lists the alerts of Schedule.mdb, imports an
// engine alarm or log file into its kind's `Export` and lists it, searches and sorts the list and
// exports it as HTML, CSV or text. A top-level window of its own: it stays up while the main window
// is minimised.

#include "common/Db.h"
#include "console/ConsoleMenu.h"
#include "console/ListExporter.h"
#include "console/RecordSnapshot.h"
#include "widgets/BusyGuard.h"
#include "widgets/XpPanels.h"

#include <QStringList>
#include <QWidget>
#include <atomic>
#include <optional>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace kv {

class RecordQuery;
class RecordSnapshot;
class SideMenu;
class StatusPanels;

class Console_Main final : public QWidget {
    Q_OBJECT
public:
    explicit Console_Main(QWidget* parent = nullptr);
    ~Console_Main() override;

    QString strBase;      // database file of the current view
    QString StrTableName; // "Alert" or "Export"; empty until a view has opened its database

    SideMenu* xpSideMenuGlobal = nullptr;
    QLineEdit* txtSearch = nullptr;
    QComboBox* cmbSearchby = nullptr;
    QComboBox* cmbsortBY = nullptr;
    QComboBox* cmbORDER = nullptr;
    QTableView* ListView1 = nullptr;
    StatusPanels* BarStatus = nullptr;
    QPushButton* CmdUpdate = nullptr;
    QPushButton* CmdClose = nullptr;
    QProgressBar* xpProgressBar = nullptr;

    QString panelText(int panel) const;
    RecordSnapshot* records() const { return m_records; }
    // A view, search, import or export is running. Its database work runs on a worker thread while
    // the window serves events; a Close meanwhile stops it and the window closes at its end.
    bool busy() const { return m_busy->isBusy(); }

    enum class ExportOutcome { Written, Empty, Failed, Stopped };
    // The CSV export with the dialog's separator and enclosure; a written file is opened.
    ExportOutcome ExportCsvWith(const QString& separator, const QString& enclose, QWidget* owner);

public Q_SLOTS:
    void Form_Load();
    void BuildConsoleMenu();
    void xpSideMenuGlobal_ItemClick(int group, int item);
    void TxtFilter();
    void CmdUpdate_Click();
    void CmdClose_Click();
    void ExportToHTML();
    void ExportToCSV();
    void ExportToTXT();
    void SetPanelFile(const QString& text);
    void SetPanelState(const QString& text);
    void SetPanelCount(const QString& text);
    void SetPanelMessage(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void Form_Unload();
    void markReportingItems();
    void runView(const ConsoleMenuEntry& entry);
    QString chooseFile(const ConsoleMenuEntry& entry);
    // On success, `filled` gets what the import stored when its rowids run without a gap.
    bool importFile(const ConsoleMenuEntry& entry, const QString& path,
                    std::optional<RecordSnapshot::Filled>* filled);
    void operationFailed(const QString& cause);
    // The work's state: begun once per operation, ended by endWork() before its scope goes.
    void beginWork(std::optional<BusyGuard::Scope>& scope);
    void endWork();
    void clearRows();
    // The count and rowids of `query` read on a worker thread, on a connection of its own to the
    // view's database; then shown. With `filled`, taken from the import where the table allows.
    bool loadRows(const RecordQuery& query, QString* error, const RecordSnapshot::Filled* filled = nullptr);
    void fitColumns(bool afterView);
    void writeSortOrders();
    ExportOutcome exportList(ListExporter::Format format, const ListExporter::CsvOptions& csv,
                             QWidget* owner);

    XpHeader m_header;
    QFrame* xpPanelB = nullptr;
    RecordSnapshot* m_records = nullptr;
    DbConnection m_cn;
    QString m_path;             // the view's database file
    std::atomic_bool m_stop{false}; // raised by a Close during the work; read by the worker
    QStringList m_columns;      // of the current view's table
    bool m_viewHasRows = false; // the last view listed rows: "Update" may search its table
    BusyGuard* m_busy;
    bool m_headerColoursOn = false;
};

} // namespace kv
