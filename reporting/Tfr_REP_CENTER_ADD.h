#pragma once

#include "platform/ui/GridPrintSetup.h"
#include "shell/ActivatedWindow.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
class GridView;
class MemoryTable;
class StatusBar;
} // namespace zx::ui

namespace zx::reporting {

/// "Add Report": the non-modal wizard that creates a report: name, profile and description; the base
/// SQL with its parameters and test values; a test run that discovers the result columns; the
/// chosen columns with their captions; the search fields; and Add, which inserts the report, its
/// parameters and its columns in one transaction. Its entries stay between uses.
class Tfr_REP_CENTER_ADD : public zx::shell::ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_REP_CENTER_ADD(QWidget* parent = nullptr);

    zx::db::DataSet* const v_rpt_profile;
    zx::db::DataSet* const V_DATASET;
    zx::db::DataSet* const P_RPT_REP_CURRVAL;
    zx::ui::MemoryTable* const dxMem_rep_prm;
    zx::ui::MemoryTable* const dxMem_rep_col;
    zx::ui::MemoryTable* const dxMem_rpt_rep_col;

    QTabWidget* const cxPageControl_Rep;
    QLineEdit* const Edit_Report_Name;
    zx::ui::DBLookupComboBox* const DBLookupComboBox_Profile;
    QPlainTextEdit* const Memo_Rep_Desc;
    QPlainTextEdit* const Memo_Base_SQL;
    QTableView* const cxGrid_Prm;
    QCheckBox* const CheckBox_Prm_TC;
    QCheckBox* const CheckBox_Prm_US;
    QRadioButton* const Rows_Top100;
    QRadioButton* const Rows_Top1000;
    QRadioButton* const Rows_All;
    QTableView* const cxGrid_Col; ///< discovered columns
    QTableView* const cxGrid_Rep_Col; ///< chosen columns
    QCheckBox* const CheckBox_Col_TC;
    QCheckBox* const CheckBox_Col_US;
    QTableView* const cxGrid_Search_All; ///< all chosen columns
    QTableView* const cxGrid_Search; ///< the chosen columns with Search_Field 1
    QPushButton* const Button_Add;
    zx::ui::GridView* const Grid_REP;
    zx::ui::StatusBar* const StatusBar1;
    zx::ui::GridPrintSetup Grid_Report_Link;

    /// At every showing and activation: the lists it picks from are read when closed (a logout
    /// closed them).
    void FormActivate() override;
    void Button_RUNClick();
    void Button_Ins_OneClick();
    void Button_Ins_AllClick();
    void Button_Del_OneClick();
    void Button_Del_AllClick();
    void Button_Search_InsClick();
    void Button_Search_DelClick();
    void Button_AddClick();
    /// A new parameter row (Time_End 0) and its removal, for the parameter grid's buttons.
    void appendParameter();
    void deleteParameter();

    /// The caption made of a name: "_" to blanks with U-S, then init_cap with T-C.
    static QString captionOf(const QString& name, bool titleCase, bool underscoreToSpace);

private:
    QWidget* buildReportTab();
    QWidget* buildSqlTab();
    QWidget* buildColumnsTab();
    QWidget* buildSearchTab();
    QPushButton* button(const QString& name, const QString& caption, void (Tfr_REP_CENTER_ADD::*click)());
    void status(const QString& text);
    void appendChosen(int discoveredRow);
    /// Shows the test value of a parameter row in its grid, focused.
    void showParameterValue(int row);
    /// The chosen row focused last in either grid of "Search Options" (they share one table).
    int currentSearchRow() const;
    bool parametersUnsaved() const;

    QTableView* m_lastSearchView = nullptr;
};

extern QPointer<Tfr_REP_CENTER_ADD> fr_REP_CENTER_ADD;

} // namespace zx::reporting
