#pragma once

// A report window: loads an engine log of its kind into its graph database and charts one resource
// of it over time. The six report windows are this class, each driven by its row of GraphProfiles.

#include "common/Db.h"
#include "reports/GraphProfile.h"
#include "reports/GraphStore.h"
#include "reports/libgraph/ChartValues.h"
#include "reports/libgraph/GraphParam.h"
#include "widgets/XpPanels.h"

#include <QList>
#include <QSqlError>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kv {

class BusyGuard;
class GraphPicture;
struct MappedRows;
class StatusPanels;

class GraphWindow final : public QWidget {
    Q_OBJECT
public:
    explicit GraphWindow(const GraphProfile& profile, QWidget* parent = nullptr);
    ~GraphWindow() override;

    const GraphProfile& profile() const { return m_profile; }
    // False when the graph database could not be opened: the window is not shown.
    bool isUsable() const { return m_usable; }

    // What the last drawing handed to the chart library.
    struct Chart {
        graph::GraphParam param;
        graph::ChartValues values;
        QStringList labels;
        QStringList seriesNames;
        QList<quint32> colours;
        int failed = 0;
    };
    const Chart& lastChart() const { return m_chart; }
    int rowCount() const { return m_rows; }
    int drawings() const { return m_drawings; }
    // A load or the read of a chart's rows runs on a worker thread while the window serves events;
    // a Close meanwhile stops it (the store stays as it was) and the window closes at its end.
    bool isLoading() const;

    // The import of a chosen file and the refill of the lists; false when it failed (and said so) or
    // a Close stopped it.
    bool LoadLogFile(const QString& path);

    GraphPicture* graphe = nullptr;
    QPushButton* SelectFile1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* ProgressLabel = nullptr;
    QComboBox* keyList = nullptr;      // List_Service, List_Perfmon, List_Process, ...
    QComboBox* Combo_Server = nullptr; // none in the counter window
    QComboBox* List_Type = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* cmdSaveBmp = nullptr;
    QPushButton* closeButton = nullptr; // com_quit / cmdOK
    QLabel* Label1 = nullptr;           // the process window's outage; nullptr elsewhere
    QFrame* Shape1 = nullptr;           // the marker squares; nullptr in the counter window
    QFrame* Shape2 = nullptr;
    QFrame* Shape3 = nullptr;           // the service and process windows only
    StatusPanels* BarStatus = nullptr;
    QProgressBar* ProgressBar = nullptr; // in the status bar, shown while a load runs
    XpHeader header;
    QFrame* xpPanelB = nullptr;

public Q_SLOTS:
    void SelectFile1_Click();
    void selectionChanged(); // a key, server or chart kind chosen
    void DrawReport();
    void CmdPrint_Click();
    void cmdSaveBmp_Click();
    void closeButton_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    bool Form_Load();
    bool ouvrirbase();
    void errgene(int number);
    void fillList(QComboBox* list, const QStringList& values, bool disableWhenEmpty);
    void refreshLists();
    void Form_Unload(bool offThread = false);
    void setPanel(int panel, const QString& text);
    void describeChart();
    void noEntry();
    void drawOnePoint();
    void drawReport(bool offThread);
    void endWork();
    void draw(const graph::ChartValues& values, const QStringList& labels);
    void fillParam(graph::GraphParam& p, int points) const;
    QString shownText(const QComboBox* list) const;
    bool chosen(const QComboBox* list, QString* value) const;

    const GraphProfile m_profile;
    GraphStore m_store;
    DbConnection m_db;
    bool m_usable = false;
    BusyGuard* m_busy;
    bool m_redrawPending = false;   // a choice made while a read ran
    std::atomic_bool m_stop{false}; // raised by a Close during a load or read; read by the worker
    bool m_unloaded = false;
    QString m_loadedName; // file name of the log loaded last; empty until one is
    int m_rows = 0;
    int m_drawings = 0;
    Chart m_chart;
    // The rows of the pair drawn last: a resize or another chart kind draws them again without a
    // query. A load forgets them.
    struct Selection {
        bool valid = false;
        QString key;
        std::optional<QString> host;
        QList<GraphRow> rows;
        std::shared_ptr<const MappedRows> mapped; // as the chart draws them, once mapped
    };
    Selection m_selection;
    QTimer* m_resizeTimer = nullptr;
};

} // namespace kv
