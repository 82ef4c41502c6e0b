#pragma once

// The splash of the start-up: the product line and three facts about this machine.

#include <QWidget>

class QLabel;

namespace kv {

class Loading final : public QWidget {
    Q_OBJECT
public:
    explicit Loading(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr; // computer name
    QLabel* Label2 = nullptr; // system folder
    QLabel* Label3 = nullptr; // Windows folder
    QLabel* Label5 = nullptr; // product line
    QLabel* Label8 = nullptr; // wait text
    QLabel* Image1 = nullptr;
    QLabel* Image3 = nullptr;

public Q_SLOTS:
    void Form_Load();
};

} // namespace kv
