#pragma once

#include "platform/ui/GridColumn.h"

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
}

namespace zx::auditing {

/// What differs between the statement and the object audits of a policy.
struct AuditKind
{
    const char* dataSet; ///< "v_aud_pol_stmt"
    const char* idField; ///< "AUD_STMT_ID"
    const char* orderBy; ///< "t.aud_stmt_id"
    const char* word; ///< "Statement", "Object"
    const char* procedureStem; ///< "P_AUD_POL_STMT_"
    const char* allBox; ///< "CheckBox_Del_All_Stmt"
    ui::GridColumns columns;

    static const AuditKind& statements();
    static const AuditKind& objects();
};

/// One tab of the policy editor: the audits of the list's current policy with Refresh, Status and
/// Delete (the current one or, with "All", every row the grid shows). Adding and opening audits
/// one by one or many at once is done in their own dialogs, which this console does not have yet:
/// those buttons stay disabled.
class AudPolAuditTab : public QWidget
{
    Q_OBJECT

public:
    AudPolAuditTab(const AuditKind& kind, db::DataSet* policies, QWidget* parent = nullptr);
    ~AudPolAuditTab() override;

    const AuditKind& kind() const { return m_kind; }
    db::DataSet* const audits;
    ui::GridView* const grid;
    QPushButton* const Button_Refresh;
    QPushButton* const Button_Add;
    QPushButton* const Button_Open;
    QPushButton* const Button_Del;
    QPushButton* const Button_Status;
    QPushButton* const Button_Add_Mlt;
    QCheckBox* const CheckBox_Del_All;

    void Button_RefreshClick();
    void Button_StatusClick();
    void Button_DelClick();

private:
    QString word() const;
    const AuditKind& m_kind;
};

} // namespace zx::auditing
