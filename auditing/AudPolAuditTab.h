#pragma once

#include "platform/ui/GridColumn.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QPushButton;

namespace zx::shell {
class RecordDialog;
}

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
    /// The database's own setting of an audit: its data set, its SQL and the audit fields bound
    /// to its variables, in order.
    const char* settingDataSet;
    QStringList settingSql;
    QStringList settingFields;

    static const AuditKind& statements();
    static const AuditKind& objects();
};

/// One tab of the policy editor: the audits of the list's current policy with Refresh, Add, Open
/// (an active audit is first compared with the database's own setting), Status and Delete (the
/// current one or, with "All", every row the grid shows). The buttons of dialogs the console does
/// not have stay disabled.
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

    db::DataSet* const settings; ///< the database's setting of the current audit
    /// The dialogs of Add and Open; their buttons are enabled once given.
    void setDialogs(shell::RecordDialog* add, shell::RecordDialog* edit);
    /// The window "Add +" shows; its button is enabled once given.
    void setBulkAdder(QWidget* window);

    void Button_RefreshClick();
    void Button_AddClick();
    void Button_OpenClick();
    void Button_StatusClick();
    void Button_DelClick();
    /// Compares the current audit with the database's setting; every mismatch is an "Error" box.
    void checkSetting();

private:
    QString word() const;
    const AuditKind& m_kind;
    QPointer<shell::RecordDialog> m_add;
    QPointer<shell::RecordDialog> m_edit;
    QPointer<QWidget> m_bulk;
};

} // namespace zx::auditing
