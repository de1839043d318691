#pragma once

#include "ActivatedWindow.h"

#include <QPointer>

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBEdit;
class GridView;
} // namespace zx::ui

namespace zx::shell {

/// "Back-End Version": the server schema's current version above the history of the scripts that
/// made it. Both are read at the window's first activation and kept until a logout closes them.
class Tfr_sys_version : public ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_sys_version(QWidget* parent = nullptr);

    zx::db::DataSet* const v_sys_version;
    zx::db::DataSet* const v_sys_version_crrnt;
    zx::ui::DBEdit* DBEdit_Full_Version;
    zx::ui::DBEdit* DBEdit_Script_Name;
    zx::ui::DBEdit* DBEdit_Date_Applied;
    zx::ui::DBEdit* DBEdit_User_Applied;
    zx::ui::GridView* cxGrid1;

    /// Opens both data sets when they are not open.
    void FormActivate() override;
};

/// The one back-end version window, null before it is created and after it is freed.
extern QPointer<Tfr_sys_version> fr_sys_version;

} // namespace zx::shell
