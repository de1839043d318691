#pragma once

#include "platform/ui/GridPrintSetup.h"
#include "shell/ActivatedWindow.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
class GridView;
class StatusBar;
} // namespace zx::ui
namespace zx::shell {
class RecordDialog;
struct ServerCall;
} // namespace zx::shell

namespace zx::reporting {

/// "Reporting Center": the reports the user may run, and the loaded report: its name, profile,
/// description, base SQL, columns, parameters and privileges, the run-time parameter and search
/// panels Load builds from them, and the result grid that Run fills. Save, Clone and Delete write
/// the definitions back (with the grid's layout and print setup); Print Preview and Export To ...
/// print and export the result.
class Tfr_REP_CENTER : public zx::shell::ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_REP_CENTER(QWidget* parent = nullptr);

    // Data sets
    zx::db::DataSet* const v_rpt_rep_Q;
    zx::db::DataSet* const v_rpt_rep_access;
    zx::db::DataSet* const v_rpt_rep;
    zx::db::DataSet* const v_rpt_rep_col;
    zx::db::DataSet* const v_rpt_rep_col_SF;
    zx::db::DataSet* const v_rpt_rep_prm;
    zx::db::DataSet* const v_rpt_rep_prv;
    zx::db::DataSet* const v_sys_operation_code;
    zx::db::DataSet* const v_rpt_profile;
    zx::db::DataSet* const P_RPT_REP_CURRVAL;
    zx::db::DataSet* const V_DATASET;

    // Left pane
    QLineEdit* const Edit1;
    QPushButton* const Button_Search;
    zx::ui::GridView* const cxGrid1;
    QPushButton* const Button_Rep_Open;
    QPushButton* const Button_Del;
    QPushButton* const Button_Add;

    // Right pane
    QLineEdit* const Edit_Report_Name;
    zx::ui::DBLookupComboBox* const DBLookupComboBox_Profile;
    QPushButton* const Button_Rep_Run;
    QPushButton* const Button_Save;
    QPushButton* const Button_Clone;
    QTabWidget* const cxPageControl_Rep;
    QWidget* const FlowPanel_PRM;
    QWidget* const FlowPanel_Search;
    QPlainTextEdit* const Memo_Rep_Desc;
    QCheckBox* const CheckBox_SQL_Lock;
    QPlainTextEdit* const Memo_Base_SQL;
    zx::ui::GridView* const cxGrid2DBTableView1; ///< report columns
    zx::ui::GridView* const cxGrid3DBTableView1; ///< parameters
    zx::ui::GridView* const cxGrid4DBTableView1; ///< privileges

    // Result
    zx::ui::GridView* const Grid_REP;
    QPlainTextEdit* const Memo_Cfg_Comp;
    QPlainTextEdit* const Memo_Cfg_Rep;
    QToolButton* const bbPrintPreview;
    QToolButton* const bbExport;
    zx::ui::StatusBar* const StatusBar1;

    /// The print setup of the result grid (the print link): defaults until a report's is restored.
    zx::ui::GridPrintSetup Grid_Report_Link;
    /// Every CODE_SYMBOL of v_sys_operation_code, in the view's order.
    QStringList operatorSymbols() const { return m_operatorSymbols; }

    /// At every showing and activation: the lists it picks from are read when closed (a logout
    /// closed them).
    void FormActivate() override;
    /// The add-report wizard "Add" shows, non-modally.
    void setAddWizard(QWidget* wizard) { m_addWizard = wizard; }
    void Button_AddClick();
    void Button_SearchClick();
    /// Load: the list's current report, its fields, grid columns, layout and panels.
    void Button_Rep_OpenClick();
    void Button_Rep_RunClick();
    void Button_SaveClick();
    void Button_CloneClick();
    void Button_DelClick();
    void bbPrintPreviewClick();
    void CheckBox_SQL_LockClick();
    void SEARCH_OPERATOR_CHANGE(QComboBox* sender);
    void SEARCH_ACTIVE_CLICK(QCheckBox* sender);

    /// The three detail tabs, in the order "Report Columns", "Base SQL Parameters", "Privileges".
    enum class Detail { Columns, Parameters, Privileges };
    /// The add and edit dialogs of a detail tab (created after the window).
    void setDetailDialogs(Detail detail, zx::shell::RecordDialog* add, zx::shell::RecordDialog* edit);
    /// The detail tabs' buttons: Add (a loaded report needed; no columns added to a native report),
    /// Open (the tab's row guard, the row copied into the edit dialog), Delete (the row guard, the
    /// native refusal, the question, the call).
    void detailAddClick(Detail detail);
    void detailOpenClick(Detail detail);
    void detailDelClick(Detail detail);

protected:
    /// The first showing maximises the window.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildLeftPane();
    QWidget* buildRightPane();
    QWidget* buildDetailTab(Detail detail, zx::ui::GridView* grid, zx::db::DataSet* dataSet, const QString& prefix);
    void buildToolbar(QWidget* bar);
    void status(const QString& text);
    bool reportLoaded();
    void REPORT_LOAD_CONFIG();
    /// No report loaded any more (a logout, the loaded report deleted): its rows closed, its name,
    /// profile, description, base SQL, panels and result columns gone from the window.
    void unloadReport();
    /// Name, profile and description read-only in pale pink and the base SQL lock fixed for a
    /// native report; editable in cream otherwise.
    void lockNative(bool native);
    bool buildParamPanels();
    void buildSearchPanels();
    /// The column's type and name by COLUMN_ID (message when missing or unsupported); nothing on failure.
    std::optional<QPair<QString, QString>> searchColumn(qint64 columnId, const QString& where);
    /// Layout and print setup texts captured through the two temporary files; false on a write error.
    bool captureTexts();
    /// COL_UPD / COL_INS argument values of the current v_rpt_rep_col row after its id argument.
    QList<zx::shell::ServerCall> columnCalls(bool clone, const QVariant& newId);
    bool runTransaction(const QList<zx::shell::ServerCall>& calls, const QString& successText);
    void exportTo(int kind);
    void refreshDetail(zx::db::DataSet* dataSet);

    struct DetailDialogs
    {
        QPointer<zx::shell::RecordDialog> add;
        QPointer<zx::shell::RecordDialog> edit;
    };
    DetailDialogs m_detailDialogs[3];
    QStringList m_operatorSymbols;
    QPointer<QWidget> m_addWizard;
    bool m_maximised = false;
};

extern QPointer<Tfr_REP_CENTER> fr_REP_CENTER;

} // namespace zx::reporting
