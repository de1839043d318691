#pragma once

#include "AdminWindowTypes.h"
#include "shell/ActivatedWindow.h"

#include <QPointer>

namespace zx::administration {

/// The Profiles window: the database's profiles, read when the window is first shown.
class Tfr_acm_profile : public shell::ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_acm_profile(QWidget* parent = nullptr);

    db::DataSet* const v_acm_sys_profname;
    ui::GridView* const cxGrid1DBTableView1;
    QPushButton* const Button_Refresh;
    ui::StatusBar* const StatusBar1;

protected:
    void FormActivate() override;
};

/// The Profile Limits window: searches the resource limits of the profiles.
class Tfr_acm_profile_limit : public shell::ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_acm_profile_limit(QWidget* parent = nullptr);

    db::DataSet* const v_acm_sys_profname;
    ui::DBLookupComboBox* const DBLookupComboBox1;
    QLineEdit* const Edit1;
    QLineEdit* const Edit2;
    QPushButton* const Button_Search;
    db::DataSet* const v_acm_sys_dba_profiles;
    ui::GridView* const cxGrid1DBTableView1;
    QPushButton* const Button_Refresh;
    QPushButton* const Button_Export;
    ui::StatusBar* const StatusBar1;
    QMenu* PopupMenu_Export = nullptr;

    void Button_SearchClick();

protected:
    void FormActivate() override;
};

extern QPointer<Tfr_acm_profile> fr_acm_profile;
extern QPointer<Tfr_acm_profile_limit> fr_acm_profile_limit;

/// The profile names as the Profiles window and the limits' lookup read them.
QStringList profile_names_sql();

} // namespace zx::administration
