#pragma once

#include "PolicyFamily.h"
#include "shell/ServerCall.h"
#include "shell/ServerCallOptions.h"

#include <QGroupBox>
#include <QVariant>

class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
}

namespace zx::policies {

class ConditionDialog;

/// The conditions of the rule a rule editor holds: the grid with Refresh, Add, Open, Delete and
/// Status, opening the family's condition add dialog and editor.
class RuleConditionsPanel : public QGroupBox
{
    Q_OBJECT

public:
    RuleConditionsPanel(const PolicyFamily& family, QWidget* parent);

    /// The conditions data set ("v_acc_pol_cond"), the detail of the rule the editor holds.
    db::DataSet* conditions() const { return m_conditions; }
    void setDialogs(ConditionDialog* add, ConditionDialog* editor);
    /// The status bar the DML rule editor shows "Changing Condition Active Status..." in.
    void setStatusText(shell::StatusText status) { m_status = std::move(status); }
    /// Lists the conditions of this rule from now on.
    void showRule(const QVariant& ruleId, const QString& ruleName);
    /// Opens the conditions when closed (the editor's activation) and fits the columns.
    void activate();

    ui::GridView* cxGrid1;
    QPushButton* Button_Refresh;
    QPushButton* Button_Add;
    QPushButton* Button_Open;
    QPushButton* Button_Del;
    QPushButton* Button_Status;

public Q_SLOTS:
    void Button_RefreshClick();
    void Button_AddClick();
    void Button_OpenClick();
    void Button_DelClick();
    void Button_StatusClick();

private:
    shell::ServerCall conditionCall(const QString& verb) const;

    const PolicyFamily& m_family;
    db::DataSet* m_conditions;
    QVariant m_ruleId;
    QString m_ruleName;
    ConditionDialog* m_add = nullptr;
    ConditionDialog* m_editor = nullptr;
    shell::StatusText m_status;
};

} // namespace zx::policies
