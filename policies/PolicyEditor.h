#pragma once

#include "PolicyFamily.h"
#include "PolicyLookups.h"
#include "shell/RecordDialog.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zx::ui {
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

class PolicyListWindow;
class SecuredAreaPanel;

/// The editor of the list's current policy: its settings with Save, its rules (delete and status),
/// the deletion of its cached decisions, its users and (DDL) its secured area.
class PolicyEditor : public shell::RecordDialog
{
    Q_OBJECT

public:
    PolicyEditor(PolicyListWindow* list, QWidget* parent = nullptr);

    const PolicyFamily& family() const { return m_family; }
    PolicyListWindow* list() const { return m_list; }
    /// The policy's rules, users on the apply and on the exclusion list and (DDL) area factors,
    /// each following the list's current policy.
    db::DataSet* rules() const { return m_rules; }
    db::DataSet* userApply() const { return m_userApply; }
    db::DataSet* userExclude() const { return m_userExclude; }
    /// The "Secured Area" panel of the DDL editor; nullptr in the other families.
    SecuredAreaPanel* areaPanel() const { return m_areaPanel; }
    /// The window the "Users" button shows.
    void setUsersWindow(QDialog* users) { m_users = users; }
    /// The rule add dialog and editor the rules grid's Add and Open show; Open first has the editor
    /// take the focused rule (openRule), showing it only when that succeeded.
    void setRuleDialogs(QDialog* add, QDialog* editor, std::function<bool()> openRule);

    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    PolicyLookups lookups;
    QLineEdit* Edit3 = nullptr;
    QPushButton* Button_Formula = nullptr;
    QCheckBox* CheckBox_Use_Cache;
    QCheckBox* CheckBox_Debug_Log;
    QCheckBox* CheckBox_CMD_Log = nullptr;
    QCheckBox* CheckBox_DDL_Log = nullptr;
    QCheckBox* CheckBox_SLT_Deny = nullptr;
    QPushButton* Button_Save;
    QPushButton* Button_List;
    QPushButton* Button_Cache_Pol_Del = nullptr;
    ui::GridView* cxGrid1;
    QPushButton* Button_Rule_Refresh;
    QPushButton* Button_Rule_Add;
    QPushButton* Button_Rule_Open;
    QPushButton* Button_Rule_Del;
    QPushButton* Button_Rule_Status;
    ui::StatusBar* StatusBar1;

public Q_SLOTS:
    void Button_ListClick();
    void Button_Cache_Pol_DelClick();
    void Button_Rule_RefreshClick();
    void Button_Rule_AddClick();
    void Button_Rule_OpenClick();
    void Button_Rule_DelClick();
    void Button_Rule_StatusClick();

protected:
    void showEvent(QShowEvent* event) override;
    void loadRow(const db::DataSet& row) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    db::DataSet* detail(const QString& name, const QStringList& sql);
    QWidget* createSettings();
    QWidget* createRules();
    void paintSilentDeny();
    shell::ServerCall ruleCall(const QString& verb) const;

    const PolicyFamily& m_family;
    PolicyListWindow* m_list;
    db::DataSet* m_rules;
    db::DataSet* m_userApply;
    db::DataSet* m_userExclude;
    SecuredAreaPanel* m_areaPanel = nullptr;
    QPointer<QDialog> m_users;
    QDialog* m_ruleAdd = nullptr;
    QDialog* m_ruleEditor = nullptr;
    std::function<bool()> m_openRule;
};

} // namespace zx::policies
