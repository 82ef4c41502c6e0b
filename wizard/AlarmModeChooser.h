#pragma once

// An alarm-mode chooser: its picker writes the carrier fields Text1..Text3 (counters also Text4 and
// Text5); a link hands them to the mail, log or script editor of the kind and closes the chooser.

#include "widgets/XpPanels.h"
#include "wizard/ChooserRows.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kv {

class LabelLink;
class StatusPanels;

class AlarmModeChooser final : public QWidget {
    Q_OBJECT
public:
    explicit AlarmModeChooser(const ChooserRow& row, QWidget* parent = nullptr);

    static QString linkCaption(int index);
    static QString linkTooltip(int index) {
        return QStringLiteral("Choose alarm mode ") + linkCaption(index);
    }

    const ChooserRow& row() const { return m_row; }
    // Carrier fields, never shown; each holds its own name until written. Text4 and Text5 exist in
    // the counter chooser only.
    QLineEdit* Text1() const { return m_text[0]; }
    QLineEdit* Text2() const { return m_text[1]; }
    QLineEdit* Text3() const { return m_text[2]; }
    QLineEdit* Text4() const { return m_text[3]; }
    QLineEdit* Text5() const { return m_text[4]; }
    LabelLink* link(int index) const { return index >= 0 && index < 3 ? m_links[index] : nullptr; }

public Q_SLOTS:
    void LabelLink_Click(int index);
    void CmdReturn_Click();

private:
    void Form_Load();
    void openEditor(int index);

    const ChooserRow m_row;
    XpHeader m_header;
    QWidget* m_bottom = nullptr;
    QLineEdit* m_text[5] = {};
    LabelLink* m_links[3] = {};
    StatusPanels* m_status = nullptr;
};

} // namespace kv
