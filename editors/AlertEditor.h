#pragma once

// The alert editor window: one class for every editor, driven by its row of the editor table. The
// alarm-mode chooser hands it the monitored resource through the carrier boxes; "Verify" checks the
// input, "Validate" checks again and appends one Alert row.

#include "common/Db.h"
#include "editors/EditorProfile.h"
#include "optional/SideListBinding.h"
#include "widgets/XpPanels.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace kv {

class OptionalValues;
class SchedulePicker;
class StatusChoice;
class ValueCheckBox;

class AlertEditor final : public QWidget {
    Q_OBJECT
public:
    explicit AlertEditor(const EditorProfile& profile, QWidget* parent = nullptr);
    ~AlertEditor() override;

    // What a chooser hands over, written into Text1, Text2, Text3 and, for counters, Text4 and Text10.
    struct Carriers {
        QString domain;
        QString server;
        QString resource;
        QString rule;
        QString alarmValue;
    };

    // The open editor of that name, or a new one already loaded (not shown yet), kept by the window
    // registry. nullptr for an unknown name.
    static AlertEditor* loaded(const QString& name);

    // The whole hand-off: the editor is loaded if needed, takes the carrier values (an open editor
    // keeps everything else) and is shown. nullptr for an editor that watches no resource.
    static AlertEditor* handOff(const QString& name, const Carriers& carriers);

    const EditorProfile& profile() const { return m_profile; }

    // The carrier boxes other windows write. Text4 and Text10 exist in the counter editors only; the
    // scheduler has no Text3 and fills Text1 and Text2 itself.
    QLineEdit* Text1() const { return m_text1; }
    QLineEdit* Text2() const { return m_text2; }
    QLineEdit* Text3() const { return m_text3; }
    QLineEdit* Text4() const { return m_text4; }
    QLineEdit* Text10() const { return m_text10; }

public Q_SLOTS:
    void CmdVerify_Click();
    void CmdValidate_Click();
    void CmdCancel_Click();
    void SelectCMD_Click();
    void regtext5_Click();
    void Regtext6_Click();
    void regtext7_Click();
    void LoadSMTPServerList();
    void LoadSMTPAddressList();

private:
    void buildWindow();
    QWidget* buildServerFrame();
    QWidget* buildFamilyFrame();
    void Form_Load();
    bool VerifyInput();
    bool SaveAlert();
    void ClearFields();
    QString fieldText(const QString& objectName) const;

    const EditorProfile m_profile;
    XpHeader m_header;
    QFrame* m_bottom = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QLineEdit* m_text3 = nullptr;
    QLineEdit* m_text4 = nullptr;
    QLineEdit* m_text10 = nullptr;
    QComboBox* m_text5 = nullptr;
    QComboBox* m_text6 = nullptr;
    QComboBox* m_text7 = nullptr;
    QLineEdit* m_text8 = nullptr;
    QLineEdit* m_text11 = nullptr;
    QLineEdit* m_text9 = nullptr; // the status carrier; the counters' own, unused one
    QLineEdit* m_pingSmtp = nullptr;
    ValueCheckBox* m_checkSmtpControl = nullptr;
    ValueCheckBox* m_checkSql = nullptr;
    SchedulePicker* m_schedule = nullptr;
    StatusChoice* m_status = nullptr;
    OptionalValues* m_optional = nullptr;
    QPushButton* m_cmdVerify = nullptr;
    QPushButton* m_cmdValidate = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    std::unique_ptr<SideListBinding> m_gateways;
    std::unique_ptr<SideListBinding> m_addresses;
    DbConnection m_connection;
};

} // namespace kv
