#pragma once

// The main window: the MDI frame every other window is opened from, its menu bar, status bar and
// side menu, the start-up and the shutdown.

#include "widgets/StatusPanels.h"

#include <QMainWindow>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace kv {

class SideMenu;

class MDIConsole final : public QMainWindow {
    Q_OBJECT
    // Written by the report windows when they load (through setProperty("GraphMode", ...)).
    Q_PROPERTY(QString GraphMode MEMBER GraphMode)
public:
    explicit MDIConsole(QWidget* parent = nullptr);
    ~MDIConsole() override;

    QString GraphMode;

    SideMenu* xpSideMenu1 = nullptr;
    StatusPanels* BarStatus = nullptr;
    QMdiArea* mdiArea = nullptr;

    QMenu* Select = nullptr;
    QAction* Close = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewStatusBar = nullptr;
    QMenu* Real_Time = nullptr;
    QMenu* Informations = nullptr;
    QAction* About = nullptr;
    QAction* License = nullptr;
    QAction* Infos = nullptr;

    // Text of status panel 1 to 3.
    QString statusText(int panel) const;

public Q_SLOTS:
    void ShowStatus1(const QString& message);
    void ShowStatus2(const QString& message);
    void ShowStatus3(const QString& message);
    void OnlineStartPage();

    void MDIForm_Load();
    void MDIForm_Unload();

    void BuildSideMenu();
    void DispatchSideMenu(int group, int item);

    void Close_Click();
    void mnuViewStatusBar_Click();
    void About_Click();
    void License_Click();
    void Infos_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenuBar();
    void buildStatusBar();
    void buildKeys();
    void switchPane();
    void scrollIntoArea(QWidget* control);
    void fillWindowMenu();
    void OpenMenuTarget(const QString& window, const QString& caption);
    // Runs one step of the start-up: an error is shown and the start-up goes on.
    void runStep(const std::function<void()>& step);

    bool m_unloaded = false;
};

} // namespace kv
