#pragma once

// " Details for this alert": where the alarm of one alert goes, and its schedule in words. Filled by
// the catalogue; it does not follow the catalogue's navigation by itself.

#include "widgets/XpPanels.h"

#include <QWidget>

class QFrame;
class QLineEdit;

namespace kv {

class Parameter final : public QWidget {
    Q_OBJECT
public:
    explicit Parameter(QWidget* parent = nullptr);

    QLineEdit* Text5 = nullptr;  // Send to
    QLineEdit* Text8 = nullptr;  // Subject
    QLineEdit* Text6 = nullptr;  // Source
    QLineEdit* Text7 = nullptr;  // Target
    QLineEdit* Text12 = nullptr; // Month
    QLineEdit* Text19 = nullptr; // Day
    QLineEdit* Text16 = nullptr; // Hour
    QLineEdit* Text17 = nullptr; // Minute

public Q_SLOTS:
    void Form_Load();
    void Command1_Click();

private:
    XpHeader m_header;
    QFrame* xpPanelH = nullptr;
    QFrame* xpPanelB = nullptr;
};

} // namespace kv
