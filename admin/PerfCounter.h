#pragma once

// "Perfmon Manager": counters picked one by one in the counter browse dialog, each listed with its
// value, sampled together every second by one query that lives as long as the window. Nothing is
// kept: the counters are forgotten when the window closes.

#include "admin/ListRows.h"
#include "admin/clsListviewExtended.h"
#include "platform/PerfCounters.h"
#include "widgets/BusyGuard.h"
#include "widgets/XpPanels.h"

#include <QList>
#include <QLocale>
#include <QWidget>
#include <memory>

class QLineEdit;
class QRadioButton;
class QTimer;
class QTreeView;

namespace kv {

class PerfCounter final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTableSize = 10000;
    static constexpr int kPathLength = 255;

    explicit PerfCounter(QWidget* parent = nullptr);
    ~PerfCounter() override;

    int detailLevel() const { return m_detailLevel; }
    int counterCount() const { return int(m_entries.size()); }
    ListRows& rows() { return m_rows; }
    // The value text of a counter value: three decimals with the locale's separator, no grouping.
    static QString valueText(double value, const QLocale& locale);

    QTreeView* ListPerf = nullptr;
    QLineEdit* Label3 = nullptr;
    QLineEdit* CounterPreview = nullptr;
    QList<QRadioButton*> PerfDetail;
    QTimer* Timer1 = nullptr;

public Q_SLOTS:
    void cmdAddCounter_Click();
    void CmdClose_Click();
    void PerfDetail_Click(int index);
    void Timer1_Timer();
    void ListView_AutoSize(QTreeView* iListView);
    // Adds the counter to the query and, while the table has room, to the table and the list.
    void AddCounterToQuery(const QString& path);
    // One sample; every row's value in place, so the operator's sort, selection and scroll stay.
    void RefreshCounterValues();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void Form_Load();
    void Form_Unload();

    struct Entry {
        platform::CounterHandle handle = 0;
        QString path;
    };

    XpHeader m_header;
    QWidget* m_bottom = nullptr;
    ListRows m_rows;
    clsListviewExtended m_sorter;
    std::unique_ptr<platform::CounterQuery> m_query;
    QList<Entry> m_entries;
    int m_detailLevel = 100;
    bool m_coloured = false;
    BusyGuard* m_busy = BusyGuard::of(this); // a sample or an adding under way
};

} // namespace kv
