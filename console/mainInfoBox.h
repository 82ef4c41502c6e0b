#pragma once

// The wait box of the console's load: one line of text and a bar that cycles once a second. It
// lowers itself behind the other windows each time it paints.

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace kv {

class mainInfoBox final : public QWidget {
    Q_OBJECT
public:
    explicit mainInfoBox(QWidget* parent = nullptr);
    ~mainInfoBox() override;

    // A doubled ampersand shows as one.
    void setMessage(const QString& text);

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;

public Q_SLOTS:
    void Form_Load();
    void Timer1_Timer();
    void Form_Unload();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int m_step = 0;
};

} // namespace kv
