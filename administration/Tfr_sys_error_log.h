#pragma once

#include "AdminWindowTypes.h"
#include "shell/ActivatedWindow.h"

#include <QPointer>

namespace zx::administration {

class LogTimeWindow;

/// The System Error Log window: searches the server's error log by user, text and time window;
/// Delete opens the deletion dialog.
class Tfr_sys_error_log : public shell::ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_sys_error_log(QWidget* parent = nullptr);

    db::DataSet* const v_acm_user;
    ui::DBLookupComboBox* const DBLookupComboBox1;
    QLineEdit* const Edit2;
    LogTimeWindow* const timeWindow;
    QPushButton* const Button_Search;
    db::DataSet* const v_sys_error_log;
    ui::GridView* const cxGrid1DBTableView1;
    QPushButton* const Button_Delete;
    ui::StatusBar* const StatusBar1;

    void Button_SearchClick();
    void Button_DeleteClick();

protected:
    void FormActivate() override;
};

/// The Policy Debug window: searches the policy debug log by policy, level, rule, condition, text,
/// user and time window; Delete opens the deletion dialog.
class Tfr_sys_pol_debug : public shell::ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_sys_pol_debug(QWidget* parent = nullptr);

    db::DataSet* const v_sys_pol_type;
    db::DataSet* const v_policy_all;
    db::DataSet* const v_sys_pol_debug_level;
    db::DataSet* const v_acm_user;
    ui::DBLookupComboBox* const DBLookupComboBox_Pol_Type;
    ui::DBLookupComboBox* const DBLookupComboBox_Policy;
    ui::DBLookupComboBox* const DBLookupComboBox_Level;
    QLineEdit* const Edit1;
    QLineEdit* const Edit2;
    QLineEdit* const Edit3;
    ui::DBLookupComboBox* const DBLookupComboBox_User;
    LogTimeWindow* const timeWindow;
    QPushButton* const Button_Search;
    db::DataSet* const v_sys_pol_debug;
    ui::GridView* const cxGrid1DBTableView1;
    QPushButton* const Button_Delete;
    ui::StatusBar* const StatusBar1;

    void Button_SearchClick();
    void Button_DeleteClick();

protected:
    void FormActivate() override;
};

/// The pop-up memo of a long log text: the whole text of the row's cell, read-only, in a modal
/// window over the log (a double click on a row opens it).
void show_log_memo(QWidget* log, const QString& caption, const QString& text);

extern QPointer<Tfr_sys_error_log> fr_sys_error_log;
extern QPointer<Tfr_sys_pol_debug> fr_sys_pol_debug;

/// Creates both log windows and their deletion dialogs, registered by name.
void create_log_windows(QWidget* mainWindow);

} // namespace zx::administration
